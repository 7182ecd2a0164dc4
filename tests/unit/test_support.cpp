/*
 * Helpers for the unit tests. They turn Screen rows and colours into text for comparison, build
 * extended keys, read and write files whole, make one temporary folder per process that is removed
 * when the process ends, and set the character locale for a scope.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace quorvant::test {

// first and last are screen row numbers, both included.
std::vector<std::string> rows(const Screen& screen, int first, int last) {
  std::vector<std::string> out;
  for (int row = first; row <= last; ++row) out.push_back(screen.rowText(row));
  return out;
}

std::string screenText(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= screen.rows(); ++row) text += screen.rowText(row) + "\n";
  while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') text.pop_back();
  return text;
}

std::string rowColours(const Screen& screen, int row) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out;
  // Only the colour's low four bits are shown, so 30 prints as 'E'.
  for (int column = 1; column <= kColumns; ++column) out += kDigits[screen.cell(row, column).colour & 15];
  return out;
}

// The scan code is stored in a char, so values above 127 are narrowed.
Key extendedKey(int scanCode) { return Key{'\0', static_cast<char>(scanCode)}; }

std::string readFileBytes(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

namespace {

// The folders this process made, removed when it ends (not by forked children).
struct TempDirs {
  // A forked child inherits this object, but its own pid differs, so the destructor leaves the
  // parent's folders alone.
  pid_t owner = ::getpid();
  std::vector<std::filesystem::path> paths;
  ~TempDirs() {
    if (::getpid() != owner) return;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    for (const auto& path : paths) std::filesystem::remove_all(path, ignored);
  }
};
TempDirs tempDirs;

}  // namespace

// The pid keeps processes running the same test apart, and a folder left by an earlier process
// with the same pid is emptied first.
std::string makeTempDir(const std::string& name) {
  // Test cases run as processes side by side: each gets a folder of its own.
  const auto dir =
      std::filesystem::temp_directory_path() / ("quorvant-test-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  tempDirs.paths.push_back(dir);
  return dir.string();
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The current name is copied at once, because setlocale may overwrite the string it returns on the
// next call. An unknown locale only records a test failure and leaves the locale unchanged.
InLocale::InLocale(const char* name) : previous_(std::setlocale(LC_CTYPE, nullptr)) {
  if (std::setlocale(LC_CTYPE, name) == nullptr) ADD_FAILURE() << "no locale " << name;
}

InLocale::~InLocale() { std::setlocale(LC_CTYPE, previous_.c_str()); }

}  // namespace quorvant::test
