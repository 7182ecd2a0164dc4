#include "sample/sample_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/error.h"
#include "files/file_errors.h"
#include "files/retry_interrupted.h"

namespace quorvant {

SampleFile SampleFile::open(const std::string& name) {
  checkFileName(name);
  // Without O_NONBLOCK the open of a pipe would wait for a writer forever.
  const int descriptor =
      retryInterrupted([&] { return ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); });
  if (descriptor < 0) {
    const int errnum = errno;
    raiseSystemError(openErrorNumber(name, errnum), errnum);
  }
  return opened(descriptor);
}

SampleFile SampleFile::standardInput() {
  // A copy of the descriptor, so that closing the file leaves standard
  // input open; it is read as it was handed over.
  const int descriptor = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  if (descriptor < 0) {
    const int errnum = errno;
    raiseSystemError(transferErrorNumber(errnum), errnum);
  }
  return opened(descriptor);
}

SampleFile SampleFile::opened(int descriptor) {
  SampleFile file(descriptor);
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) {
    const int errnum = errno;
    raiseSystemError(transferErrorNumber(errnum), errnum);
  }
  if (S_ISDIR(info.st_mode)) {
    raiseSystemError(kPathFileAccessError, EISDIR);
  }
  // A terminal is a keyboard: read as data, its keys (Ctrl+C, Esc) would
  // become record bytes. It is refused as a file that cannot be read.
  if (::isatty(descriptor)) {
    raiseError(kPermissionDenied);
  }
  file.isDevice_ = S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode);
  if (S_ISREG(info.st_mode)) file.start_ = ::lseek(descriptor, 0, SEEK_CUR);
  // A device or a pipe stays non-blocking: a read that finds no data yet
  // waits through the data wait, which still hears the keyboard and signals.
  // A pipe without a writer reads as ended either way.
  if (!file.isDevice_) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      const int errnum = errno;
      raiseSystemError(transferErrorNumber(errnum), errnum);
    }
  }
  return file;
}

SampleFile::SampleFile(SampleFile&& other) noexcept
    : descriptor_(other.descriptor_),
      isDevice_(other.isDevice_),
      start_(other.start_),
      dataWait_(std::move(other.dataWait_)) {
  other.descriptor_ = -1;
}

SampleFile::~SampleFile() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
  }
}

bool SampleFile::rewind() { return start_ >= 0 && ::lseek(descriptor_, start_, SEEK_SET) == start_; }

std::size_t SampleFile::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(descriptor_, buffer, size);
    if (count >= 0) {
      return static_cast<std::size_t>(count);
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      waitForData();
    } else if (errno != EINTR) {
      const int errnum = errno;
      raiseSystemError(transferErrorNumber(errnum), errnum);
    }
  }
}

void SampleFile::waitForData() {
  if (dataWait_) {
    dataWait_(descriptor_);
    return;
  }
  pollfd entry{descriptor_, POLLIN, 0};
  ::poll(&entry, 1, -1);
}

}  // namespace quorvant
