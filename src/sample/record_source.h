// The line rules of the sample file, applied to the bytes as they come, up to
// the end of the data. The file's first line ends tell which of two
// conventions its lines follow.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/ascii.h"
#include "core/int16.h"
#include "core/page_aligned_buffer.h"
#include "sample/byte_source.h"
#include "sample/line_ends.h"
#include "sample/read_ahead.h"

namespace quorvant {

// Longest record, in characters: its length is an Int16.
inline constexpr std::size_t kMaxRecordLength = kInt16Max;
// Most bytes taken from the file for one record, dropped NULs included, so
// that a stream that never ends a line (/dev/zero) cannot hold the program.
inline constexpr std::size_t kMaxRawBytesPerRecord = 1 << 20;
// The bytes asked of the source at a time.
inline constexpr std::size_t kReadBlockSize = 64 * 1024;

class RecordSource {
 public:
  // On a disk file the end-of-file mark (26) ends the data; on a character device or
  // a pipe it is an ordinary character and only the source's own end counts.
  //
  // kAhead reads the source on a thread of its own, blocks ahead of their
  // use (ReadAhead): for a regular file read from start to end.
  enum class Reading { kOnDemand, kAhead };
  RecordSource(ByteSource& bytes, bool isDevice, Reading reading = Reading::kOnDemand);
  ~RecordSource();

  // The end test: no further character, or the next one is an end-of-file mark that ends
  // the data. Reads ahead but consumes nothing.
  bool atEnd() {
    // The usual answer without a call: a byte waits in the block, and it is
    // no end-of-file mark that ends the data.
    if (!ended_ && next_ < filled_ && (isDevice_ || data_[next_] != ascii::kEndOfFileMark)) return false;
    return peek() == kEnd;
  }

  // One line. Before the first, the bytes up to the file's tenth line end
  // (at most a block of them) choose the convention (LineEndsJudge):
  //  - the PC's files, unless those line ends are all an LF alone: CR ends a
  //    line and takes an LF right after it along; an LF that does not follow
  //    a CR is kept, with the LFs and the one CR right after it;
  //  - this system's text files: LF ends a line, a CR right before it goes
  //    with it, and any other CR is kept.
  // Where a whole block holds no line end, the first one that is read
  // decides. NUL is dropped either way. Raises 62 when the data is already at its end,
  // and 5 when the line would grow past kMaxRecordLength characters or take
  // more than kMaxRawBytesPerRecord bytes.
  std::string readLine();

  // The same line without a copy: the view stays valid until the next call
  // of any member.
  std::string_view nextLine();

  // Bulk reading, for a reader that proves whole lines itself: the bytes
  // read ahead and not yet taken, once the convention is chosen (empty
  // before it is, and at the end of the data). A line found there that holds
  // no byte a line rule acts on (NUL, LF, CR, the end-of-file mark) and is
  // followed by a line end (lineEndAt) may be taken with skip, line end and
  // all, exactly as nextLine would have taken it.
  std::string_view readAhead() const {
    if (ended_ || !lineEndsChosen_ || lineEnds_ == LineEnds::kUndecided) return {};
    return {data_ + next_, filled_ - next_};
  }
  // The length of the line end at `at` in `ahead` (1 or 2); 0 when the byte
  // there ends no line by the convention, or the byte after it is not yet read.
  std::size_t lineEndAt(std::string_view ahead, std::size_t at) const {
    if (at + 1 >= ahead.size()) return 0;
    if (ahead[at] == ascii::kCarriageReturn) {
      // A CR followed by an LF ends a line by either convention.
      if (ahead[at + 1] == ascii::kLineFeed) return 2;
      return lineEnds_ == LineEnds::kCarriageReturn ? 1 : 0;
    }
    return ahead[at] == ascii::kLineFeed && lineEnds_ == LineEnds::kLineFeed ? 1 : 0;
  }
  void skip(std::size_t count) { next_ += count; }

  // Which convention the file's first line ends chose; kUndecided until the
  // first line has been read, and after it when the data holds no line end.
  using LineEnds = quorvant::LineEnds;
  LineEnds lineEnds() const { return lineEnds_; }

 private:
  static constexpr int kEnd = -1;

  bool takeLineWithinBlock(std::string_view& line);
  // Any line, by every rule: the bytes may be in more than one block.
  [[gnu::noinline]] std::string_view nextLineByRules();
  int peek();
  bool refill();
  void chooseLineEnds();
  void consume(std::size_t count);
  void keepRun(std::size_t runStart);
  void checkLength(std::size_t runStart) const;

  ByteSource& bytes_;
  bool isDevice_;
  bool ended_ = false;
  bool sourceDrained_ = false;  // the source has said it has no more
  bool lineEndsChosen_ = false;
  LineEnds lineEnds_ = LineEnds::kUndecided;
  std::size_t rawTaken_ = 0;
  std::size_t readBlock();

  PageAlignedBuffer block_;  // our own, unless read ahead
  std::unique_ptr<ReadAhead> ahead_;
  const char* data_ = nullptr;  // the block being read
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  // A line that lies in more than one block, or has NULs dropped from it.
  std::string pieced_;
  bool isPieced_ = false;
};

}  // namespace quorvant
