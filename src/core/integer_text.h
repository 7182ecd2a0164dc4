// How an integer is written on the screen and in the initialization file.
#pragma once

#include <string>

namespace quorvant {

// The integer text of a value: " 80 ", "-5 ", " 0 ".
std::string integerText(int value);

}  // namespace quorvant
