// What the characters of a NAME are, gathered in one pass: whether any is
// not blank, a digit, a control code, or a byte a CSV field cannot hold as
// it is.
#pragma once

#include <string_view>

namespace quorvant {

enum NameClass : unsigned {
  kNotBlank = 1,
  kDigit = 2,
  kControl = 4,
  kNotPlainInCsv = 8,  // outside the blank to "~", or a quote or a comma
};

// The classes of every byte of `name`, or-ed together. This runs on every
// sheet: sixteen bytes a step where the name is that long, the last sixteen
// overlapping the step before.
unsigned nameClasses(std::string_view name);

// The same, a byte at a time: for short names and as the reference.
unsigned nameClassesByByte(std::string_view name);

}  // namespace quorvant
