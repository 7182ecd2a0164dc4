// A byte set tested over whole fields gives what testing byte by byte gives,
// for sets of few and of many runs of values.
#include "whole_file/byte_set.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace quorvant {
namespace {

std::string everyByte() {
  std::string bytes(256, '\0');
  for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i);
  return bytes;
}

TEST(ByteSet, HoldsAllAsByteByByte) {
  std::mt19937 random(15);
  const std::vector<std::string> sets = {
      "0123456789 *", "ABCDE", "\x01\x7f\x80\xff", "a", "AZaz09 *-+.,;", std::string("\x00\xff", 2),
      // One run of every value; runs across the sign of a byte.
      everyByte(), "\x70\x71\x72\x73\x74\x75\x76\x77\x78\x79\x7a\x7b\x7c\x7d\x7e\x7f\x80\x81\x82"};
  for (const std::string& members : sets) {
    ByteSet set;
    for (const char c : members) set.add(static_cast<unsigned char>(c));
    for (int trial = 0; trial < 3000; ++trial) {
      // Mostly members, now and then any byte at all, at any length.
      std::string field(random() % 70, ' ');
      for (char& c : field) {
        c = random() % 40 ? members[random() % members.size()] : static_cast<char>(random() % 256);
      }
      const bool expected = field.find_first_not_of(members) == std::string::npos;
      ASSERT_EQ(set.holdsAll(field), expected) << "set \"" << members << "\", field \"" << field << "\"";
    }
  }
}

}  // namespace
}  // namespace quorvant
