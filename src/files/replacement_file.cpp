#include "files/replacement_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "core/error.h"
#include "files/file_errors.h"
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

// Follows symbolic links to the path they end at, which may not exist yet.
// Nothing when the links go round in a loop.
std::optional<std::string> resolveLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof buffer) return path;
    const std::string target(buffer, static_cast<std::size_t>(length));
    path = target.front() == '/' ? target : folderPrefix(path) + target;
  }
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
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  const int result = ::fsync(fd);
  const int errnum = errno;
  ::close(fd);
  // Some file systems cannot sync a folder at all.
  if (result != 0 && errnum != EINVAL) raiseError(transferErrorNumber(errnum));
}

}  // namespace

void ReplacementFile::create(const std::string& name) {
  discard();
  checkFileName(name);
  const auto resolved = resolveLinks(name);
  if (!resolved) failCreate(name, ELOOP);
  target_ = *resolved;

  struct stat info {};
  if (::lstat(target_.c_str(), &info) != 0) {
    if (errno != ENOENT) failCreate(name, errno);
    createTemporary(name, 0666 & ~currentUmask(), nullptr);
    return;
  }
  if (S_ISDIR(info.st_mode)) raiseError(kPathFileAccessError);
  if (!S_ISREG(info.st_mode)) {
    openDirectly(name);
    return;
  }
  // Replacing is refused where writing over the file would be.
  if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) failCreate(name, errno);
  createTemporary(name, info.st_mode & 0777, &info);
}

void ReplacementFile::createTemporary(const std::string& name, unsigned mode, const struct stat* old) {
  const std::string prefix = folderPrefix(target_);
  const std::string base = target_.substr(prefix.size(), kMaxBaseInTemporaryName);
  fd_ = createRegisteredTempFile(prefix + "." + base + ".quorvant-XXXXXX");
  if (fd_ < 0) failCreate(name, errno);
  temporary_ = registeredTempFile();
  if (old != nullptr && ::fchown(fd_, old->st_uid, old->st_gid) != 0) {
    // Only the owner's own files can be given to someone else; the new file
    // then belongs to whoever wrote it, like any new file.
  }
  if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0) failCreate(name, errno);
}

void ReplacementFile::openDirectly(const std::string& name) {
  fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) failCreate(name, errno);
}

void ReplacementFile::write(std::string_view bytes) {
  if (fd_ < 0) raiseError(kBadFileNameOrNumber);  // nothing open on the channel
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      failTransfer(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void ReplacementFile::commit() {
  if (temporary_.empty()) {
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) failTransfer(errno);
    return;
  }
  if (::fsync(fd_) != 0) failTransfer(errno);
  if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) failTransfer(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) failTransfer(errno);
  forgetRegisteredTempFile();
  temporary_.clear();
  syncFolder(folderPrefix(target_));
}

void ReplacementFile::discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temporary_.empty()) {
    removeRegisteredTempFile();
    temporary_.clear();
  }
}

void ReplacementFile::failCreate(const std::string& name, int errnum) {
  discard();
  const int number = openErrorNumber(name, errnum);
  // Creating a file never finds it missing; only its folder can be.
  raiseError(number == kFileNotFound ? kPathNotFound : number);
}

void ReplacementFile::failTransfer(int errnum) {
  discard();
  raiseError(transferErrorNumber(errnum));
}

}  // namespace quorvant
