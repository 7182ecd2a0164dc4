// What a column looks like over many records: responses, name text, or
// neither. The shares count every record, those that end before the column
// as blanks.
#pragma once

#include <string_view>

#include "inference/column_counts.h"

namespace quorvant {

// A response column holds, in at least this share of the records, a mark of
// its alphabet, a blank or "*"...
inline constexpr double kResponseColumnShare = 0.9;
// ...and a mark in at least this share: a column of mostly omitted answers
// tells nothing.
inline constexpr double kMarkedColumnShare = 0.5;

// Share of the records whose cell holds one of `characters`.
double shareOf(const ColumnCounts& counts, int column, std::string_view characters);

// A column of answers in `alphabet` ("ABCDE"), blanks and "*".
bool isResponseColumn(const ColumnCounts& counts, int column, std::string_view alphabet);

// A column of answers in any alphabet: digits or letters A to J.
bool isAnyResponseColumn(const ColumnCounts& counts, int column);

// A column that names may pass through: letters, blanks and the punctuation
// of names, almost nothing else.
bool isNameColumn(const ColumnCounts& counts, int column);

// A column of answers holds several marks of `alphabet`, each in a fair
// share of the records; a form letter, a marker or the constant digits of
// a number one or two.
bool variesLikeAnswers(const ColumnCounts& counts, int column, std::string_view alphabet);

// The different characters of the column's non-blank cells.
int nonBlankSymbols(const ColumnCounts& counts, int column);

}  // namespace quorvant
