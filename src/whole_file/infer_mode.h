// --infer: the layout found from the columns of the whole data file, printed
// as the nine Format1 lines or handed to the editor as its start.
#pragma once

#include <optional>
#include <string>

#include "editor/field_layout.h"

namespace quorvant {

// --infer --print DATA ("-": standard input): the nine lines, LF ended, on
// standard output; the exit status: 0, or 1 with the reason on standard
// error when the inference declines. Throws a ModeFailure when the file
// cannot be read.
int runInferMode(const std::string& dataName);

// What the editor of --infer DATA starts from: the layout found, or the
// reason it was not, for the message row (the estimates then take its place).
struct InferredStart {
  std::optional<FieldLayout> layout;
  std::string message;
};

// Throws a ModeFailure when the file cannot be read. A pipe or a device is
// not read here: the dialogue reads it, once.
std::optional<InferredStart> inferEditorStart(const std::string& dataName);

}  // namespace quorvant
