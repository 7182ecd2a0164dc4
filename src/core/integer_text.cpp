/*
 * Puts a blank or minus sign before the digits and one blank after them.
 */
#include "core/integer_text.h"

namespace quorvant {

std::string integerText(int value) {
  std::string text = value < 0 ? "-" : " ";
  text += std::to_string(value < 0 ? -static_cast<long>(value) : value);
  text += ' ';
  return text;
}

}  // namespace quorvant
