#include "files/replacement_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/error.h"
#include "core/write_all.h"
#include "files/file_errors.h"
#include "files/in_place_write.h"
#include "files/retry_interrupted.h"
#include "files/temp_file_registry.h"

namespace quorvant {

namespace {

constexpr int kMaxLinkHops = 40;
// Leaves room for the affixes of the temporary name within a name's limit.
constexpr std::size_t kMaxBaseInTemporaryName = 200;

// The folder part of a path up to and including its last slash; empty when
// the path names a file in the working folder.
std::string folderPrefix(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The rule the kernel applies to the links it follows itself: in a folder
// that everyone may write to and that keeps its files to their owners (/tmp,
// say), a link is followed only when it belongs to the one following it or
// to the folder's owner. Anyone could have planted it there.
bool mayFollow(const std::string& link, const struct stat& linkInfo) {
  const std::string prefix = folderPrefix(link);
  struct stat folder {};
  if (::stat(prefix.empty() ? "." : prefix.c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folder.st_uid;
}

// Follows symbolic links to the path they end at, which may not exist yet.
// Nothing, with errno set, when the links go round in a loop (ELOOP) or one
// of them may not be followed (EACCES).
std::optional<std::string> resolveLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    if (!mayFollow(path, info)) {
      errno = EACCES;
      return std::nullopt;
    }
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof buffer) return path;
    const std::string target(buffer, static_cast<std::size_t>(length));
    path = target.front() == '/' ? target : folderPrefix(path) + target;
  }
  errno = ELOOP;
  return std::nullopt;
}

mode_t currentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Makes the rename itself last. A folder that can be written but not read
// cannot be opened for this; the rename then stands as the system keeps it.
void syncFolder(const std::string& prefix) {
  const std::string folder = prefix.empty() ? "." : prefix;
  const int fd = retryInterrupted([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return;
  const int result = retryInterrupted([&] { return ::fsync(fd); });
  const int errnum = errno;
  ::close(fd);
  // Some file systems cannot sync a folder at all.
  if (result != 0 && errnum != EINVAL) raiseSystemError(transferErrorNumber(errnum), errnum);
}

// Renames `from` to `to` unless something stands at `to`: false with errno
// EEXIST then. Where the file system cannot rename that way, a hard link
// does the same; where it has no hard links either, the test and the rename
// are two steps.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
  if (retryInterrupted(
          [&] { return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE); }) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  if (retryInterrupted([&] { return ::link(from.c_str(), to.c_str()); }) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != ENOTSUP) return false;
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return retryInterrupted([&] { return ::rename(from.c_str(), to.c_str()); }) == 0;
}

}  // namespace

bool ReplacementFile::create(const std::string& name, Existing existing) {
  discard();
  checkFileName(name);
  const auto resolved = resolveLinks(name);
  if (!resolved) failCreate(name, errno);
  target_ = *resolved;
  existing_ = existing;

  struct stat info {};
  if (::lstat(target_.c_str(), &info) != 0) {
    if (errno != ENOENT) failCreate(name, errno);
    createTemporary(name, 0666 & ~currentUmask(), nullptr);
    return true;
  }
  if (S_ISDIR(info.st_mode)) raiseSystemError(kPathFileAccessError, EISDIR);
  if (existing == Existing::kKeep) return false;
  if (!S_ISREG(info.st_mode)) {
    openDirectly(name, S_ISFIFO(info.st_mode));
    return true;
  }
  // Replacing is refused where writing over the file would be.
  if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) failCreate(name, errno);
  if (info.st_nlink > 1) {
    openInPlace(name);  // a new file would leave the other names on the old content
    return true;
  }
  createTemporary(name, info.st_mode & 0777, &info);
  return true;
}

void ReplacementFile::createTemporary(const std::string& name, unsigned mode, const struct stat* old) {
  const std::string prefix = folderPrefix(target_);
  const std::string base = target_.substr(prefix.size(), kMaxBaseInTemporaryName);
  fd_ = createRegisteredTempFile(prefix + "." + base + ".quorvant-XXXXXX");
  if (fd_ < 0) {
    // A shared file in a folder that takes no new files: written in place.
    if (old != nullptr && (errno == EACCES || errno == EPERM)) {
      openInPlace(name);
      return;
    }
    failCreate(name, errno);
  }
  mode_ = Mode::kTemporary;
  temporary_ = registeredTempFile();
  if (old != nullptr && retryInterrupted([&] { return ::fchown(fd_, old->st_uid, old->st_gid); }) != 0) {
    // Only the owner's own files can be given to someone else, and only to
    // one of the owner's groups: a replacement would change hands.
    discard();
    openInPlace(name);
    return;
  }
  if (retryInterrupted([&] { return ::fchmod(fd_, static_cast<mode_t>(mode)); }) != 0)
    failCreate(name, errno);
}

// Without O_NONBLOCK the open of a FIFO would wait for a reader forever.
void ReplacementFile::openDirectly(const std::string& name, bool isFifo) {
  fd_ =
      retryInterrupted([&] { return ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); });
  if (fd_ < 0) {
    if (isFifo && errno == ENXIO) raiseSystemError(kPathFileAccessError, ENXIO);  // no reader
    failCreate(name, errno);
  }
  mode_ = Mode::kDirect;
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) failCreate(name, errno);
}

// The old content stays until commit, which writes the new one over it; the
// new one waits in a spool file meanwhile.
void ReplacementFile::openInPlace(const std::string& name) {
  fd_ = retryInterrupted([&] { return ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY); });
  if (fd_ < 0) failCreate(name, errno);
  mode_ = Mode::kInPlace;
  spool_ = openSpoolFile();
  if (spool_ < 0) failCreate(name, errno);
}

void ReplacementFile::write(std::string_view bytes) {
  if (fd_ < 0) raiseError(kBadFileNameOrNumber);  // nothing open on the channel
  const int fd = mode_ == Mode::kInPlace ? spool_ : fd_;
  if (const int writeError = writeAll(fd, bytes); writeError != 0) failTransfer(writeError);
}

bool ReplacementFile::commit() {
  if (fd_ < 0) raiseError(kBadFileNameOrNumber);
  if (mode_ == Mode::kInPlace) writeInPlace();
  if (mode_ != Mode::kDirect && retryInterrupted([&] { return ::fsync(fd_); }) != 0) failTransfer(errno);
  if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) failTransfer(errno);
  if (mode_ != Mode::kTemporary) return true;
  if (!placeTemporary()) return false;
  syncFolder(folderPrefix(target_));
  return true;
}

void ReplacementFile::writeInPlace() {
  if (const int failure = overwriteFromSpool(spool_, fd_)) failTransfer(failure);
  ::close(std::exchange(spool_, -1));
}

// Renames the temporary file to the target. Without an agreement to replace,
// a file that stands there now is kept: the temporary file goes and the
// answer is false.
bool ReplacementFile::placeTemporary() {
  if (existing_ == Existing::kReplace) {
    if (retryInterrupted([&] { return ::rename(temporary_.c_str(), target_.c_str()); }) != 0) {
      failTransfer(errno);
    }
  } else if (!renameWithoutReplacing(temporary_, target_)) {
    if (errno != EEXIST) failTransfer(errno);
    discard();
    return false;
  }
  forgetRegisteredTempFile();
  temporary_.clear();
  return true;
}

void ReplacementFile::discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (spool_ >= 0) ::close(std::exchange(spool_, -1));
  if (!temporary_.empty()) {
    removeRegisteredTempFile();
    temporary_.clear();
  }
}

void ReplacementFile::failCreate(const std::string& name, int errnum) {
  discard();
  const int number = openErrorNumber(name, errnum);
  // Creating a file never finds it missing; only its folder can be.
  raiseSystemError(number == kFileNotFound ? kPathNotFound : number, errnum);
}

void ReplacementFile::failTransfer(int errnum) {
  discard();
  raiseSystemError(transferErrorNumber(errnum), errnum);
}

}  // namespace quorvant
