/*
 * Turns file names and the system's errno values into the program's error numbers. checkFileName
 * raises before any open is tried: on an empty name, an embedded NUL, or a device word with a
 * colon. openErrorNumber maps an open's errno and looks at the folder to tell a missing file from
 * a missing folder; transferErrorNumber maps a read's or write's errno.
 */
#include "files/file_errors.h"

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <string>

#include "core/error.h"

namespace quorvant {

namespace {

constexpr std::array<std::string_view, 9> kDeviceWords{"KYBD", "SCRN", "CONS", "COM1", "COM2",
                                                       "LPT1", "LPT2", "LPT3", "PIPE"};

bool startsWithDeviceWord(std::string_view name) {
  for (const auto word : kDeviceWords) {
    // The word must be followed at once by ':', so "LPT1:" and "lpt1:x" match, since case is
    // folded, while "LPT1" and "LPT10:" do not.
    if (name.size() > word.size() && name[word.size()] == ':') {
      bool same = true;
      for (std::size_t i = 0; i < word.size(); ++i) {
        same = same && std::toupper(static_cast<unsigned char>(name[i])) == word[i];
      }
      if (same) return true;
    }
  }
  return false;
}

// A missing file is error 53 only when the folder it should be in exists.
bool folderExists(std::string_view name) {
  // A name without a slash lies in the working folder, which counts as existing; "/x" checks "/"
  // and "a/b/c" checks "a/b".
  const auto slash = name.find_last_of('/');
  if (slash == std::string_view::npos) {
    return true;
  }
  const std::string folder = slash == 0 ? "/" : std::string(name.substr(0, slash));
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void checkFileName(std::string_view name, SourcePlace where) {
  if (name.empty()) {
    raiseError(kBadFileNameOrNumber, where);
  }
  if (name.find('\0') != std::string_view::npos) {
    raiseError(kBadFileName, where);
  }
  if (startsWithDeviceWord(name)) {
    raiseError(kDeviceUnavailable, where);
  }
}

int openErrorNumber(std::string_view name, int errnum) {
  switch (errnum) {
    case ENOENT:
      // For "data/x", a missing "data" gives kPathNotFound and a missing x alone gives
      // kFileNotFound.
      return folderExists(name) ? kFileNotFound : kPathNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return kBadFileName;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
      return kPermissionDenied;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case EIO:
      return kDeviceIoError;
    case ENXIO:
    case ENODEV:
      return kDeviceUnavailable;
    default:
      return kPathFileAccessError;
  }
}

int transferErrorNumber(int errnum) {
  switch (errnum) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return kPermissionDenied;
    default:
      return kDeviceIoError;
  }
}

}  // namespace quorvant
