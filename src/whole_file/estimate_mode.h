// --estimate: the layout the editor would start from, as the nine Format1
// lines, without the dialogue.
#pragma once

#include <string>

namespace quorvant {

// The nine lines for the file `dataName`, LF ended; the exit status: 0, or
// 2 after a message on standard error when there are none.
int runEstimateMode(const std::string& dataName);

}  // namespace quorvant
