// Masking a sample record: what must not act on the screen or be taken for
// a field is shown as the code 8 glyph.
#pragma once

#include <string>

#include "console/console.h"
#include "core/int16.h"

namespace quorvant {

// Turns carriage returns, line feeds and tabs in the first `length` positions
// into code 8. A character 26 shows "End of File Character Detected; quiting",
// waits for a key and ends the program (throws ProgramEnd with status 1).
void maskRecord(Console& console, std::string& record, Int16 length);

}  // namespace quorvant
