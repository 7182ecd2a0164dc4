// The screen-height question of the start-up dialogue.
#pragma once

#include "console/console.h"
#include "editor/screen_geometry.h"

namespace quorvant {

// The screen-height question; switches to 43 rows on yes.
ScreenGeometry askScreenHeight(Console& console);

}  // namespace quorvant
