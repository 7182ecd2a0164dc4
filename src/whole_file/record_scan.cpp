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

// The loop over the sheets of a run, with `scan` testing a record: one
// loop for both ways of scanning, each of which inlines it.
template <typename Scan>
RecordScan::Run sheetsWhile(const RecordScan& first, const RecordScan* second, const RecordSource& source,
                            std::string_view ahead, std::span<RecordScan::Sheet> found, Scan scan) {
  const char* const data = ahead.data();
  std::size_t at = 0;
  std::size_t count = 0;
  while (count < found.size()) {
    const std::size_t firstEnd = source.lineEndAt(ahead, at + first.length());
    if (firstEnd == 0 || at + first.bytesRead() > ahead.size()) break;
    const RecordScan::Result firstScan = scan(first, data + at);
    if (!firstScan.clean) break;
    std::size_t next = at + first.length() + firstEnd;
    const std::size_t secondAt = next;
    if (second) {
      const std::size_t secondEnd = source.lineEndAt(ahead, next + second->length());
      if (secondEnd == 0 || next + second->bytesRead() > ahead.size()) break;
      if (!scan(*second, data + next).clean) break;
      next += second->length() + secondEnd;
    }
    found[count++] = {at, secondAt, firstScan.nameEnd, firstScan.namePlain};
    at = next;
  }
  return {count, at};
}

}  // namespace

RecordScan::RecordScan(std::size_t length, const std::optional<FieldSpan>& name, const FieldSpan& responses,
                       const ResponseSet& set, bool tellsNamePlain)
    : length_(length),
      bytesRead_(std::max(length, kBlock)),
      hasName_(name.has_value()),
      roles_(length, kGap) {
  // A record of this length that does not hold its fields is never clean.
  if ((name && !name->fits(length)) || !responses.fits(length)) return;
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
  for (std::size_t offset = 0;; offset += kBlock) {
    // The last block ends at the record's end, overlapping the one before.
    const std::size_t at = std::min(offset, bytesRead_ - kBlock);
    const Block block{at, bitsOf(roles_, at, kResponse), bitsOf(roles_, at, kName), bitsOf(roles_, at, kGap)};
    if (block.responses == ~std::uint32_t{0}) {
      responseBlocks_.push_back(at);
    } else {
      blocks_.push_back(block);
    }
    if (at + kBlock >= length_) break;
  }
  chooseScanners(runs, tellsNamePlain);
  usable_ = true;
}

RecordScan::Result RecordScan::scanByBytes(const char* record) const {
  if (!usable_) return {false, false, 0};
  bool clean = true;
  bool notBlank = false;
  bool plain = true;
  std::size_t nameEnd = nameOffset_;
  // The byte-by-byte scan tells it whether asked or not.
  for (std::size_t i = 0; i < length_; ++i) {
    const auto byte = static_cast<unsigned char>(record[i]);
    const std::uint8_t roles = roles_[i];
    if ((roles & kResponse) && !inSet_[byte]) clean = false;
    if (roles & kName) {
      if (nameForbids(byte)) clean = false;
      if (byte != ' ') {
        notBlank = true;
        nameEnd = i + 1;
      }
      plain &= plainInCsv(byte);
    }
    if ((roles & kGap) && byte < kBelowLineRules) clean = false;
  }
  // A name a spreadsheet would run is a problem of its own.
  if (hasName_ && nameLength_ > 0 && clean) clean = !startsFormula({record + nameOffset_, 1});
  return {clean && (!hasName_ || notBlank), plain, nameEnd};
}

RecordScan::Run RecordScan::sheetRunByBytes(const RecordScan* second, const RecordSource& source,
                                            std::string_view ahead, std::span<Sheet> found) const {
  return sheetsWhile(*this, second, source, ahead, found,
                     [](const RecordScan& plan, const char* record) { return plan.scanByBytes(record); });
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

QUORVANT_AVX2 __m256i load(const char* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Outside the response set: outside every run of it.
template <std::size_t Runs>
QUORVANT_AVX2 __m256i outsideRuns(__m256i bytes, const __m256i* offsets, const __m256i* bounds) {
  __m256i outside = _mm256_cmpgt_epi8(_mm256_add_epi8(bytes, offsets[0]), bounds[0]);
  for (std::size_t run = 1; run < Runs; ++run) {
    outside = _mm256_and_si256(outside, _mm256_cmpgt_epi8(_mm256_add_epi8(bytes, offsets[run]), bounds[run]));
  }
  return outside;
}

QUORVANT_AVX2 std::uint32_t bits(__m256i marks) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(marks));
}

#undef QUORVANT_AVX2

}  // namespace

// The response set's runs and whether the NAME's fitness for a CSV field is
// wanted are fixed for the whole pass: each combination is a loop of its own.
template <std::size_t Runs, bool TellsNamePlain>
__attribute__((target("avx2"))) RecordScan::Result RecordScan::scanByBlocks(const char* record) const {
  __m256i offsets[Runs];
  __m256i bounds[Runs];
  for (std::size_t run = 0; run < Runs; ++run) {
    offsets[run] = splat(runOffsets_[run]);
    bounds[run] = splat(runBounds_[run]);
  }
  // Blocks of responses alone, the most of a record: one test at the end.
  __m256i outsideAny = _mm256_setzero_si256();
  for (const std::size_t offset : responseBlocks_)
    outsideAny = _mm256_or_si256(outsideAny, outsideRuns<Runs>(load(record + offset), offsets, bounds));
  std::uint32_t faults = bits(outsideAny);
  std::uint32_t nameNotBlank = 0;
  std::uint32_t nameNotPlain = 0;
  std::size_t nameEnd = nameOffset_;
  for (const Block& block : blocks_) {
    const __m256i bytes = load(record + block.offset);
    faults |= bits(outsideRuns<Runs>(bytes, offsets, bounds)) & block.responses;
    if (block.name != 0) {
      const __m256i control =
          _mm256_or_si256(within(bytes, 0, ' ' - 1), _mm256_cmpeq_epi8(bytes, splat(ascii::kDelete)));
      faults |= bits(_mm256_or_si256(within(bytes, '0', '9'), control)) & block.name;
      const std::uint32_t notBlank = ~bits(_mm256_cmpeq_epi8(bytes, splat(' '))) & block.name;
      nameNotBlank |= notBlank;
      if (notBlank != 0) {
        nameEnd = std::max(nameEnd, block.offset + 32 - static_cast<std::size_t>(std::countl_zero(notBlank)));
      }
      if constexpr (TellsNamePlain) {
        const __m256i quoteOrComma =
            _mm256_or_si256(_mm256_cmpeq_epi8(bytes, splat('"')), _mm256_cmpeq_epi8(bytes, splat(',')));
        nameNotPlain |= ~bits(_mm256_andnot_si256(quoteOrComma, within(bytes, ' ', '~'))) & block.name;
      }
    }
    if (block.gaps != 0) faults |= bits(within(bytes, 0, kBelowLineRules - 1)) & block.gaps;
  }
  const bool clean =
      faults == 0 && (!hasName_ || (nameNotBlank != 0 && !startsFormula({record + nameOffset_, 1})));
  return {clean, TellsNamePlain && nameNotPlain == 0, nameEnd};
}

// Whole sheets are scanned in one function, each record's scan inlined
// into the loop (flatten): no call a record, and the loop compiled for AVX2.
template <std::size_t Runs, bool TellsNamePlain>
__attribute__((target("avx2"), flatten)) RecordScan::Run RecordScan::runByBlocks(
    const RecordScan* second, const RecordSource& source, std::string_view ahead,
    std::span<Sheet> found) const {
  return sheetsWhile(*this, second, source, ahead, found, [](const RecordScan& plan, const char* record) {
    return plan.scanByBlocks<Runs, TellsNamePlain>(record);
  });
}

void RecordScan::chooseScanners(std::size_t runs, bool tellsNamePlain) {
  if (!__builtin_cpu_supports("avx2")) return;
  using Scanners = std::array<Scanner, kMaxRuns>;
  using Runners = std::array<Runner, kMaxRuns>;
  static constexpr Scanners kTelling = {
      &RecordScan::scanByBlocks<1, true>, &RecordScan::scanByBlocks<2, true>,
      &RecordScan::scanByBlocks<3, true>, &RecordScan::scanByBlocks<4, true>};
  static constexpr Scanners kNotTelling = {
      &RecordScan::scanByBlocks<1, false>, &RecordScan::scanByBlocks<2, false>,
      &RecordScan::scanByBlocks<3, false>, &RecordScan::scanByBlocks<4, false>};
  static constexpr Runners kTellingRuns = {
      &RecordScan::runByBlocks<1, true>, &RecordScan::runByBlocks<2, true>, &RecordScan::runByBlocks<3, true>,
      &RecordScan::runByBlocks<4, true>};
  static constexpr Runners kNotTellingRuns = {
      &RecordScan::runByBlocks<1, false>, &RecordScan::runByBlocks<2, false>,
      &RecordScan::runByBlocks<3, false>, &RecordScan::runByBlocks<4, false>};
  scanner_ = (tellsNamePlain ? kTelling : kNotTelling)[runs - 1];
  runner_ = (tellsNamePlain ? kTellingRuns : kNotTellingRuns)[runs - 1];
}
#else
void RecordScan::chooseScanners(std::size_t, bool) {}
#endif

}  // namespace quorvant
