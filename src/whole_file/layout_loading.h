// A saved layout read for one of the modes, with what is wrong with the file
// told on standard error.
#pragma once

#include <optional>
#include <string>

#include "inifile/ini_reader.h"

namespace quorvant {

// The layout of the file `name`; nothing, after a message on standard
// error, when the file cannot be read or used.
std::optional<SavedLayout> loadSavedLayout(const std::string& name);

}  // namespace quorvant
