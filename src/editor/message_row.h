// The editor's message row: the screen's last row, below the prompt row and
// outside the scrolling window, so a message there moves nothing else.
#pragma once

#include <string_view>

#include "console/console.h"

namespace quorvant {

// Shows `text` alone on the message row; the cursor and the colour stay.
void showEditorMessage(Console& console, std::string_view text);

// Blanks the message row; the cursor and the colour stay.
void clearEditorMessage(Console& console);

}  // namespace quorvant
