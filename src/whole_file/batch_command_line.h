// The command line of the modes that work on a whole file without the
// dialogue, and of the dialogue that starts from a saved layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvant {

enum class BatchMode { kCheck, kExport, kEstimate, kFrom, kInfer };

struct BatchCommand {
  BatchMode mode = BatchMode::kCheck;
  std::string dataName;
  std::string layoutName;                      // --check, --export; OLD.ini for --from
  std::optional<std::string> outputName;       // --export -o FILE
  std::optional<std::string> responses;        // --responses CHARS
  long maxLines = -1;                          // --max N; below 0: no limit
  std::vector<std::string> dialogueArguments;  // --from: what follows OLD.ini; --infer: the names
  bool print = false;                          // --infer --print: the layout, no dialogue
  bool help = false;                           // -h or --help: the usage, nothing else
};

// The mode that the first argument names, if it names one.
std::optional<BatchMode> batchModeOf(std::string_view firstArgument);

// `arguments` without the program's name, the mode word first. Throws a
// ModeFailure of kind kUsage.
BatchCommand parseBatchCommand(const std::vector<std::string>& arguments);

// The lines that show how the modes are called.
std::string_view batchUsage();

}  // namespace quorvant
