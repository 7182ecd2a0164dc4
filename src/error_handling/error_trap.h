// The error trap: the one active handler that every numbered error goes to.
// A handler repairs what a new file name can mend (a wrong name, a missing
// folder, a file or folder that cannot be read or written, and for the
// initialization file a full disk) by asking for a new name and carrying out
// the failed step again; every other error ends the program with a report.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "console/console.h"
#include "core/error.h"
#include "core/program_end.h"

namespace quorvant {

enum class Handler { kInputFile, kIniFile };

// What a guarded operation came to: the name it last ran with (the one that
// worked, or the one the handler went on past) and whether it ran through.
struct Guarded {
  std::string name;
  bool completed = false;
};

class ErrorTrap {
 public:
  explicit ErrorTrap(Console& console) : console_(console) {}

  void select(Handler handler) { active_ = handler; }
  Handler active() const { return active_; }

  // Runs `operation(name)`. An error it raises goes to the active handler,
  // which either asks for a new name and runs the operation again with it
  // from its beginning (retry), or lets the program go on past the failure
  // (continue: the initialization file's handler on a missing file);
  // otherwise the program ends.
  template <class Operation>
  Guarded guard(std::string name, Operation&& operation) {
    for (;;) {
      try {
        operation(std::as_const(name));
        return {std::move(name), true};
      } catch (const Error& error) {
        std::optional<std::string> newName = handle(error);
        if (!newName) return {std::move(name), false};
        name = std::move(*newName);
      }
    }
  }

  // An error that no guard caught: the active handler's fatal path, or the
  // bare report when the error arose while a handler was running.
  [[noreturn]] void fail(const Error& error);

 private:
  // The name to run the operation with again; none to go on past the failure.
  using Outcome = std::optional<std::string>;

  Outcome handle(const Error& error);
  Outcome inputFileHandler(const Error& error);
  Outcome iniFileHandler(const Error& error);
  [[noreturn]] void fatalPath(const Error& error);

  Console& console_;
  Handler active_ = Handler::kInputFile;
  bool handling_ = false;
};

}  // namespace quorvant
