// How the layout editor's tests print a layout.
#pragma once

#include <ostream>

#include "editor/field_layout.h"

namespace quorvant {

inline void PrintTo(const FieldLayout& l, std::ostream* out) {
  *out << "{name " << l.nameStart.value() << "+" << l.nameLength.value() << ", responses "
       << l.responseStart.value() << "+" << l.responseLength.value() << ", responses2 "
       << l.response2Start.value() << "+" << l.response2Length.value() << ", shortFirst "
       << l.shortFirst.value() << "}";
}

}  // namespace quorvant
