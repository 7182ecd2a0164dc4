#include "sample/record_source.h"

#include <algorithm>
#include <system_error>

#include "core/ascii.h"
#include "core/error.h"
#include "sample/byte_scan.h"

namespace quorvant {

namespace {

using ascii::kCarriageReturn;
using ascii::kEndOfFileMark;
using ascii::kLineFeed;

}  // namespace

RecordSource::RecordSource(ByteSource& bytes, bool isDevice, Reading reading)
    : bytes_(bytes), isDevice_(isDevice) {
  if (reading == Reading::kAhead) {
    try {
      ahead_ = std::make_unique<ReadAhead>(bytes);
      return;
    } catch (const std::system_error&) {
      // No thread to be had (a cap on memory or on processes): the data is
      // read as it is needed, as it would be without reading ahead.
    }
  }
  block_ = makePageAlignedBuffer(kReadBlockSize);
  data_ = block_.get();
}

RecordSource::~RecordSource() = default;

std::size_t RecordSource::readBlock() {
  if (!ahead_) return bytes_.read(block_.get(), kReadBlockSize);
  const std::string_view block = ahead_->next();
  data_ = block.data();
  return block.size();
}

bool RecordSource::refill() {
  next_ = 0;
  filled_ = sourceDrained_ ? 0 : readBlock();
  // Once at its end the data stays there, even on a terminal that would
  // hand out more after an end-of-input key.
  if (filled_ == 0) ended_ = sourceDrained_ = true;
  return filled_ != 0;
}

// Before the first line: the block is filled up until its bytes settle the
// convention, the block is full, or the data ends. A source that hands out
// its data in pieces (a pipe) is read no further than the first lines need.
void RecordSource::chooseLineEnds() {
  lineEndsChosen_ = true;
  LineEndsJudge judge;
  if (ahead_) {
    // The blocks read ahead are full but for the data's last: what a block
    // of our own would have been filled with is already there.
    const std::size_t judgedEnd = std::min(filled_, next_ + kReadBlockSize);
    lineEnds_ = judge.take(data_ + next_, data_ + judgedEnd, !isDevice_).ends;
    return;
  }
  std::size_t judged = next_;
  for (;;) {
    const LineEndsSeen seen = judge.take(data_ + judged, data_ + filled_, !isDevice_);
    judged = filled_;
    if (seen.settled || filled_ == kReadBlockSize || sourceDrained_) {
      lineEnds_ = seen.ends;
      return;
    }
    const std::size_t count = bytes_.read(block_.get() + filled_, kReadBlockSize - filled_);
    if (count == 0) sourceDrained_ = true;
    filled_ += count;
  }
}

int RecordSource::peek() {
  if (ended_ || (next_ == filled_ && !refill())) {
    return kEnd;
  }
  const char code = data_[next_];
  if (code == kEndOfFileMark && !isDevice_) {
    ended_ = true;  // nothing from the end-of-file mark on is ever read
    return kEnd;
  }
  return static_cast<unsigned char>(code);
}

// A stream that never ends a line (NULs only, say) must not hold the
// program: the bytes of one line are bounded, dropped ones included.
void RecordSource::consume(std::size_t count) {
  next_ += count;
  rawTaken_ += count;
  if (rawTaken_ > kMaxRawBytesPerRecord) {
    raiseError(kIllegalFunctionCall);
  }
}

// The characters of the line so far: those kept aside and the run in the block.
void RecordSource::checkLength(std::size_t runStart) const {
  if (pieced_.size() + (next_ - runStart) > kMaxRecordLength) {
    raiseError(kIllegalFunctionCall);
  }
}

// Sets the run before the read position aside, before the block is read
// over or a dropped NUL parts the line.
void RecordSource::keepRun(std::size_t runStart) {
  pieced_.append(data_ + runStart, next_ - runStart);
  isPieced_ = true;
}

// The usual line: it lies in the block, ends there by the chosen
// convention's line end, and holds no byte that another rule acts on. It is
// taken whole, with its line end, by one scan; otherwise nothing is taken
// and the general reading below does the work.
bool RecordSource::takeLineWithinBlock(std::string_view& line) {
  if (ended_ || lineEnds_ == LineEnds::kUndecided || filled_ - next_ < 2) return false;
  const char* const start = data_ + next_;
  const char* const blockEnd = data_ + filled_;
  // The line end and the byte after it both in the block. An empty line
  // (a file of blank lines) needs no scan.
  const bool empty = *start == kCarriageReturn || *start == kLineFeed;
  const char* const end = empty ? start : findRuleByte(start, blockEnd - 1);
  const auto length = static_cast<std::size_t>(end - start);
  if (end == blockEnd - 1 || length > kMaxRecordLength) return false;
  std::size_t lineEnd = 0;
  if (*end == kCarriageReturn) {
    // A CR followed by an LF ends a line by either convention.
    if (end[1] == kLineFeed) {
      lineEnd = 2;
    } else if (lineEnds_ == LineEnds::kCarriageReturn) {
      lineEnd = 1;
    }
  } else if (*end == kLineFeed && lineEnds_ == LineEnds::kLineFeed) {
    lineEnd = 1;
  }
  if (lineEnd == 0) return false;
  line = {start, length};
  next_ += length + lineEnd;
  return true;
}

std::string RecordSource::readLine() { return std::string(nextLine()); }

// The characters between the bytes that the rules act on are passed a run
// at a time; a line that lies in one run of one block is never copied. The
// first line ends choose the convention (see readLine).
std::string_view RecordSource::nextLine() {
  if (std::string_view line; takeLineWithinBlock(line)) return line;
  return nextLineByRules();
}

std::string_view RecordSource::nextLineByRules() {
  if (atEnd()) {
    raiseError(kInputPastEndOfFile);
  }
  if (!lineEndsChosen_) chooseLineEnds();
  rawTaken_ = 0;
  pieced_.clear();
  isPieced_ = false;
  std::size_t runStart = next_;
  // The line up to the read position.
  const auto line = [&]() -> std::string_view {
    if (!isPieced_) return {data_ + runStart, next_ - runStart};
    keepRun(runStart);
    return pieced_;
  };
  for (;;) {
    if (next_ == filled_) {
      keepRun(runStart);
      if (ended_ || !refill()) return pieced_;
      runStart = 0;
    }
    const char* const block = data_;
    consume(static_cast<std::size_t>(findRuleByte(block + next_, block + filled_) - (block + next_)));
    checkLength(runStart);
    if (next_ == filled_) continue;

    switch (block[next_]) {
      case kCarriageReturn: {
        if (lineEnds_ == LineEnds::kUndecided) lineEnds_ = LineEnds::kCarriageReturn;
        // When the CR ends the block, the look at the byte after it reads
        // over the block: the line is set aside first.
        const std::size_t at = next_;
        const bool endsBlock = at + 1 == filled_;
        if (endsBlock) {
          keepRun(runStart);
          runStart = at;
        }
        consume(1);
        const int after = peek();
        if (after == kLineFeed || lineEnds_ == LineEnds::kCarriageReturn) {
          // The line ends at the CR; an LF right after it goes with it.
          std::string_view text{block + runStart, at - runStart};
          if (isPieced_) {
            if (!endsBlock) pieced_.append(text);
            text = pieced_;
          }
          if (after == kLineFeed) consume(1);
          return text;
        }
        // In this system's text files a CR alone is a character of the line.
        if (endsBlock) {
          pieced_ += static_cast<char>(kCarriageReturn);
          runStart = next_;
        }
        checkLength(runStart);
        break;
      }
      case kLineFeed: {
        if (lineEnds_ == LineEnds::kUndecided) lineEnds_ = LineEnds::kLineFeed;
        if (lineEnds_ == LineEnds::kLineFeed) {
          // An LF ends a line of this system's text files.
          const std::string_view text = line();
          consume(1);
          return text;
        }
        // In the PC's files a line feed without a carriage return before it
        // does not end the line: it stays, and so does a carriage return
        // right after it.
        consume(1);
        if (next_ == filled_) {
          keepRun(runStart);
          const bool returnFollows = peek() == kCarriageReturn;
          runStart = next_;
          if (returnFollows) consume(1);
        } else if (block[next_] == kCarriageReturn) {
          consume(1);
        }
        checkLength(runStart);
        break;
      }
      case kEndOfFileMark:
        if (!isDevice_) {
          ended_ = true;  // nothing from the end-of-file mark on is ever read
          return line();
        }
        consume(1);
        checkLength(runStart);
        break;
      default: {
        // NULs are dropped, and they come in long runs (a sparse file,
        // /dev/zero): a run is passed a word at a time, counted all the same.
        keepRun(runStart);
        consume(static_cast<std::size_t>(skipZeros(block + next_, block + filled_) - (block + next_)));
        runStart = next_;
        break;
      }
    }
  }
}

}  // namespace quorvant
