// A saved layout read for one of the modes.
#pragma once

#include <string>

#include "inifile/ini_reader.h"

namespace quorvant {

// The layout of the file `name`. Throws a ModeFailure that says what is
// wrong when the file cannot be read or used.
SavedLayout loadSavedLayout(const std::string& name);

}  // namespace quorvant
