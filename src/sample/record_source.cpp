#include "sample/record_source.h"

#include "core/error.h"

namespace quorvant {

namespace {

constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;
constexpr int kEndOfFileMark = 26;

}  // namespace

bool RecordSource::atEnd() { return peek() == kEnd; }

int RecordSource::peek() {
  if (ended_) {
    return kEnd;
  }
  if (next_ == filled_) {
    next_ = 0;
    filled_ = bytes_.read(block_.data(), block_.size());
    if (filled_ == 0) {
      // Once at its end the data stays there, even on a terminal that
      // would hand out more after an end-of-input key.
      ended_ = true;
      return kEnd;
    }
  }
  const int code = static_cast<unsigned char>(block_[next_]);
  if (code == kEndOfFileMark && !isDevice_) {
    ended_ = true;  // nothing from the 26 on is ever read
    return kEnd;
  }
  return code;
}

int RecordSource::take() {
  const int code = peek();
  if (code == kEnd) {
    return kEnd;
  }
  ++next_;
  // A stream that never ends a line (NULs only, say) must not hold the
  // program: the bytes of one line are bounded, dropped ones included.
  if (++rawTaken_ > kMaxRawBytesPerRecord) {
    raiseError(kIllegalFunctionCall);
  }
  return code;
}

// NULs are dropped, and they come in long runs (a sparse file, /dev/zero):
// the rest of a run within the block is passed in one step, counted all the same.
void RecordSource::skipNulRun() {
  const std::size_t start = next_;
  while (next_ < filled_ && block_[next_] == '\0') ++next_;
  rawTaken_ += next_ - start;
  if (rawTaken_ > kMaxRawBytesPerRecord) {
    raiseError(kIllegalFunctionCall);
  }
}

void RecordSource::append(std::string& line, int code) {
  if (line.size() >= kMaxRecordLength) {
    raiseError(kIllegalFunctionCall);
  }
  line.push_back(static_cast<char>(code));
}

std::string RecordSource::readLine() {
  if (atEnd()) {
    raiseError(kInputPastEndOfFile);
  }
  rawTaken_ = 0;
  std::string line;
  for (;;) {
    const int code = take();
    if (code == kEnd) {
      return line;
    }
    if (code == kCarriageReturn) {
      if (lineEnds_ == LineEnds::kUndecided) lineEnds_ = LineEnds::kCarriageReturn;
      if (endsLineAfterCarriageReturn(line)) return line;
    } else if (code == kLineFeed) {
      if (lineEnds_ == LineEnds::kUndecided) lineEnds_ = LineEnds::kLineFeed;
      if (endsLineAfterLineFeed(line)) return line;
    } else if (code != 0) {
      append(line, code);
    } else {
      skipNulRun();
    }
  }
}

// A 13 with a 10 right after it ends the line in either convention, and the
// 10 goes with it. Alone, it ends a PC file's line; in this system's text
// files it is an ordinary character.
bool RecordSource::endsLineAfterCarriageReturn(std::string& line) {
  if (peek() == kLineFeed) {
    take();
    return true;
  }
  if (lineEnds_ == LineEnds::kCarriageReturn) return true;
  append(line, kCarriageReturn);
  return false;
}

// A 10 without a 13 before it ends a line of this system's text files. In a
// PC file it does not: it stays, and so does a 13 right after it.
bool RecordSource::endsLineAfterLineFeed(std::string& line) {
  if (lineEnds_ == LineEnds::kLineFeed) return true;
  append(line, kLineFeed);
  if (peek() == kCarriageReturn) append(line, take());
  return false;
}

}  // namespace quorvant
