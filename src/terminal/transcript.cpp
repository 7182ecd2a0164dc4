/*
 * Builds plain text a line at a time, remembering in written_ how much of the current line `take`
 * has already handed out, so that each byte is emitted once.
 */
#include "terminal/transcript.h"

namespace quorvant {

std::size_t Transcript::shownLength() const {
  const auto last = line_.find_last_not_of(' ');
  return last == std::string::npos ? 0 : last + 1;
}

void Transcript::lineEnd() {
  const std::size_t length = shownLength();
  // Only the unwritten part up to the last non-blank goes out: after take() sent "Name:" (5
  // bytes), a line "Name: Bob" adds " Bob".
  if (length > written_) out_.append(line_, written_, length - written_);
  out_ += '\n';
  line_.clear();
  written_ = 0;
}

void Transcript::breakLine() {
  if (shownLength() > 0) {
    lineEnd();
  } else {
    line_.clear();
    written_ = 0;
  }
}

std::string Transcript::take() {
  const std::size_t length = shownLength();
  if (length > written_) {
    out_.append(line_, written_, length - written_);
    written_ = length;
  }
  std::string out;
  out.swap(out_);
  return out;
}

}  // namespace quorvant
