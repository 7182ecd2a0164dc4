// The command line: a help word, or up to two file names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace quorvant {

// Splits the command tail: blank and TAB separate; a slash always begins a
// new parameter. At most `maxParameters` are collected.
std::vector<std::string> splitCommandTail(std::string_view tail, int maxParameters);

struct CommandLineNames {
  std::string inputFileName;
  std::string iniFileName;
};

// Shows the help pages and ends the program on a help word; ends it with a
// message on a switch or a third name (throws ProgramEnd); otherwise the names.
CommandLineNames parseCommandLine(Console& console, std::string_view tail, int maxParameters);

}  // namespace quorvant
