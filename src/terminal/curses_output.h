// What curses writes, passed on to the terminal through the output filter.
// Curses offers no hook on its output: it writes to a descriptor of its own,
// a copy of standard output while it sets the terminal up, which `capture`
// then turns into an in-memory file; `send` moves what curses wrote since,
// filtered, to standard output. Where that cannot be done, curses writes to
// the terminal itself as it always did.
#pragma once

#include <cstdio>
#include <optional>

#include "terminal/output_filter.h"

namespace quorvant {

class CursesOutput {
 public:
  // The stream for curses, on a copy of standard output.
  CursesOutput();
  ~CursesOutput();
  CursesOutput(const CursesOutput&) = delete;
  CursesOutput& operator=(const CursesOutput&) = delete;

  FILE* stream() const { return stream_; }
  // Prepares the filter, for an ANSI terminal; false when the in-memory file
  // cannot be made.
  bool prepareFilter(OutputFilter::Options options);
  // The filter that will take curses' output, or nullptr.
  OutputFilter* filter() { return filter_ ? &*filter_ : nullptr; }
  // From now on curses writes to the in-memory file (once curses has set the
  // terminal's modes through its descriptor: that file has none).
  void capture();
  bool captured() const { return captured_; }
  // Sends what curses wrote since the last call.
  void send();
  // Sends it and what the filter holds back, leaving the terminal in the
  // attributes curses last asked for.
  void settle();

 private:
  FILE* stream_ = nullptr;
  int memoryFile_ = -1;
  bool captured_ = false;
  std::optional<OutputFilter> filter_;
};

}  // namespace quorvant
