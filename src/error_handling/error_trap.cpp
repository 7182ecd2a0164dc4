#include "error_handling/error_trap.h"

#include <string>

#include "console/read_reply.h"
#include "core/pc_colour.h"
#include "core/program_end.h"
#include "files/file_names.h"

namespace quorvant {

namespace {

bool isBadName(int number) {
  return number == kBadFileNameOrNumber || number == kFileNotFound || number == kBadFileName;
}

// A file or device that cannot be read or written, or a folder: another name
// mends it.
bool isRefusal(int number) {
  return number == kPermissionDenied || number == kPathFileAccessError || number == kDeviceUnavailable ||
         number == kDeviceIoError;
}

// The error's own message: "Permission denied; try again."
std::string tryAgain(int number) { return std::string(errorMessage(number)) + "; try again."; }

}  // namespace

void ErrorTrap::fail(const Error& error) {
  if (handling_) {
    throw FatalEnd{error};
  }
  // A handler that would retry or continue an operation no guard ran: there
  // is nothing to carry out again, so the error ends the program.
  static_cast<void>(handle(error));
  fatalPath(error);
}

ErrorTrap::Outcome ErrorTrap::handle(const Error& error) {
  handling_ = true;
  const Outcome outcome = active_ == Handler::kInputFile ? inputFileHandler(error) : iniFileHandler(error);
  handling_ = false;
  return outcome;
}

ErrorTrap::Outcome ErrorTrap::inputFileHandler(const Error& error) {
  if (isBadName(error.number)) {
    console_.writeLine("File not found (or bad file name); try again.");
  } else if (error.number == kPathNotFound) {
    console_.writeLine("Path not found; try again.");
  } else if (isRefusal(error.number)) {
    console_.writeLine(tryAgain(error.number));
  } else {
    fatalPath(error);
  }
  return fileNameFromTyped(readText(console_, "Name of Input File:  "));
}

ErrorTrap::Outcome ErrorTrap::iniFileHandler(const Error& error) {
  if (error.number == kFileNotFound) {
    return std::nullopt;
  }
  if (error.number == kBadFileNameOrNumber || error.number == kBadFileName) {
    console_.writeLine("File not found (or bad file name); try again.");
  } else if (error.number == kPathNotFound) {
    console_.writeLine("Path not found; try again.");
  } else if (isRefusal(error.number) || error.number == kDiskFull) {
    console_.writeLine(tryAgain(error.number));
  } else {
    fatalPath(error);
  }
  // An empty name would make the hidden file ".ini": it is asked for again.
  std::string name;
  while (name.empty()) name = readText(console_, "Name of .ini File:  ");
  return fileNameFromTyped(name) + ".ini";
}

void ErrorTrap::fatalPath(const Error& error) {
  console_.setColour(pc_colour::kText);
  console_.writeText("Unrecoverable error--");
  console_.writeIntegerLine(Int16(error.number));
  handling_ = false;
  throw FatalEnd{error};
}

}  // namespace quorvant
