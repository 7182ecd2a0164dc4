// NAME's classes gathered sixteen bytes a step give what a byte at a time
// gives, whatever the length and wherever the byte that decides lies (the
// overlapping last step, the edges of the blocks).
#include "whole_file/name_classes.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvant {
namespace {

TEST(NameClasses, SixteenBytesAStepAsByteByByte) {
  // One byte of each kind, put at every place of blank names of many lengths.
  const std::string deciders = std::string("A5\x01\x7f\"~,\x80\xff ", 10) + std::string(1, '\0');
  for (std::size_t length = 1; length <= 50; ++length) {
    for (const char decider : deciders) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string name(length, ' ');
        name[at] = decider;
        ASSERT_EQ(nameClasses(name), nameClassesByByte(name))
            << "length " << length << ", byte " << int(static_cast<unsigned char>(decider)) << " at " << at;
      }
    }
  }
}

TEST(NameClasses, WhatEachByteIs) {
  struct Case {
    std::string name;
    unsigned classes;
  };
  const Case cases[] = {
      {"", 0},
      {std::string(21, ' '), 0},
      {"ABERNATHY MARIA L    ", kNotBlank},
      {"CHEN WEI 2          1", kNotBlank | kDigit},
      {"O'HARA\tSEAN         ", kNotBlank | kControl | kNotPlainInCsv},
      {"DOE, JANE           ", kNotBlank | kNotPlainInCsv},
      {"M\x9aLLER             ", kNotBlank | kNotPlainInCsv},
      {std::string(20, ' ') + "\x7f", kNotBlank | kControl | kNotPlainInCsv},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nameClasses(c.name), c.classes) << '"' << c.name << '"';
    EXPECT_EQ(nameClassesByByte(c.name), c.classes) << '"' << c.name << '"';
  }
}

}  // namespace
}  // namespace quorvant
