// Text from outside (the terminal's name) made safe to print in a message.
#pragma once

#include <string>
#include <string_view>

namespace quorvant {

// Printable ASCII stays as it is; every other byte becomes \xNN and a
// backslash becomes \\, so that nothing in the text acts on the terminal.
std::string escapedText(std::string_view bytes);

}  // namespace quorvant
