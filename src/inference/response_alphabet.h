// The answer marks a run of response columns is written in.
#pragma once

#include <string>

#include "inference/column_counts.h"

namespace quorvant {

// The marks of the columns `start` to `start + length - 1` as the range they
// come from: "ABCDE", "12345", "0123456789", "ABCDEFGHIJ". Read from the
// middle half of the run, where neither a neighbouring field nor a column
// few students reach can tip it; a range runs from A, or from 1 unless
// zeros are common. Blank (an omitted answer) and "*" (a multiple mark) are
// no part of it. Empty when the columns hold no answer mark.
std::string responseAlphabet(const ColumnCounts& counts, int start, int length);

// The same, of the letters alone or of the digits alone: where a run of
// answers lies beside a longer number, the kind of mark the fewer columns
// hold.
enum class MarkKind { kLetters, kDigits };
std::string responseAlphabetOf(const ColumnCounts& counts, int start, int length, MarkKind kind);

// The characters a response field of `alphabet` may hold: its marks, the
// blank and "*".
std::string responseCharacters(const std::string& alphabet);

}  // namespace quorvant
