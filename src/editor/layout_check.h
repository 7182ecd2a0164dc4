// Layouts the scoring program cannot use, named before the file is offered.
#pragma once

#include <string>

#include "editor/field_layout.h"

namespace quorvant {

// "NAME starts before column 1", "NAME and RESPONSES1 start before column 1"
// and the like for every field of non-zero length whose start is below 1;
// empty when there is none.
std::string fieldsBeforeColumnOne(const FieldLayout& layout);

}  // namespace quorvant
