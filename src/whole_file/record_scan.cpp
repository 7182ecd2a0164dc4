#include "whole_file/record_scan.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUORVANT_AVX2_SCAN 1
#endif

#include "core/ascii.h"
#include "whole_file/sheet_checks.h"

namespace quorvant {

namespace {

// The bytes a line rule acts on are all below this. The columns between the
// fields are held to it, which also sends a record with a tab or another
// control byte there to the record-by-record checks: slower, never wrong.
constexpr unsigned kBelowLineRules = ascii::kEndOfFileMark + 1;

bool nameForbids(unsigned char byte) { return (byte >= '0' && byte <= '9') || ascii::isControl(byte); }
bool plainInCsv(unsigned char byte) { return byte >= ' ' && byte <= '~' && byte != '"' && byte != ','; }

std::uint32_t bitsOf(const std::vector<std::uint8_t>& roles, std::size_t offset, std::uint8_t role) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 32 && offset + i < roles.size(); ++i) {
    if (roles[offset + i] & role) bits |= std::uint32_t{1} << i;
  }
  return bits;
}

}  // namespace

RecordScan::RecordScan(std::size_t length, const std::optional<FieldSpan>& name, const FieldSpan& responses,
                       const ResponseSet& set)
    : length_(length),
      bytesRead_(std::max(length, kBlock)),
      hasName_(name.has_value()),
      roles_(length, kGap) {
  const auto mark = [&](const FieldSpan& field, std::uint8_t role) {
    for (long column = field.start; column <= field.end(); ++column) {
      auto& roles = roles_[static_cast<std::size_t>(column - 1)];
      if (roles == kGap) roles = 0;
      roles |= role;
    }
  };
  if (name) {
    mark(*name, kName);
    nameOffset_ = static_cast<std::size_t>(std::max(name->start - 1, 0L));
    nameLength_ = std::max(name->length, 0L);
  }
  mark(responses, kResponse);

  std::size_t runs = 0;
  for (int value = 0; value < 256; ++value) inSet_[value] = set.holds(static_cast<unsigned char>(value));
  for (int value = 0; value < 256;) {
    if (!inSet_[value]) {
      ++value;
      continue;
    }
    if (value < static_cast<int>(kBelowLineRules) || runs == kMaxRuns) return;  // not usable
    int last = value;
    while (last + 1 < 256 && inSet_[last + 1]) ++last;
    runOffsets_[runs] = static_cast<std::int8_t>(0x80 - value);
    runBounds_[runs] = static_cast<std::int8_t>(0x80 + (last - value));
    ++runs;
    value = last + 1;
  }
  if (runs == 0) return;
  // Runs left over repeat the first: "outside every run" stays the same.
  for (std::size_t run = runs; run < kMaxRuns; ++run) {
    runOffsets_[run] = runOffsets_[0];
    runBounds_[run] = runBounds_[0];
  }
  for (std::size_t offset = 0;; offset += kBlock) {
    // The last block ends at the record's end, overlapping the one before.
    const std::size_t at = std::min(offset, bytesRead_ - kBlock);
    blocks_.push_back(
        {at, bitsOf(roles_, at, kResponse), bitsOf(roles_, at, kName), bitsOf(roles_, at, kGap)});
    if (at + kBlock >= length_) break;
  }
#ifdef QUORVANT_AVX2_SCAN
  byBlocks_ = __builtin_cpu_supports("avx2");
#endif
  usable_ = true;
}

RecordScan::Result RecordScan::scanByBytes(const char* record) const {
  if (!usable_) return {false, false};
  bool clean = true;
  bool notBlank = false;
  bool plain = true;
  for (std::size_t i = 0; i < length_; ++i) {
    const auto byte = static_cast<unsigned char>(record[i]);
    const std::uint8_t roles = roles_[i];
    if ((roles & kResponse) && !inSet_[byte]) clean = false;
    if (roles & kName) {
      if (nameForbids(byte)) clean = false;
      notBlank |= byte != ' ';
      plain &= plainInCsv(byte);
    }
    if ((roles & kGap) && byte < kBelowLineRules) clean = false;
  }
  // A name a spreadsheet would run is a problem of its own.
  if (hasName_ && nameLength_ > 0 && clean) clean = !startsFormula({record + nameOffset_, 1});
  return {clean && (!hasName_ || notBlank), plain};
}

#ifdef QUORVANT_AVX2_SCAN
namespace {

#define QUORVANT_AVX2 __attribute__((target("avx2"), always_inline)) inline

QUORVANT_AVX2 __m256i splat(int value) { return _mm256_set1_epi8(static_cast<char>(value)); }

// Bytes from `first` to `last`: the distance from `first` is its own
// unsigned minimum with the span.
QUORVANT_AVX2 __m256i within(__m256i bytes, int first, int last) {
  const __m256i distance = _mm256_sub_epi8(bytes, splat(first));
  return _mm256_cmpeq_epi8(_mm256_min_epu8(distance, splat(last - first)), distance);
}

QUORVANT_AVX2 std::uint32_t bits(__m256i marks) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(marks));
}

#undef QUORVANT_AVX2

}  // namespace

__attribute__((target("avx2"))) RecordScan::Result RecordScan::scanByBlocks(const char* record) const {
  __m256i offsets[kMaxRuns];
  __m256i bounds[kMaxRuns];
  for (std::size_t run = 0; run < kMaxRuns; ++run) {
    offsets[run] = splat(runOffsets_[run]);
    bounds[run] = splat(runBounds_[run]);
  }
  std::uint32_t faults = 0;
  std::uint32_t nameNotBlank = 0;
  std::uint32_t nameNotPlain = 0;
  for (const Block& block : blocks_) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(record + block.offset));
    // Outside the response set: outside every run of it.
    __m256i outside = _mm256_cmpgt_epi8(_mm256_add_epi8(bytes, offsets[0]), bounds[0]);
    for (std::size_t run = 1; run < kMaxRuns; ++run) {
      outside =
          _mm256_and_si256(outside, _mm256_cmpgt_epi8(_mm256_add_epi8(bytes, offsets[run]), bounds[run]));
    }
    faults |= bits(outside) & block.responses;
    if (block.name != 0) {
      const __m256i control =
          _mm256_or_si256(within(bytes, 0, ' ' - 1), _mm256_cmpeq_epi8(bytes, splat(ascii::kDelete)));
      faults |= bits(_mm256_or_si256(within(bytes, '0', '9'), control)) & block.name;
      nameNotBlank |= ~bits(_mm256_cmpeq_epi8(bytes, splat(' '))) & block.name;
      const __m256i quoteOrComma =
          _mm256_or_si256(_mm256_cmpeq_epi8(bytes, splat('"')), _mm256_cmpeq_epi8(bytes, splat(',')));
      nameNotPlain |= ~bits(_mm256_andnot_si256(quoteOrComma, within(bytes, ' ', '~'))) & block.name;
    }
    if (block.gaps != 0) faults |= bits(within(bytes, 0, kBelowLineRules - 1)) & block.gaps;
  }
  return {faults == 0 && (!hasName_ || nameNotBlank != 0), nameNotPlain == 0};
}
#else
RecordScan::Result RecordScan::scanByBlocks(const char* record) const { return scanByBytes(record); }
#endif

RecordScan::Result RecordScan::scan(const char* record) const {
  if (!byBlocks_) return scanByBytes(record);
  Result result = scanByBlocks(record);
  if (result.clean) result.clean = !hasName_ || !startsFormula({record + nameOffset_, 1});
  return result;
}

}  // namespace quorvant
