#include "inifile/ini_reader.h"

#include <array>
#include <optional>

#include "core/ascii.h"
#include "core/error.h"
#include "core/printable_text.h"
#include "core/utf8.h"
#include "inifile/ini_lines.h"
#include "sample/sample_file.h"

namespace quorvant {

namespace {

// An initialization file has 27 short lines; anything this large is not one.
constexpr std::size_t kMaxFileSize = 1 << 20;
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A value quoted in a message is cut after this many characters.
constexpr std::size_t kLongestEcho = 40;

// A value as a message quotes it: printable, and not longer than a line.
std::string echoed(std::string_view value) {
  if (value.size() <= kLongestEcho) return printableName(value);
  std::size_t cut = kLongestEcho;
  // Not inside a UTF-8 character.
  while (cut > 0 && isUtf8Continuation(static_cast<unsigned char>(value[cut]))) --cut;
  return printableName(value.substr(0, cut)) + "\u2026";
}

// The next line and the rest after its end: LF, CR LF or a CR alone (the
// old Macintosh's convention) ends it.
std::string_view nextLine(std::string_view& text) {
  const auto end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  if (end == std::string_view::npos) {
    text = {};
  } else {
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  return line;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A decimal integer with an optional sign and nothing else; the wide value,
// which may lie outside 16 bits.
std::optional<long> decimalInteger(std::string_view text) {
  std::size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) pos = 1;
  if (pos == text.size()) return std::nullopt;
  long value = 0;
  for (; pos < text.size(); ++pos) {
    if (text[pos] < '0' || text[pos] > '9') return std::nullopt;
    // Past 16 bits the exact value no longer matters; it only must not wrap.
    if (value < 1'000'000) value = value * 10 + (text[pos] - '0');
  }
  return negative ? -value : value;
}

class LayoutLines {
 public:
  void take(long lineNumber, std::string_view line) {
    line = line.substr(0, line.find('\''));  // a comment runs to the end of the line
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::string_view key = trimmed(line.substr(0, equals));
    for (std::size_t i = 0; i < kLayoutKeys.size(); ++i) {
      if (key == kLayoutKeys[i]) set(i, lineNumber, trimmed(line.substr(equals + 1)));
    }
  }

  SavedLayout layout(long lastLine) const {
    for (std::size_t i = 0; i < kLayoutKeys.size(); ++i) {
      if (!values_[i]) throw IniReadError{lastLine, std::string(kLayoutKeys[i]) + " missing"};
    }
    const auto v = [this](std::size_t i) { return *values_[i]; };
    FieldLayout layout;
    layout.nameStart = v(2);
    layout.nameLength = v(3);
    layout.responseStart = v(4);
    layout.responseLength = v(5);
    layout.shortFirst = v(6);
    layout.response2Start = v(7);
    layout.response2Length = v(8);
    return SavedLayout{v(0), v(1), layout};
  }

 private:
  void set(std::size_t index, long lineNumber, std::string_view text) {
    const std::string key(kLayoutKeys[index]);
    if (values_[index]) {
      throw IniReadError{lineNumber,
                         key + " given twice (first on line " + std::to_string(lines_[index]) + ")"};
    }
    const auto value = decimalInteger(text);
    if (!value) {
      throw IniReadError{lineNumber, text.empty() ? key + " without a value"
                                                  : key + ": \"" + echoed(text) + "\" is not an integer"};
    }
    if (!fitsInt16(*value)) {
      throw IniReadError{lineNumber, key + ": " + echoed(text) + " lies outside -32768 to 32767"};
    }
    values_[index] = Int16(*value);
    lines_[index] = lineNumber;
  }

  std::array<std::optional<Int16>, kLayoutKeys.size()> values_;
  std::array<long, kLayoutKeys.size()> lines_{};
};

}  // namespace

SavedLayout parseSavedLayout(std::string_view text) {
  text = text.substr(0, text.find(ascii::kEndOfFileMark));
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());  // editors on Windows
  LayoutLines lines;
  long lineNumber = 0;
  while (!text.empty()) lines.take(++lineNumber, nextLine(text));
  return lines.layout(lineNumber);
}

SavedLayout readSavedLayout(const std::string& name) {
  SampleFile file = SampleFile::open(name);
  std::string text;
  char block[16384];
  while (const std::size_t count = file.read(block, sizeof block)) {
    if (text.size() + count > kMaxFileSize) {
      throw IniReadError{0, "larger than 1 MiB: not an initialization file"};
    }
    text.append(block, count);
  }
  return parseSavedLayout(text);
}

}  // namespace quorvant
