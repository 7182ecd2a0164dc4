// The questions about the initialization file's name: the name itself and
// whether an existing file may be overwritten.
#pragma once

#include <string>

#include "console/console.h"

namespace quorvant {

// "Enter FILENAME (.ini will be added): ", asked again while the reply is
// empty; ".ini" is added unless the name holds it somewhere (in lower case).
std::string askIniFileName(Console& console);

// "NAME already exists; overwrite? [No]" and one key: true only for Y.
bool confirmOverwrite(Console& console, const std::string& name);

}  // namespace quorvant
