#include "inference/first_record_shift.h"

#include <cstdlib>

namespace quorvant {

namespace {

// How well the first record, shifted by `shift`, fits: the mean share of
// the other first records holding its character at each column compared.
// Past its end the first record holds blanks, as a trimmed record does.
double fitOf(const std::string& first, const ColumnCounts& firsts, int shift) {
  double total = 0;
  int compared = 0;
  for (int column = 1; column <= firsts.width(); ++column) {
    const int position = column - shift;
    if (position < 1) continue;
    const auto c = position <= static_cast<int>(first.size())
                       ? static_cast<unsigned char>(first[static_cast<std::size_t>(position - 1)])
                       : static_cast<unsigned char>(' ');
    const long holding = c == ' ' ? firsts.blanks(column) : firsts.count(column, c);
    total += static_cast<double>(holding) / static_cast<double>(firsts.records());
    ++compared;
  }
  return compared == 0 ? 0.0 : total / compared;
}

}  // namespace

int firstRecordShift(const std::string& firstRecord, const ColumnCounts& firsts) {
  if (firsts.records() == 0) return 0;
  int best = 0;
  double bestFit = fitOf(firstRecord, firsts, 0);
  for (int distance = 1; distance <= kMaxFirstRecordShift; ++distance) {
    for (const int shift : {distance, -distance}) {
      const double fit = fitOf(firstRecord, firsts, shift);
      if (fit > bestFit + 1e-9) {
        best = shift;
        bestFit = fit;
      }
    }
  }
  return best;
}

}  // namespace quorvant
