// Numbered errors: the one way every operation of the program fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvant {

// The place in the source where something happened. (The compiler builtins
// rather than std::source_location, which not every supported compiler has.)
struct SourcePlace {
  const char* file;
  unsigned line;

  static constexpr SourcePlace current(const char* file = __builtin_FILE(),
                                       unsigned line = __builtin_LINE()) {
    return SourcePlace{file, line};
  }
};

enum ErrorNumber : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kDivisionByZero = 11,
  kOutOfStringSpace = 14,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEndOfFile = 62,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// Where an error was raised: a code for the source file and the line in it.
// Built from the file's base name, so it is the same in every build.
struct ErrorPlace {
  std::uint16_t module = 0;
  std::uint16_t line = 0;

  static ErrorPlace of(const SourcePlace& where);
  // Two groups of four upper-case hexadecimal digits joined by ":".
  std::string text() const;
};

struct Error {
  int number;
  ErrorPlace place;
  int systemError = 0;  // the errno behind it, where the system gave one
};

// Raises error `number` at the caller's place.
[[noreturn]] void raiseError(int number, SourcePlace where = SourcePlace::current());

// Raises error `number` for the system's failure `errnum`, kept with it for
// messages in the system's own words.
[[noreturn]] void raiseSystemError(int number, int errnum, SourcePlace where = SourcePlace::current());

// The fixed message of an error number; "Unprintable error" for a number without one.
std::string_view errorMessage(int number);

}  // namespace quorvant
