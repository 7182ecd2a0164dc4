// The command line: each argument is one parameter, exactly as the shell
// handed it over. The session takes up to two file names; the first argument
// may instead be one of the options in the table of command_line.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvant {

// What the command line asks for.
enum class Request {
  kSession,     // the session, with the names given
  kHelpWords,   // "?", "help", "/?": the help pages and their key waits
  kHelpOption,  // "--help", "-h": the same, as plain text when not on a terminal
  kVersion,     // "--version", "-V": the version line
  kUsageError,  // a switch, or a third name: `message` says which
};

struct CommandLine {
  Request request = Request::kSession;
  // The file names, in order and exactly as given: input file, then
  // initialization file.
  std::vector<std::string> names;
  std::string message;
  // For a usage error, in this system's words and printable: "unknown
  // option -x", "a third name: c".
  std::string detail;
};

// Whether something by that name exists (a file, a folder, a link).
using ExistenceTest = std::function<bool(const std::string& name)>;
bool nameExists(const std::string& name);

// Reads the arguments that follow the program's name. An option counts as
// the first argument only. Before "--" an argument is a switch (a usage
// error) when it begins with "-" and is not "-" alone, or when it begins
// with "/", holds no other "/" and `exists` finds nothing by that name;
// after "--" every argument is a name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const ExistenceTest& exists = nameExists);

}  // namespace quorvant
