#include "whole_file/batch_run.h"

#include <unistd.h>

#include "core/printable_text.h"
#include "whole_file/batch_command_line.h"
#include "whole_file/diagnostics.h"
#include "whole_file/estimate_mode.h"
#include "whole_file/infer_mode.h"
#include "whole_file/layout_loading.h"
#include "whole_file/output_channel.h"
#include "whole_file/whole_file_mode.h"

namespace quorvant {

namespace {

std::optional<BatchMode> modeOf(const std::vector<std::string>& arguments) {
  return arguments.empty() ? std::nullopt : batchModeOf(arguments.front());
}

std::optional<BatchCommand> parsed(const std::vector<std::string>& arguments) {
  try {
    return parseBatchCommand(arguments);
  } catch (const UsageError& error) {
    writeDiagnostic(printableName(error.what));
    writeStandardError(batchUsage());
    return std::nullopt;
  }
}

// The usage on standard output, asked for: status 0.
int writeUsage() {
  try {
    OutputChannel out(STDOUT_FILENO, "standard output");
    out.write(batchUsage());
    out.flush();
  } catch (const OutputError& error) {
    writeDiagnostic(error.message());
    return kStatusFailure;
  }
  return kStatusClean;
}

// --infer without --print (or the help) runs the dialogue.
bool infersForDialogue(const std::vector<std::string>& arguments) {
  if (modeOf(arguments) != BatchMode::kInfer) return false;
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    if (argument == "--print" || argument == "-h" || argument == "--help") return false;
  }
  return true;
}

}  // namespace

bool isBatchRun(const std::vector<std::string>& arguments) {
  const auto mode = modeOf(arguments);
  return mode && *mode != BatchMode::kFrom && !infersForDialogue(arguments);
}

int runBatch(const std::vector<std::string>& arguments) {
  const auto command = parsed(arguments);
  if (!command) return kStatusFailure;
  if (command->help) return writeUsage();
  if (command->mode == BatchMode::kEstimate) return runEstimateMode(command->dataName);
  if (command->mode == BatchMode::kInfer) return runInferMode(command->dataName);
  return runWholeFileMode(*command);
}

bool isDialogueFromLayout(const std::vector<std::string>& arguments) {
  return modeOf(arguments) == BatchMode::kFrom || infersForDialogue(arguments);
}

std::optional<DialogueStart> readDialogueStart(const std::vector<std::string>& arguments, int& status) {
  status = kStatusFailure;
  const auto command = parsed(arguments);
  if (!command) return std::nullopt;
  if (command->help) {
    status = writeUsage();
    return std::nullopt;
  }
  if (command->mode == BatchMode::kInfer) {
    const auto inferred = inferEditorStart(command->dataName);
    if (!inferred) return std::nullopt;
    return DialogueStart{inferred->layout, command->dialogueArguments, inferred->message};
  }
  const auto saved = loadSavedLayout(command->layoutName);
  if (!saved) return std::nullopt;
  return DialogueStart{saved->layout, command->dialogueArguments, {}};
}

}  // namespace quorvant
