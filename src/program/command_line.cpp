#include "program/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <span>
#include <string_view>

#include "core/printable_text.h"

namespace quorvant {

namespace {

struct Option {
  std::string_view spelling;
  bool anyCase;  // the PC's help words, and "--help", in any letter case
  Request request;
  // Whether the names after the option belong to it; otherwise the rest of
  // the command line is not looked at ("HELP ME" asks for help).
  bool takesNames;
};

// Every option, as the first argument.
constexpr Option kOptions[] = {
    {"?", true, Request::kHelpWords, false},    {"help", true, Request::kHelpWords, false},
    {"/?", true, Request::kHelpWords, false},   {"--help", true, Request::kHelpOption, false},
    {"-h", false, Request::kHelpOption, false}, {"--version", false, Request::kVersion, false},
    {"-V", false, Request::kVersion, false},
};

constexpr std::string_view kEndOfOptions = "--";
constexpr std::size_t kSessionNames = 2;
constexpr std::string_view kSwitchMessage = "Unrecognized switch on command line.";
constexpr std::string_view kTooManyMessage = "WARNING:  Too Many Parameters on command line.";

bool sameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

const Option* optionNamed(const std::string& argument) {
  for (const Option& option : kOptions) {
    if (option.anyCase ? sameLetters(argument, option.spelling) : argument == option.spelling) return &option;
  }
  return nullptr;
}

// "/h" is the PC's switch; "/srv/x.dat" and a file named at the root are paths.
bool isSwitch(const std::string& argument, const ExistenceTest& exists) {
  if (argument.size() > 1 && argument.front() == '-') return true;
  return argument.starts_with('/') && argument.find('/', 1) == std::string::npos && !exists(argument);
}

CommandLine usageError(std::string_view message, std::string_view what, const std::string& refused) {
  return CommandLine{
      Request::kUsageError, {}, std::string(message), std::string(what) + printableName(refused)};
}

// The names, taken strictly in order: a switch or a third name ends the
// reading with its message, whatever follows.
CommandLine readNames(CommandLine line, std::span<const std::string> arguments, const ExistenceTest& exists) {
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (!optionsEnded && argument == kEndOfOptions) {
      optionsEnded = true;
    } else if (!optionsEnded && isSwitch(argument, exists)) {
      return usageError(kSwitchMessage, "unknown option ", argument);
    } else if (line.request == Request::kSession && line.names.size() == kSessionNames) {
      return usageError(kTooManyMessage, "a third name: ", argument);
    } else {
      line.names.push_back(argument);
    }
  }
  return line;
}

}  // namespace

bool nameExists(const std::string& name) {
  struct stat info {};
  return ::lstat(name.c_str(), &info) == 0;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments, const ExistenceTest& exists) {
  std::span<const std::string> rest(arguments);
  CommandLine line;
  if (const Option* option = rest.empty() ? nullptr : optionNamed(rest.front())) {
    line.request = option->request;
    if (!option->takesNames) return line;
    rest = rest.subspan(1);
  }
  return readNames(std::move(line), rest, exists);
}

}  // namespace quorvant
