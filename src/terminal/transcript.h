// The plain-text transcript that redirected output receives in place of a
// screen: UTF-8 glyphs, a line end for every line end, no escape sequences
// and no colours. Trailing blanks of each line are left out; a break (screen
// cleared, cursor moved to another row) ends a line that has text in it.
#pragma once

#include <string>
#include <string_view>

namespace quorvant {

class Transcript {
 public:
  void text(std::string_view utf8) { line_ += utf8; }
  void lineEnd();
  void breakLine();
  // What is ready to be written: the lines ended since the last call, and of
  // the line begun, the text up to its last non-blank character (so that a
  // prompt is seen before its reply is typed).
  std::string take();

 private:
  std::size_t shownLength() const;

  std::string out_;
  std::string line_;
  std::size_t written_ = 0;  // bytes of line_ already taken
};

}  // namespace quorvant
