/*
 * Masks a sample record in place before it is shown, and ends the program on an end-of-file mark.
 */
#include "sample/mask_record.h"

#include <algorithm>

#include "core/ascii.h"
#include "core/error.h"
#include "core/program_end.h"

namespace quorvant {

namespace {

constexpr char kMark = 8;

bool isLineOrTabControl(char c) {
  return c == ascii::kCarriageReturn || c == ascii::kLineFeed || c == ascii::kTab;
}

// Piped keys may have run out by now: the quit goes on quietly without one.
void awaitKeyIfAny(Console& console) {
  try {
    console.awaitKey();
  } catch (const Error& error) {
    // Only running out of input is swallowed; any other error goes on to the caller.
    if (error.number != kInputPastEndOfFile) throw;
  }
}

}  // namespace

void maskRecord(Console& console, std::string& record, Int16 length) {
  // A negative length counts as 0, and a length past the record is cut to its size: length 80 on a
  // 50-character record checks 50 positions.
  const auto count =
      std::min<std::size_t>(record.size(), static_cast<std::size_t>(std::max(length.value(), 0)));
  for (std::size_t p = 0; p < count; ++p) {
    if (isLineOrTabControl(record[p])) {
      record[p] = kMark;
    }
    // Marks beyond count are never looked at and stay in the record.
    if (record[p] == ascii::kEndOfFileMark) {
      console.writeLine("End of File Character Detected; quiting");
      awaitKeyIfAny(console);
      throw ProgramEnd{kExitEndOfFileCharacter};
    }
  }
}

}  // namespace quorvant
