// Turns the bytes a terminal sends into the console's keystrokes: one
// character, or code 0 and the scan code for extended keys.
#pragma once

#include <string>

#include "console/display.h"

namespace quorvant {

class KeyDecoder {
 public:
  // Takes one byte from the terminal; appends every keystroke it completes.
  void feed(unsigned char byte, KeyQueue& keys);
  // No further byte came within the escape delay: what is pending (a lone
  // Esc, or the start of a sequence) becomes keystrokes.
  void flush(KeyQueue& keys);
  // Whether bytes are held back waiting for the rest of a sequence.
  bool pending() const { return !held_.empty(); }

 private:
  std::string held_;
};

}  // namespace quorvant
