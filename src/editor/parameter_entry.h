// The quit question and the six entries on the prompt row.
#pragma once

#include <string_view>

#include "console/console.h"
#include "editor/field_layout.h"
#include "editor/screen_geometry.h"

namespace quorvant {

enum class EditorAnswer { kQuit, kGoOn };

EditorAnswer readLayoutEntries(Console& console, FieldLayout& layout, const ScreenGeometry& geometry);

}  // namespace quorvant
