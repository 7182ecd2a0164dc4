// The control codes of ASCII that the program acts on or passes by, by name.
#pragma once

namespace quorvant::ascii {

inline constexpr char kNul = 0;
inline constexpr char kBell = 7;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kLineFeed = 10;
inline constexpr char kCarriageReturn = 13;  // also what Enter types
inline constexpr char kCancel = 24;
inline constexpr char kEndOfFileMark = 26;  // Ctrl+Z: the end of a PC text file's data
inline constexpr char kEscape = 27;
inline constexpr char kDelete = 127;

// A control code: below the blank, or DEL.
constexpr bool isControl(unsigned char byte) { return byte < 0x20 || byte == kDelete; }

}  // namespace quorvant::ascii
