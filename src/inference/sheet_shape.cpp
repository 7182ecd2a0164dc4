/*
 * Decides whether sheets have one record or two by comparing the odd and even records. It compares
 * their mean lengths first, then compares them column by column on their shares of letters,
 * digits, blanks and other characters.
 */
#include "inference/sheet_shape.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "inference/character_classes.h"

namespace quorvant {

namespace {

// Columns whose kind of character differs by this share or more...
constexpr double kDifferentColumn = 0.5;
// ...in at least this many columns make two kinds of record.
constexpr int kDifferentColumns = 3;
// Mean lengths 4.0 or more apart decide the question on their own.
constexpr double kDifferentLength = 4.0;

using ClassShares = std::array<double, 4>;

ClassShares classShares(const ColumnCounts& counts, int column) {
  const double letters = counts.shareWhere(column, isLetter);
  const double digits = counts.shareWhere(column, isDigit);
  const double blanks = counts.blankShare(column);
  // The "other" share is clamped at 0, so rounding in the three shares cannot make it negative.
  return {letters, digits, blanks, std::max(0.0, 1.0 - letters - digits - blanks)};
}

double meanLength(const ColumnCounts& counts) {
  double total = 0;
  for (int length = 0; length <= counts.longestRecord(); ++length) {
    total += static_cast<double>(length) * static_cast<double>(counts.recordsOfLength(length));
  }
  return counts.records() == 0 ? 0.0 : total / static_cast<double>(counts.records());
}

}  // namespace

bool twoRecordsPerSheet(const ColumnStatistics& statistics) {
  const ColumnCounts& odd = statistics.odd();
  const ColumnCounts& even = statistics.even();
  if (std::abs(meanLength(odd) - meanLength(even)) >= kDifferentLength) return true;
  int different = 0;
  // Columns up to the wider of the two widths are compared.
  for (int column = 1; column <= std::max(odd.width(), even.width()); ++column) {
    const ClassShares a = classShares(odd, column);
    const ClassShares b = classShares(even, column);
    double distance = 0;
    for (std::size_t i = 0; i < a.size(); ++i) distance += std::abs(a[i] - b[i]);
    // Half the summed differences gives a distance from 0 to 1: a column of all letters in one
    // kind and all digits in the other gives (1 + 1) / 2 = 1.
    if (distance / 2 >= kDifferentColumn) ++different;
  }
  return different >= kDifferentColumns;
}

}  // namespace quorvant
