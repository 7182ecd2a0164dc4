// The one temporary file the program may have on disk: the initialization
// file while it is being written. Kept where a signal handler can reach it,
// so that no path that ends the program leaves the file behind.
#pragma once

#include <string_view>

namespace quorvant {

// Creates a new file from `pathTemplate` (ending in "XXXXXX", as for mkstemp)
// and records its name. Signals are held back until the name is recorded.
// Returns the open descriptor, or -1 with errno set.
int createRegisteredTempFile(std::string_view pathTemplate);

// The recorded name; empty when no temporary file is recorded.
const char* registeredTempFile();

// Drops the record without touching the file (it has been renamed into place).
void forgetRegisteredTempFile();

// Removes the recorded file and drops the record. Only calls unlink, so it is
// safe to call from a signal handler and on every exit path; does nothing
// when no file is recorded.
void removeRegisteredTempFile();

}  // namespace quorvant
