// The quit question and the six entries on the prompt row.
#pragma once

#include <string_view>

#include "console/console.h"
#include "editor/field_layout.h"
#include "run/screen_geometry.h"

namespace quorvant {

enum class EditorAnswer { kQuit, kGoOn };

EditorAnswer readLayoutEntries(Console& console, FieldLayout& layout, const ScreenGeometry& geometry);

// The number an entry reply begins with, rounded half to even; 0 when it
// begins with none. Raises error 6 for a value outside -32768..32767.
// "&H" and "&O" (or "&") values are 16-bit patterns: &HFFFF is -1, and digits
// beyond 16 bits raise error 6. No side effects: depends on the reply only.
Int16 readEntryNumber(std::string_view reply);

}  // namespace quorvant
