// The line rules of the sample file: one character at a time with a
// look-ahead of one, up to the end of the data. The file's first line end
// tells which of two conventions its lines follow.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "sample/byte_source.h"

namespace quorvant {

// Longest record, in characters.
inline constexpr std::size_t kMaxRecordLength = 32767;
// Most bytes taken from the file for one record, dropped NULs included, so
// that a stream that never ends a line (/dev/zero) cannot hold the program.
inline constexpr std::size_t kMaxRawBytesPerRecord = 1 << 20;

class RecordSource {
 public:
  // On a disk file the character 26 ends the data; on a character device or
  // a pipe it is an ordinary character and only the source's own end counts.
  RecordSource(ByteSource& bytes, bool isDevice) : bytes_(bytes), isDevice_(isDevice) {}

  // The end test: no further character, or the next one is a 26 that ends
  // the data. Reads ahead but consumes nothing.
  bool atEnd();

  // One line. While no line end has been seen, the first one decides:
  //  - a 13 first (the PC's files): 13 ends a line and takes a 10 right
  //    after it along; a 10 that does not follow a 13 is kept, with the 10s
  //    and the one 13 right after it;
  //  - a 10 first (this system's text files): 10 ends a line, a 13 right
  //    before it goes with it, and any other 13 is kept.
  // 0 is dropped either way. Raises 62 when the data is already at its end,
  // and 5 when the line would grow past kMaxRecordLength characters or take
  // more than kMaxRawBytesPerRecord bytes.
  std::string readLine();

  // Which convention the file's first line end chose; kUndecided until one
  // has been read.
  enum class LineEnds { kUndecided, kCarriageReturn, kLineFeed };
  LineEnds lineEnds() const { return lineEnds_; }

 private:
  static constexpr int kEnd = -1;

  int peek();
  int take();
  void append(std::string& line, int code);
  void skipNulRun();
  bool endsLineAfterCarriageReturn(std::string& line);
  bool endsLineAfterLineFeed(std::string& line);

  ByteSource& bytes_;
  bool isDevice_;
  bool ended_ = false;
  LineEnds lineEnds_ = LineEnds::kUndecided;
  std::size_t rawTaken_ = 0;
  std::array<char, 4096> block_{};
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace quorvant
