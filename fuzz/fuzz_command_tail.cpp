// The command tail: split into parameters, and taken apart into file names.
// The first byte, as a signed number, is the most parameters to collect.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/error.h"
#include "core/program_end.h"
#include "fuzz_support.h"
#include "program/command_line.h"
#include "screen/memory_display.h"

using namespace quorvant;
using quorvant::fuzz::check;

namespace {

constexpr int kParameterCapacity = 10;

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

std::string withoutSeparators(const std::string& tail) {
  std::string kept;
  for (const char c : tail) {
    if (!isSeparator(c)) kept += c;
  }
  return kept;
}

void checkSplit(const std::string& tail, int maxParameters) {
  const std::vector<std::string> parameters = splitCommandTail(tail, maxParameters);
  const auto limit = static_cast<std::size_t>(std::clamp(maxParameters, 0, kParameterCapacity));
  check(parameters.size() <= limit, "more parameters than asked for");
  std::string joined;
  for (const std::string& parameter : parameters) {
    check(!parameter.empty(), "empty parameter");
    check(std::none_of(parameter.begin(), parameter.end(), isSeparator), "parameter holds a blank or TAB");
    check(parameter.find('/', 1) == std::string::npos, "slash inside a parameter");
    joined += parameter;
  }
  // Nothing is lost before the limit is reached, and nothing is made up.
  const std::string kept = withoutSeparators(tail);
  check(kept.compare(0, joined.size(), joined) == 0, "parameters are not the tail's characters in order");
  if (parameters.size() < limit) {
    check(joined == kept, "characters of the tail lost below the limit");
  }
}

void checkNames(const std::string& tail, int maxParameters) {
  MemoryDisplay display;
  for (int page = 0; page < 3; ++page) display.pressLater(" ");
  Console console(display);
  try {
    const CommandLineNames names = parseCommandLine(console, tail, maxParameters);
    for (const std::string* name : {&names.inputFileName, &names.iniFileName}) {
      check(std::none_of(name->begin(), name->end(), isSeparator), "file name holds a blank or TAB");
      check(name->empty() || name->front() != '/', "switch taken as a file name");
    }
  } catch (const ProgramEnd&) {
    // A help word, a switch or a third name: the program ends here.
  } catch (const Error& error) {
    check(error.number == kInputPastEndOfFile, "error other than 62 from the command line");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int maxParameters = static_cast<std::int8_t>(data[0]);
  const std::string tail = fuzz::bytesOf(data + 1, size - 1);
  checkSplit(tail, maxParameters);
  checkNames(tail, maxParameters);
  return 0;
}
