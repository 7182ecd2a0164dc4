// The command line: the input, split at NUL bytes, is the argument vector.
// The first byte chooses which names beginning with "/" exist. Whatever the
// arguments, each name is one of them exactly as given, nothing that the
// rules call a switch is taken as a name, and a request other than the
// session ends the program with its status and its screen.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/program_end.h"
#include "fuzz_support.h"
#include "program/command_line.h"
#include "program/program.h"
#include "screen/memory_display.h"

using namespace quorvant;
using quorvant::fuzz::check;

namespace {

std::vector<std::string> argumentsOf(const std::string& bytes) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start <= bytes.size() && !bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    arguments.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

bool sameLetters(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool isOption(const std::string& argument) {
  for (const char* word : {"?", "help", "/?", "--help"}) {
    if (sameLetters(argument, word)) return true;
  }
  return argument == "-h" || argument == "--version" || argument == "-V";
}

// The session's names are the arguments without the first "--", and none of
// them before it looks like a switch.
void checkSession(const CommandLine& line, const std::vector<std::string>& arguments,
                  const ExistenceTest& exists) {
  std::vector<std::string> expected;
  bool ended = false;
  for (const std::string& argument : arguments) {
    if (!ended && argument == "--") {
      ended = true;
      continue;
    }
    if (!ended) {
      check(argument.size() <= 1 || argument.front() != '-', "an option-like argument taken as a name");
      check(!argument.starts_with('/') || argument.find('/', 1) != std::string::npos || exists(argument),
            "a switch taken as a name");
    }
    expected.push_back(argument);
  }
  check(line.names == expected, "names are not the arguments as given");
  check(line.names.size() <= 2, "more than two names");
}

void checkProgramEnd(const CommandLine& line) {
  MemoryDisplay display;
  display.pressLater(" ");
  display.pressLater(" ");
  const int status = runProgram(display, line);
  if (line.request == Request::kUsageError) {
    check(status == kExitUsage, "usage error without status 2");
    check(display.shown().rowText(1) == line.message, "usage message not on row 1");
  } else {
    check(status == kExitNormal, "help or version without status 0");
    check(display.keysLeft() == (line.request == Request::kVersion ? 2u : 0u),
          "help pages not turned by keys");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t existing = data[0];
  const ExistenceTest exists = [existing](const std::string& name) {
    return ((existing >> (name.size() % 8)) & 1) != 0;
  };
  const std::vector<std::string> arguments = argumentsOf(fuzz::bytesOf(data + 1, size - 1));
  const CommandLine line = parseCommandLine(arguments, exists);
  switch (line.request) {
    case Request::kSession:
      checkSession(line, arguments, exists);
      break;
    case Request::kUsageError:
      check(line.names.empty(), "names along with a usage error");
      // Only without a real file system lookup is the program's own run the
      // same as this parse; a one-slash name might exist on this machine.
      if (std::none_of(arguments.begin(), arguments.end(),
                       [](const std::string& a) { return a.starts_with('/'); })) {
        checkProgramEnd(line);
      }
      break;
    default:
      check(!arguments.empty() && isOption(arguments.front()), "a request without its option");
      check(line.names.empty(), "names along with an option");
      checkProgramEnd(line);
      break;
  }
  return 0;
}
