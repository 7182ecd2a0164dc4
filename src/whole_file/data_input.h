// The data file named on the command line of a mode: "-" is standard input,
// as with any Unix tool (a file by that name is "./-").
#pragma once

#include <string>

#include "sample/sample_file.h"

namespace quorvant {

bool isStandardInput(const std::string& dataName);

// Opens the data; raises the error of a failed open.
SampleFile openData(const std::string& dataName);

// The name as messages show it, printable: "(standard input)" for "-".
std::string shownDataName(const std::string& dataName);

}  // namespace quorvant
