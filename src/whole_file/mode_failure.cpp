#include "whole_file/mode_failure.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "whole_file/diagnostics.h"

namespace quorvant {

namespace {

// The errno that stands for an error raised without one.
int errnoOf(int number) {
  switch (number) {
    case kBadFileNameOrNumber:  // an empty name
    case kFileNotFound:
    case kPathNotFound:
      return ENOENT;
    case kBadFileName:
      return EINVAL;
    case kDiskFull:
      return ENOSPC;
    case kDeviceIoError:
      return EIO;
    default:
      return 0;
  }
}

}  // namespace

void failUsage(std::string message) { throw ModeFailure{FailureKind::kUsage, std::move(message)}; }

void failFile(std::string message) { throw ModeFailure{FailureKind::kFile, std::move(message)}; }

void failOn(std::string_view shownName, const Error& error) {
  failFile(std::string(shownName) + ": " + systemWords(error));
}

std::string systemWords(const Error& error) {
  // Without an errno, a terminal refused as data is the one 70.
  if (error.systemError == 0 && error.number == kPermissionDenied) return "a terminal, not a data file";
  const int errnum = error.systemError != 0 ? error.systemError : errnoOf(error.number);
  if (errnum == 0) return std::string(errorMessage(error.number));
  return std::strerror(errnum);
}

int exitStatusOf(FailureKind) {
  // Both mean that the work could not be done; 1 is kept for problems found.
  return kStatusFailure;
}

int runMode(const std::function<int()>& mode) {
  try {
    return mode();
  } catch (const ModeFailure& failure) {
    writeDiagnostic(failure.message);
    if (failure.kind == FailureKind::kUsage) writeStandardError("Try 'quorvant --help'.\n");
    return exitStatusOf(failure.kind);
  } catch (const Error& error) {
    writeDiagnostic(systemWords(error));
  } catch (const std::bad_alloc&) {
    writeDiagnostic(std::strerror(ENOMEM));
  }
  return kStatusFailure;
}

}  // namespace quorvant
