/*
 * Turns a batch command line into a BatchCommand. batchModeOf recognises the mode word;
 * parseBatchCommand hands --from's remaining arguments to the dialogue unparsed, and for every
 * other mode runs OptionParser, which splits the rest into names and options and records the
 * options in the command. The name count is then checked per mode, with --infer going through
 * inferCommand. Every refusal goes through failUsage, which does not return, so each parser can
 * assume valid input past its checks.
 */
#include "whole_file/batch_command_line.h"

#include <charconv>

#include "core/printable_text.h"
#include "whole_file/mode_failure.h"

namespace quorvant {

namespace {

constexpr std::string_view kUsage =
    "usage: quorvant --check DATA LAYOUT.ini [--responses CHARS] [--max N]\n"
    "       quorvant --export DATA LAYOUT.ini [-o FILE] [--responses CHARS] [--max N]\n"
    "       quorvant --estimate DATA\n"
    "       quorvant --from OLD.ini [DATA [NEW.ini]]\n"
    "       quorvant --infer --print DATA\n"
    "       quorvant --infer DATA [NEW.ini]\n"
    "Every sheet of DATA cut by the layout LAYOUT.ini: --check lists what is wrong\n"
    "with each, --export writes a CSV row for each (into FILE with -o), both with\n"
    "status 0 when every sheet is clean, 1 when problems were found and 2 when a\n"
    "file cannot be used. --estimate prints the layout the editor would start\n"
    "from; --from starts the editor from a saved layout. --infer finds the layout\n"
    "from the columns of the whole file (its first 20,000 records): --print prints\n"
    "it (status 1 and the reason when it declines), without --print the editor\n"
    "starts from it. See quorvant(1).\n";

[[noreturn]] void refuse(std::string what) { failUsage(printableName(what)); }

bool isHelpOption(std::string_view argument) { return argument == "-h" || argument == "--help"; }

// The whole text must be a number: "12x" and "-3" are refused, as is a number too large for long.
long parseMax(std::string_view text) {
  long value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
    refuse("--max needs a number of lines, 0 or more, not \"" + std::string(text) + "\"");
  }
  return value;
}

// Options and names after the mode word of --check, --export and --estimate.
class OptionParser {
 public:
  OptionParser(BatchCommand& command, const std::vector<std::string>& arguments)
      : command_(command), arguments_(arguments) {}

  // Counting starts at 1, past the mode word; next_ is a member so that `value` can step over an
  // option's value.
  std::vector<std::string> names() {
    std::vector<std::string> names;
    bool optionsEnded = false;
    for (next_ = 1; next_ < arguments_.size(); ++next_) {
      const std::string& argument = arguments_[next_];
      // A lone "-" is taken as a name, as is everything after "--".
      if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
        names.push_back(argument);
      } else if (argument == "--") {
        optionsEnded = true;
      } else if (isHelpOption(argument)) {
        command_.help = true;  // the usage, whatever else the line holds
        break;
      } else {
        option(argument);
      }
    }
    return names;
  }

 private:
  void option(const std::string& argument) {
    // --print is accepted only in --infer mode; elsewhere it falls through to the unknown-option
    // refusal.
    if (argument == "--print" && command_.mode == BatchMode::kInfer) {
      command_.print = true;
      return;
    }
    // "--max=5" gives name "--max" and value "5"; without "=" the name is the whole argument and
    // the value is the next one.
    const auto equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const bool takesValues = command_.mode == BatchMode::kCheck || command_.mode == BatchMode::kExport;
    if (name == "--responses" && takesValues) {
      setOnce(command_.responses, name, value(argument, equals));
    } else if (name == "--max" && takesValues) {
      // maxLines starts below 0, so a value already 0 or more means --max came before.
      if (command_.maxLines >= 0) refuse("--max given twice");
      command_.maxLines = parseMax(value(argument, equals));
    } else if (argument == "-o" && command_.mode == BatchMode::kExport) {
      setOnce(command_.outputName, argument, value(argument, std::string::npos));
    } else {
      refuse("unknown option " + argument + " for " + arguments_[0]);
    }
  }

  // The option's value: after "=", or the next argument.
  std::string value(const std::string& argument, std::size_t equals) {
    if (equals != std::string::npos) return argument.substr(equals + 1);
    // The option is the last argument, so nothing is left to be its value.
    if (next_ + 1 == arguments_.size()) refuse(argument + " needs a value");
    // Advancing next_ here makes the loop skip the value instead of reading it as a name.
    return arguments_[++next_];
  }

  static void setOnce(std::optional<std::string>& slot, const std::string& name, std::string value) {
    if (slot) refuse(name + " given twice");
    slot = std::move(value);
  }

  BatchCommand& command_;
  const std::vector<std::string>& arguments_;
  std::size_t next_ = 1;
};

// --infer --print DATA, or --infer DATA [NEW.ini] for the dialogue.
BatchCommand inferCommand(BatchCommand command, const std::vector<std::string>& names) {
  // "--infer --print a b" is refused here; without --print, one or two names pass.
  if (command.print && names.size() != 1) refuse("--infer --print needs one name: DATA");
  if (names.empty() || names.size() > 2) refuse("--infer needs DATA, and may take NEW.ini");
  command.dataName = names[0];
  // After "--", so that the dialogue takes a name that begins with "-" as a name.
  command.dialogueArguments = {"--"};
  // "--infer data new.ini" gives dialogue arguments "--", "data", "new.ini".
  command.dialogueArguments.insert(command.dialogueArguments.end(), names.begin(), names.end());
  return command;
}

}  // namespace

std::optional<BatchMode> batchModeOf(std::string_view firstArgument) {
  if (firstArgument == "--check") return BatchMode::kCheck;
  if (firstArgument == "--export") return BatchMode::kExport;
  if (firstArgument == "--estimate") return BatchMode::kEstimate;
  if (firstArgument == "--from") return BatchMode::kFrom;
  if (firstArgument == "--infer") return BatchMode::kInfer;
  return std::nullopt;
}

BatchCommand parseBatchCommand(const std::vector<std::string>& arguments) {
  BatchCommand command;
  // The caller must pass a first argument batchModeOf recognises; an empty vector makes at(0)
  // throw.
  command.mode = *batchModeOf(arguments.at(0));
  if (command.mode == BatchMode::kFrom) {
    // Help is recognised only straight after --from; "--from old.ini data" gives layout "old.ini"
    // and dialogue arguments {"data"}.
    if (arguments.size() >= 2 && isHelpOption(arguments[1])) {
      command.help = true;
      return command;
    }
    if (arguments.size() < 2) refuse("--from needs the saved layout OLD.ini");
    command.layoutName = arguments[1];
    command.dialogueArguments.assign(arguments.begin() + 2, arguments.end());
    return command;
  }
  const std::vector<std::string> names = OptionParser(command, arguments).names();
  // Help ends parsing before any name count is checked, so "--check -h" needs no names.
  if (command.help) return command;
  if (command.mode == BatchMode::kInfer) return inferCommand(std::move(command), names);
  // --estimate needs DATA alone; --check and --export need DATA and LAYOUT.ini, in that order.
  const std::size_t wanted = command.mode == BatchMode::kEstimate ? 1 : 2;
  if (names.size() != wanted) {
    refuse(arguments[0] + (wanted == 1 ? " needs one name: DATA" : " needs two names: DATA and LAYOUT.ini"));
  }
  command.dataName = names[0];
  if (wanted == 2) command.layoutName = names[1];
  return command;
}

std::string_view batchUsage() { return kUsage; }

}  // namespace quorvant
