// How the lines of a data file end: the PC's way (a CR, with or without an
// LF after it) or this system's (an LF alone). The file's first line ends tell
// which, before its first line is read.
#pragma once

namespace quorvant {

enum class LineEnds { kUndecided, kCarriageReturn, kLineFeed };

// A file is one of this system's text files only when this many of its
// first line ends are all an LF alone (or all of them, in a shorter file).
inline constexpr int kLineEndsThatDecide = 10;

struct LineEndsSeen {
  LineEnds ends;
  // Whether more bytes could not change `ends`.
  bool settled;
};

// Reads the beginning of a file, piece after piece, for its line ends. Any
// CR before the kLineEndsThatDecide-th LF makes it a PC file, where an LF
// alone is data. Until a CR or enough LFs come, an LF seen so far leans to
// this system's files, none to neither.
class LineEndsJudge {
 public:
  // Takes the bytes [from, to) that follow those taken before. With
  // `markEndsData`, the end-of-file mark (26) ends the data and so settles the question.
  LineEndsSeen take(const char* from, const char* to, bool markEndsData);

 private:
  LineEnds soFar() const { return lineFeeds_ > 0 ? LineEnds::kLineFeed : LineEnds::kUndecided; }

  int lineFeeds_ = 0;
};

}  // namespace quorvant
