/*
 * Builds the text of an ini file for the scoring program: a fixed preamble of settings, then a
 * description line, then one line per layout key. Every line ends in CRLF except the layout lines,
 * whose ending the caller chooses. iniFileContent joins iniPreamble and iniDescriptionAndLayout,
 * in that order.
 */
#include "inifile/ini_lines.h"

#include <array>

#include "core/integer_text.h"

namespace quorvant {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The scoring program reads these settings; every blank counts.
constexpr std::array<std::string_view, 17> kPreambleLines = {
    "F1Default = 1  ' 0 = no item analysis,    1 = analysis,     2 = analysis only",
    "F2Default = 1  ' 0 = no personal reports, 1 = make reports, 2 = reports only",
    "F3Default = 1  ' 0 = no responses,        1 = responses,    2 = responses only",
    "F4Default = 0  ' 0 = no text,             1 = text ,        2 = text only",
    "F5DefaultPrintWide = false        ' if true then wide output is default",
    "LinesPerNormalPage = 66           ' valid numbers are 25 to 200",
    "NoGraphicsWhenNormalWidth = false ' true if can't print extended characters.",
    "LinesPerWidePage = 80             ' valid numbers are 25 to 200",
    "ColumnsPerWidePage = 132          ' valid numbers are 80 to 300",
    "CommandLinesIfWideOutput = true   ' If false, prints wide on default printer",
    "CommandLine1 = cd\\kermit",
    "CommandLine2 = kermit",
    "Info1 = INFO:  The answer key can contain blanks, which are not scored, and asterisks,",
    "Info2 = which cause all responses to be scored as correct.  (An item is marked with an ",
    "Info3 = asterisk by marking more than one response.)  If the answer key contains a",
    "Info4 = mistake, it is not necessary to rescan the students' response sheets.  Just",
    "Info5 = correct the key and rescan it.",
};

// Written once, before the description text, on the description's own line.
constexpr std::string_view kDescriptionPrefix = "     ' ";

void appendLine(std::string& out, std::string_view text) {
  out += text;
  out += kLineEnd;
}

// A key, then the integer text right after "=": " 5 " or "-3 ".
void appendSetting(std::string& out, std::string_view key, Int16 value, std::string_view lineEnd) {
  out += key;
  out += " =";
  // No blank is added after "="; the spacing of the value comes from integerText alone.
  out += integerText(value.value());
  out += lineEnd;
}

}  // namespace

std::string iniPreamble() {
  std::string out;
  for (const auto line : kPreambleLines) appendLine(out, line);
  return out;
}

std::string iniDescriptionAndLayout(std::string_view description, const SampleSet& sample,
                                    const FieldLayout& layout) {
  std::string out(kDescriptionPrefix);
  appendLine(out, description);
  // The sample's lengths 1 and 2 become the first two layout values, and the layout lines use CRLF
  // like the rest.
  return out + iniLayoutLines(sample.length(1), sample.length(2), layout, kLineEnd);
}

std::string iniLayoutLines(Int16 length1, Int16 length2, const FieldLayout& layout,
                           std::string_view lineEnd) {
  // ShortFirst stands between the RESPONSES1 and RESPONSES2 keys.
  const std::array<Int16, kLayoutKeys.size()> values = {
      length1,
      length2,
      layout.nameStart,
      layout.nameLength,
      layout.responseStart,
      layout.responseLength,
      layout.shortFirst,
      layout.response2Start,
      layout.response2Length,
  };
  std::string out;
  // Writes one setting line per key, in key order.
  for (std::size_t i = 0; i < values.size(); ++i) appendSetting(out, kLayoutKeys[i], values[i], lineEnd);
  return out;
}

std::string iniFileContent(const std::string& description, const SampleSet& sample,
                           const FieldLayout& layout) {
  return iniPreamble() + iniDescriptionAndLayout(description, sample, layout);
}

}  // namespace quorvant
