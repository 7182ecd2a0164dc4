// The modes without the dialogue, run from the command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/field_layout.h"

namespace quorvant {

// Whether the first argument names --check, --export, --estimate, or
// --infer with --print.
bool isBatchRun(const std::vector<std::string>& arguments);

// Runs one of them; the exit status (0 clean, 1 problems found, 2 a usage
// error or a file that cannot be read or written).
int runBatch(const std::vector<std::string>& arguments);

// --from OLD.ini [DATA [NEW.ini]] and --infer DATA [NEW.ini]: the
// dialogue's own arguments and the layout its editor starts from. Without a
// layout (the inference declined) the editor starts from the estimates, and
// the message says why on the editor's message row.
struct DialogueStart {
  std::optional<FieldLayout> layout;
  std::vector<std::string> arguments;
  std::string message;
};

// Whether the first argument is --from, or --infer without --print.
bool isDialogueFromLayout(const std::vector<std::string>& arguments);

// The saved or inferred layout and what follows it. Nothing when the dialogue is not to
// run, with the exit status in `status`: 0 after the usage was asked for, 2
// after a message on standard error (the command line or the file cannot be
// used).
std::optional<DialogueStart> readDialogueStart(const std::vector<std::string>& arguments, int& status);

}  // namespace quorvant
