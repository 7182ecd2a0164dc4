// Chooses and sets up the display for this process: the terminal when both
// standard input and standard output are one, redirected streams otherwise.
#pragma once

#include <memory>

#include "screen/display.h"

namespace quorvant {

// Whether both standard input and standard output are a terminal.
bool onTerminal();

// Sets the terminal up (or the streams); a terminal that cannot be set up
// gives a message on standard error and returns nothing.
std::unique_ptr<Display> openDisplay();

// The errno of the first write of the redirected streams' transcript that
// failed (a full disk, say), or 0 while every write went out.
int transcriptWriteError();

}  // namespace quorvant
