// The escape sequences that terminals send for cursor, editing and function
// keys (vt100/vt220, xterm, rxvt and the Linux console), as PC keystrokes.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "screen/display.h"

namespace quorvant {

enum class SequenceStatus { kIncomplete, kComplete, kInvalid };

// The longest sequence taken whole. Terminals answer queries with sequences
// far longer than any key's (36 bytes for xterm's device attributes); longer
// than this, the sequence is given up and what follows counts as typed.
inline constexpr std::size_t kLongestSequence = 4096;

// Where the bytes held so far (Esc, then '[' or 'O', then more) stand after
// their last byte: still open, complete, or broken by that byte, which
// belongs to no sequence. It is asked after every byte, so each byte before
// the last one has already been found to continue the sequence.
SequenceStatus sequenceStatus(std::string_view held);

// The keystroke of a complete sequence; nothing for a sequence that stands
// for no PC key (a mouse report, a key the PC keyboard lacks).
std::optional<Key> keyForSequence(std::string_view sequence);

// An extended key: code 0, then the scan code.
Key scanCodeKey(int scanCode);

}  // namespace quorvant
