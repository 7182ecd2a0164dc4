// The screen-height question of the start-up dialogue.
#pragma once

#include "console/console.h"
#include "editor/screen_geometry.h"

namespace quorvant {

// The screen-height question; switches to 43 rows on yes, unless the window
// has fewer rows: then the screen stays at 25 rows and a line says why.
ScreenGeometry askScreenHeight(Console& console);

}  // namespace quorvant
