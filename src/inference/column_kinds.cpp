/*
 * Decides from a ColumnCounts whether a column looks like answers, like name text, or like
 * neither. Every test works with shares of all records. Records too short to reach the column are
 * counted as blanks by adding their share to the share of the accepted bytes. The response tests
 * require two things: marks must pass kMarkedColumnShare, and marks together with blanks and "*"
 * must pass kResponseColumnShare.
 */
#include "inference/column_kinds.h"

#include <algorithm>

#include "inference/character_classes.h"

namespace quorvant {

namespace {

bool isAnyResponse(unsigned char c) { return isAnswerMark(c) || isBlank(c) || isMultipleMark(c); }

bool isNameCharacter(unsigned char c) { return isLetter(c) || isBlank(c) || isNamePunctuation(c); }

// Gives 0 when there are no records; with 100 records of which 80 reach the column, it gives 0.2.
double blanksOfShortRecords(const ColumnCounts& counts, int column) {
  return counts.records() == 0
             ? 0.0
             : static_cast<double>(counts.records() - counts.reaching(column)) / counts.records();
}

}  // namespace

double shareOf(const ColumnCounts& counts, int column, std::string_view characters) {
  return counts.shareWhere(
      column, [&](unsigned char c) { return characters.find(static_cast<char>(c)) != characters.npos; });
}

bool isResponseColumn(const ColumnCounts& counts, int column, std::string_view alphabet) {
  const double marks = shareOf(counts, column, alphabet);
  // For 100 records with 60 marks, 25 blanks and 10 short records, marks is 0.6 and the total is
  // 0.95, so the column counts as responses.
  const double others = counts.shareWhere(column, [](unsigned char c) {
    return isBlank(c) || isMultipleMark(c);
  }) + blanksOfShortRecords(counts, column);
  return marks >= kMarkedColumnShare && marks + others >= kResponseColumnShare;
}

bool isAnyResponseColumn(const ColumnCounts& counts, int column) {
  const double marks = counts.shareWhere(column, isAnswerMark);
  const double all = counts.shareWhere(column, isAnyResponse) + blanksOfShortRecords(counts, column);
  return marks >= kMarkedColumnShare && all >= kResponseColumnShare;
}

bool isNameColumn(const ColumnCounts& counts, int column) {
  return counts.shareWhere(column, isNameCharacter) + blanksOfShortRecords(counts, column) >=
         kResponseColumnShare;
}

int nonBlankSymbols(const ColumnCounts& counts, int column) {
  // Blanks of records that end before the column are not among the held bytes, so only stored
  // bytes other than a space are counted.
  const auto bytes = counts.held(column);
  return static_cast<int>(
      std::count_if(bytes.begin(), bytes.end(), [](unsigned char byte) { return byte != ' '; }));
}

namespace {

// A mark counts towards a column's variety when it is at least this share
// of the column's cells.
constexpr double kVarietyShare = 0.02;

}  // namespace

bool variesLikeAnswers(const ColumnCounts& counts, int column, std::string_view alphabet) {
  int marks = 0;
  for (const char mark : alphabet) {
    const long n = counts.count(column, static_cast<unsigned char>(mark));
    // The test n > 0 keeps absent marks out when there are no records. With 1000 records, a mark
    // needs at least 20 cells.
    if (n > 0 && static_cast<double>(n) >= kVarietyShare * static_cast<double>(counts.records())) ++marks;
  }
  return marks >= std::min<int>(3, static_cast<int>(alphabet.size()));
}

}  // namespace quorvant
