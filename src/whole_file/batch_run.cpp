/*
 * Decides from the mode word whether a command line runs a mode without the dialogue or prepares
 * the dialogue from a saved or inferred layout, then does that. runBatch and readDialogueStart
 * both parse inside runMode and answer help with the usage.
 */
#include "whole_file/batch_run.h"

#include <unistd.h>

#include "whole_file/batch_command_line.h"
#include "whole_file/diagnostics.h"
#include "whole_file/estimate_mode.h"
#include "whole_file/infer_mode.h"
#include "whole_file/layout_loading.h"
#include "whole_file/mode_failure.h"
#include "whole_file/output_channel.h"
#include "whole_file/whole_file_mode.h"

namespace quorvant {

namespace {

// An empty list names no mode, so front() is never reached on it.
std::optional<BatchMode> modeOf(const std::vector<std::string>& arguments) {
  return arguments.empty() ? std::nullopt : batchModeOf(arguments.front());
}

// The usage on standard output, asked for: status 0.
int writeUsage() {
  OutputChannel out(STDOUT_FILENO, "standard output");
  out.write(batchUsage());
  out.flush();
  return kStatusClean;
}

// --infer without --print (or the help) runs the dialogue.
bool infersForDialogue(const std::vector<std::string>& arguments) {
  if (modeOf(arguments) != BatchMode::kInfer) return false;
  for (const std::string& argument : arguments) {
    // After "--" nothing is an option: a "--print" there leaves --infer running the dialogue.
    if (argument == "--") break;
    if (argument == "--print" || argument == "-h" || argument == "--help") return false;
  }
  return true;
}

}  // namespace

bool isBatchRun(const std::vector<std::string>& arguments) {
  const auto mode = modeOf(arguments);
  // Whenever a mode is named, this is the opposite of isDialogueFromLayout, so no command line
  // passes both tests.
  return mode && *mode != BatchMode::kFrom && !infersForDialogue(arguments);
}

int runBatch(const std::vector<std::string>& arguments) {
  return runMode([&] {
    const BatchCommand command = parseBatchCommand(arguments);
    if (command.help) return writeUsage();
    if (command.mode == BatchMode::kEstimate) return runEstimateMode(command.dataName);
    if (command.mode == BatchMode::kInfer) return runInferMode(command.dataName);
    return runWholeFileMode(command);
  });
}

bool isDialogueFromLayout(const std::vector<std::string>& arguments) {
  return modeOf(arguments) == BatchMode::kFrom || infersForDialogue(arguments);
}

std::optional<DialogueStart> readDialogueStart(const std::vector<std::string>& arguments, int& status) {
  std::optional<DialogueStart> start;
  status = runMode([&] {
    const BatchCommand command = parseBatchCommand(arguments);
    if (command.help) return writeUsage();
    // An empty answer from inferEditorStart leaves start empty, yet the status is still 0.
    if (command.mode == BatchMode::kInfer) {
      if (const auto inferred = inferEditorStart(command.dataName)) {
        start.emplace(DialogueStart{inferred->layout, command.dialogueArguments, inferred->message});
      }
      return kStatusClean;
    }
    // --from: the layout loaded from OLD.ini, no message, and whatever follows OLD.ini as the
    // dialogue's arguments.
    start.emplace(DialogueStart{loadSavedLayout(command.layoutName).layout, command.dialogueArguments, {}});
    return kStatusClean;
  });
  return start;
}

}  // namespace quorvant
