// The escape sequences that terminals send for cursor, editing and function
// keys (vt100/vt220, xterm, rxvt and the Linux console), as PC keystrokes.
#pragma once

#include <optional>
#include <string_view>

#include "screen/display.h"

namespace quorvant {

enum class SequenceStatus { kIncomplete, kComplete, kInvalid };

// Where the bytes held so far (Esc, then '[' or 'O', then more) stand: still
// open, complete, or broken by the last byte, which belongs to no sequence.
SequenceStatus sequenceStatus(std::string_view held);

// The keystroke of a complete sequence; nothing for a sequence that stands
// for no PC key (a mouse report, a key the PC keyboard lacks).
std::optional<Key> keyForSequence(std::string_view sequence);

// An extended key: code 0, then the scan code.
Key scanCodeKey(int scanCode);

}  // namespace quorvant
