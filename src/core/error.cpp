/*
 * Throws an error number together with the place that raised it, and turns error numbers back into
 * text. The place is packed into two 16-bit values: a hash of the source file's base name, and the
 * line. Because it uses only the base name, it prints the same whichever directory the build ran
 * in.
 */
#include "core/error.h"

#include <array>
#include <cstdio>
#include <utility>

namespace quorvant {

namespace {

std::string_view baseName(std::string_view path) {
  // Only '/' counts as a separator; a path without one is its own base name.
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// FNV-1a folded to 16 bits: a short, stable code for a file name.
std::uint16_t moduleCode(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const unsigned char c : name) {
    hash = (hash ^ c) * 16777619u;
  }
  // XORing the two halves lets every bit of the 32-bit hash affect the 16-bit code.
  return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFFu));
}

constexpr std::array<std::pair<int, std::string_view>, 19> kMessages{{
    {kIllegalFunctionCall, "Illegal function call"},
    {kOverflow, "Overflow"},
    {kOutOfStringSpace, "Out of string space"},
    {kDeviceTimeout, "Device timeout"},
    {kDeviceFault, "Device fault"},
    {kOutOfPaper, "Out of paper"},
    {kBadFileNameOrNumber, "Bad file name or number"},
    {kFileNotFound, "File not found"},
    {kDeviceIoError, "Device I/O error"},
    {kDiskFull, "Disk full"},
    {kInputPastEndOfFile, "Input past end of file"},
    {kBadFileName, "Bad file name"},
    {kTooManyFiles, "Too many files"},
    {kDeviceUnavailable, "Device unavailable"},
    {kPermissionDenied, "Permission denied"},
    {kDiskNotReady, "Disk not ready"},
    {kDiskMediaError, "Disk-media error"},
    {kPathFileAccessError, "Path/File access error"},
    {kPathNotFound, "Path not found"},
}};

}  // namespace

ErrorPlace ErrorPlace::of(const SourcePlace& where) {
  // The line is cast to 16 bits, so a line past 65535 keeps only its low 16 bits.
  return ErrorPlace{moduleCode(baseName(where.file)), static_cast<std::uint16_t>(where.line)};
}

std::string ErrorPlace::text() const {
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "%04X:%04X", static_cast<unsigned>(module),
                static_cast<unsigned>(line));
  return buffer;
}

void raiseError(int number, SourcePlace where) { throw Error{number, ErrorPlace::of(where)}; }

void raiseSystemError(int number, int errnum, SourcePlace where) {
  throw Error{number, ErrorPlace::of(where), errnum};
}

std::string_view errorMessage(int number) {
  // A linear search of the fixed table; a number missing from it falls through to the generic
  // text.
  for (const auto& [known, message] : kMessages) {
    if (known == number) {
      return message;
    }
  }
  return "Unprintable error";
}

}  // namespace quorvant
