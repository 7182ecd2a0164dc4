// The error trap: the one active handler that every numbered error goes to.
// A handler repairs what a new file name can mend (a wrong name, a missing
// folder, a file or folder that cannot be read or written, and for the
// initialization file a full disk) by asking for a new name and carrying out
// the failed step again; every other error ends the program with a report.
#pragma once

#include <string>

#include "console/console.h"
#include "core/error.h"
#include "core/program_end.h"

namespace quorvant {

enum class Handler { kInputFile, kIniFile };

class ErrorTrap {
 public:
  ErrorTrap(Console& console, std::string& inputFileName, std::string& iniFileName)
      : console_(console), inputFileName_(inputFileName), iniFileName_(iniFileName) {}

  void select(Handler handler) { active_ = handler; }
  Handler active() const { return active_; }

  // Set true before the existence test of the initialization file; the
  // initialization-file handler sets it false when the file is missing.
  bool iniFileExists = false;

  // Runs `operation`. An error it raises goes to the active handler, which
  // either carries the operation out again from its beginning (retry) or lets
  // the program go on after it (continue); otherwise the program ends.
  template <class Operation>
  void guard(Operation&& operation) {
    for (;;) {
      try {
        operation();
        return;
      } catch (const Error& error) {
        if (handle(error) == Outcome::kContinue) {
          return;
        }
      }
    }
  }

  // An error that no guard caught: the active handler's fatal path, or the
  // bare report when the error arose while a handler was running.
  [[noreturn]] void fail(const Error& error);

 private:
  enum class Outcome { kRetry, kContinue };

  Outcome handle(const Error& error);
  Outcome inputFileHandler(const Error& error);
  Outcome iniFileHandler(const Error& error);
  [[noreturn]] void fatalPath(const Error& error);

  Console& console_;
  std::string& inputFileName_;
  std::string& iniFileName_;
  Handler active_ = Handler::kInputFile;
  bool handling_ = false;
};

}  // namespace quorvant
