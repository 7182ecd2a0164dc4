/*
 * Works out which range of answer marks a run of columns is written in. marksOf finds each
 * column's highest letter and highest digit that make up at least 2% of its answer marks.
 * alphabetOf reads those over the middle half of the run, chooses letters or digits, and ends the
 * range at the upper quartile of the columns' highest marks. The two public functions differ only
 * in whether the kind of mark is chosen by count or given by the caller.
 */
#include "inference/response_alphabet.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "inference/character_classes.h"

namespace quorvant {

namespace {

// A mark counts in a column when it is at least this share of the column's
// marks: a stray character does not widen the range.
constexpr double kMarkShare = 0.02;

struct ColumnMarks {
  char highestLetter = 0;  // 0: none
  char highestDigit = 0;
  bool hasZero = false;
  long letters = 0;
  long digits = 0;
};

ColumnMarks marksOf(const ColumnCounts& counts, int column) {
  ColumnMarks marks;
  const long total = counts.countWhere(column, isAnswerMark);
  for (int byte = '0'; byte <= 'J'; ++byte) {
    const auto c = static_cast<unsigned char>(byte);
    if (!isAnswerMark(c)) continue;
    // Every count goes into the letter and digit totals; the 2% threshold below applies only to
    // the highest marks.
    const long n = counts.count(column, c);
    (isDigit(c) ? marks.digits : marks.letters) += n;
    // Of a column with 200 marks, one counted 3 times is under 4 and does not raise the highest;
    // the loop climbs, so the last mark kept is the highest.
    if (n == 0 || static_cast<double>(n) < kMarkShare * static_cast<double>(total)) continue;
    if (isDigit(c)) {
      marks.highestDigit = static_cast<char>(c);
      if (c == '0') marks.hasZero = true;
    } else {
      marks.highestLetter = static_cast<char>(c);
    }
  }
  return marks;
}

// The upper quartile of the columns' highest marks: a column whose students
// never chose the last option does not narrow the range.
char upperQuartile(std::vector<char> highest) {
  std::sort(highest.begin(), highest.end());
  // The index is size * 3 / 4: 4 entries give index 3, 5 give 3, and 1 gives 0. The vector must
  // not be empty, and alphabetOf checks that it is not.
  return highest[highest.size() * 3 / 4];
}

}  // namespace

namespace {

std::string alphabetOf(const ColumnCounts& counts, int start, int length, std::optional<MarkKind> kind) {
  // The middle half: for start 1 and length 20, this reads columns 6 to 15. Runs shorter than 4
  // are read whole.
  const int first = length >= 4 ? start + length / 4 : start;
  const int last = length >= 4 ? start + length - 1 - length / 4 : start + length - 1;
  std::vector<ColumnMarks> columns;
  long letters = 0;
  long digits = 0;
  for (int column = first; column <= last; ++column) {
    columns.push_back(marksOf(counts, column));
    letters += columns.back().letters;
    digits += columns.back().digits;
  }
  if (letters == 0 && digits == 0) return {};
  // A given kind overrides the count; when letters and digits are equal in number, digits are
  // chosen.
  const bool ofLetters = kind ? *kind == MarkKind::kLetters : letters > digits;
  std::vector<char> highest;
  long withZero = 0;
  for (const ColumnMarks& marks : columns) {
    const char top = ofLetters ? marks.highestLetter : marks.highestDigit;
    if (top != 0) highest.push_back(top);
    if (marks.hasZero) ++withZero;
  }
  if (highest.empty()) return {};
  // The range starts at '0' when the columns holding a zero are at least a quarter of those with a
  // highest mark: 2 with zero against 8 gives 8 >= 8.
  const char low = ofLetters ? 'A' : (withZero * 4 >= static_cast<long>(highest.size()) ? '0' : '1');
  // Taking the max with low keeps the range at least one mark long.
  const char high = std::max(upperQuartile(highest), low);
  std::string alphabet;
  for (char c = low; c <= high; ++c) alphabet.push_back(c);
  return alphabet;
}

}  // namespace

std::string responseAlphabet(const ColumnCounts& counts, int start, int length) {
  return alphabetOf(counts, start, length, std::nullopt);
}

std::string responseAlphabetOf(const ColumnCounts& counts, int start, int length, MarkKind kind) {
  return alphabetOf(counts, start, length, kind);
}

std::string responseCharacters(const std::string& alphabet) { return alphabet + " *"; }

}  // namespace quorvant
