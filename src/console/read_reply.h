// ReadReply: every typed reply of the program, read on the prompt row with
// an edited line entry and asked for again while it is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "core/int16.h"

namespace quorvant {

struct ReplyOptions {
  bool questionMark = false;  // add "? " after the prompt
  bool stayOnLine = false;    // no line end after Enter
};

// The line entry: prompt already shown, echo at the cursor, Backspace and Esc
// edit, at most 255 characters.
std::string readLine(Console& console);

// ReadReply in its two forms. The text form returns one item; the integer
// form one 16-bit number. Refused replies are asked for again.
std::string readText(Console& console, std::string_view prompt, ReplyOptions options = {});
// One round of the text form: the item, or nothing when the reply was
// refused ("Redo from start" written) and is to be asked for again.
std::optional<std::string> readTextOnce(Console& console, std::string_view prompt, ReplyOptions options = {});
Int16 readInteger(Console& console, std::string_view prompt, ReplyOptions options = {});

}  // namespace quorvant
