// One pass over a record of a known length that tells whether it is plainly
// clean: its responses within the response set, its NAME free of digits and
// control characters, and the columns between the fields free of the bytes
// that end or cut a line. The columns' roles are laid out once, as bit masks
// over blocks of 32 columns, so that a record is tested 32 bytes a step
// where the processor can (AVX2), a byte a step elsewhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "sample/record_source.h"
#include "whole_file/response_set.h"
#include "whole_file/sheet_fields.h"

namespace quorvant {

class RecordScan {
 public:
  // A record of `length` characters with `responses` and, in a first
  // record, `name`. Usable only when the response set is a few runs of
  // consecutive values without a byte that ends a line (see usable()).
  // `tellsNamePlain`: whether the results tell if NAME goes into a CSV
  // field as it is (an export needs it, a check does not).
  RecordScan(std::size_t length, const std::optional<FieldSpan>& name, const FieldSpan& responses,
             const ResponseSet& set, bool tellsNamePlain = true);

  bool usable() const { return usable_; }
  std::size_t length() const { return length_; }
  // The bytes from a record's start that scan() reads: its length, or a
  // whole block of 32 for a shorter record.
  std::size_t bytesRead() const { return bytesRead_; }

  struct Result {
    bool clean;           // every column holds what its role allows
    bool namePlain;       // NAME goes into a CSV field as it is (when told)
    std::size_t nameEnd;  // NAME without its trailing blanks ends here, in the record
  };
  // `record` has bytesRead() bytes.
  Result scan(const char* record) const { return (this->*scanner_)(record); }
  // The same a byte at a time: where the processor lacks AVX2, and as the
  // reference.
  Result scanByBytes(const char* record) const;

  // A clean sheet found at the start of a run of them: where its records
  // start in the bytes scanned, and what scan() told of its first record.
  struct Sheet {
    std::size_t first;
    std::size_t second;
    std::size_t nameEnd;
    bool namePlain;
  };
  struct Run {
    std::size_t sheets;
    std::size_t bytes;
  };
  // The clean sheets at the start of `ahead` (the reader's bytes), at most
  // found.size() of them, into `found`: each a clean record of this scan's
  // length followed by a line end by `source`'s convention and, with
  // `second` (of the same response set and the same `tellsNamePlain`), a
  // clean record of its length and a line end. Whole sheets are scanned in
  // one loop, the records' scans within it.
  Run sheetRun(const RecordScan* second, const RecordSource& source, std::string_view ahead,
               std::span<Sheet> found) const {
    return (this->*runner_)(second, source, ahead, found);
  }
  // The same by scanByBytes: where the processor lacks AVX2, and as the
  // reference.
  Run sheetRunByBytes(const RecordScan* second, const RecordSource& source, std::string_view ahead,
                      std::span<Sheet> found) const;

 private:
  static constexpr std::size_t kBlock = 32;
  struct Block {
    std::size_t offset;
    std::uint32_t responses;  // a bit for each column of the block in that role
    std::uint32_t name;
    std::uint32_t gaps;
  };
  enum Role : std::uint8_t { kResponse = 1, kName = 2, kGap = 4 };

  using Scanner = Result (RecordScan::*)(const char*) const;
  using Runner = Run (RecordScan::*)(const RecordScan*, const RecordSource&, std::string_view,
                                     std::span<Sheet>) const;
  template <std::size_t Runs, bool TellsNamePlain>
  Result scanByBlocks(const char* record) const;
  template <std::size_t Runs, bool TellsNamePlain>
  Run runByBlocks(const RecordScan* second, const RecordSource& source, std::string_view ahead,
                  std::span<Sheet> found) const;
  void chooseScanners(std::size_t runs, bool tellsNamePlain);

  std::size_t length_;
  std::size_t bytesRead_;
  bool usable_ = false;
  bool hasName_;
  std::size_t nameOffset_ = 0;
  long nameLength_ = 0;
  std::vector<std::uint8_t> roles_;          // each column's roles
  std::vector<Block> blocks_;                // blocks of more than one role
  std::vector<std::size_t> responseBlocks_;  // blocks of responses alone, by offset
  // The response set as runs of consecutive values: for each, the value
  // that moves its first to -128, and its last so moved.
  static constexpr std::size_t kMaxRuns = 4;
  std::array<std::int8_t, kMaxRuns> runOffsets_{};
  std::array<std::int8_t, kMaxRuns> runBounds_{};
  std::array<bool, 256> inSet_{};
  Scanner scanner_ = &RecordScan::scanByBytes;
  Runner runner_ = &RecordScan::sheetRunByBytes;
};

}  // namespace quorvant
