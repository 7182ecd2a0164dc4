#include "test_support.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace quorvant::test {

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
  for (int column = 1; column <= kColumns; ++column) out += kDigits[screen.cell(row, column).colour & 15];
  return out;
}

Key extendedKey(int scanCode) { return Key{'\0', static_cast<char>(scanCode)}; }

std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string makeTempDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("quorvant-test-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace quorvant::test
