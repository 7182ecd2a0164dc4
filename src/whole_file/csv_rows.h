// The rows of an export: CSV by RFC 4180 in UTF-8, a row per sheet.
#pragma once

#include <string>
#include <string_view>

#include "whole_file/byte_set.h"

namespace quorvant {

inline constexpr std::string_view kCsvHeader = "sheet,line,name,responses1,responses2\r\n";

// Every byte of `set` goes into a field as it is: no conversion, no quotes.
// Responses a check has proven to lie in such a set need no test of their
// own on the way out.
bool keptAsTheyAre(const ByteSet& set);

// The first part of a sheet's row: its number, the line of its first record,
// the NAME without trailing blanks and RESPONSES1, each followed by a comma.
// `responsesKept`: RESPONSES1 is known to go in as it is.
void appendRowStart(std::string& out, long sheet, long line, std::string_view name,
                    std::string_view responses1, bool responsesKept = false);
// The rest of the row: RESPONSES2 (empty for a sheet of one record) and the
// row's CR LF.
void appendRowEnd(std::string& out, std::string_view responses2, bool responsesKept = false);

// Code page 437 bytes as a field: every byte the UTF-8 of its glyph, control
// bytes included (a tab is "○", a lone line feed "◙"), so that no field
// holds a line break; in double quotes, doubled inside, when it holds a
// comma or a double quote.
void appendCsvField(std::string& out, std::string_view bytes);

}  // namespace quorvant
