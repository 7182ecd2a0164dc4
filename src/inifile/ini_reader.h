// Reading the layout back from an initialization file: the nine Format1 keys
// of a file the program wrote or a person edited.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/int16.h"
#include "editor/field_layout.h"

namespace quorvant {

// The layout of a saved file with the two record lengths of its sample.
struct SavedLayout {
  Int16 length1;
  Int16 length2;
  FieldLayout layout;
};

// A file the reader cannot use: the line and what is wrong there.
struct IniReadError {
  long line;
  std::string what;
};

// The nine keys in any order, blanks and tabs around "=" and the value, LF,
// CR LF or CR line ends, a UTF-8 byte-order mark at the start skipped,
// everything from "'" on a comment, other lines ignored; a 26 ends the text.
// Throws IniReadError for a key missing or given twice, a value that is not a
// decimal integer, or one outside -32768..32767; a value quoted in the
// message is cut to 40 characters and "…".
SavedLayout parseSavedLayout(std::string_view text);

// Reads the file `name` (at most 1 MiB) and parses it. A failed open or read
// raises its error number.
SavedLayout readSavedLayout(const std::string& name);

}  // namespace quorvant
