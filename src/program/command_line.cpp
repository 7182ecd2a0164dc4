#include "program/command_line.h"

#include <algorithm>

#include "core/error.h"
#include "core/program_end.h"
#include "program/help_pages.h"

namespace quorvant {

namespace {

constexpr int kParameterCapacity = 10;

// Leading blanks go; the tail ends at the first carriage return or NUL.
// Names keep their case: file names on this system are case-sensitive.
std::string_view normaliseTail(std::string_view tail) {
  tail = tail.substr(0, tail.find_first_of(std::string_view("\r\0", 2)));
  const auto first = tail.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : tail.substr(first);
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Only the first parameter can ask for help, in any letter case.
bool isHelpWord(const std::vector<std::string>& parameters) {
  if (parameters.empty()) return false;
  const std::string word = upperCase(parameters.front());
  return word == "?" || word == "HELP" || word == "/?" || word == "--HELP";
}

[[noreturn]] void endWithMessage(Console& console, std::string_view message) {
  console.writeLine(message);
  throw ProgramEnd{};
}

}  // namespace

std::vector<std::string> splitCommandTail(std::string_view tail, int maxParameters) {
  const auto limit = static_cast<std::size_t>(std::clamp(maxParameters, 0, kParameterCapacity));
  std::vector<std::string> parameters;
  bool inside = false;
  for (const char c : tail) {
    if (c == ' ' || c == '\t') {
      inside = false;
      continue;
    }
    if (c == '/') inside = false;
    if (!inside) {
      if (parameters.size() == limit) break;
      parameters.emplace_back();
      inside = true;
    }
    parameters.back() += c;
  }
  return parameters;
}

CommandLineNames parseCommandLine(Console& console, std::string_view tail, int maxParameters) {
  const std::vector<std::string> parameters = splitCommandTail(normaliseTail(tail), maxParameters);
  if (isHelpWord(parameters)) {
    console.clearScreen();
    showHelpPages(console);
    throw ProgramEnd{};
  }
  CommandLineNames names;
  bool inputTaken = false;
  bool iniTaken = false;
  for (const std::string& parameter : parameters) {
    if (parameter.front() == '/') {
      endWithMessage(console, "Unrecognized switch on command line.");
    } else if (!inputTaken) {
      names.inputFileName = parameter;
      inputTaken = true;
    } else if (!iniTaken) {
      names.iniFileName = parameter;
      iniTaken = true;
    } else {
      endWithMessage(console, "WARNING:  Too Many Parameters on command line.");
    }
  }
  return names;
}

}  // namespace quorvant
