#pragma once

#include "console/console.h"

namespace quorvant {

// The usage, screen and strategy pages; a key turns each of the first two.
void showHelpPages(Console& console);

}  // namespace quorvant
