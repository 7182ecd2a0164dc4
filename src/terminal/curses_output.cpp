#include "terminal/curses_output.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "core/write_all.h"

namespace quorvant {

namespace {

constexpr rlim_t kRoomNeeded = 1 << 20;

}  // namespace

CursesOutput::CursesOutput() {
  const int copy = ::dup(STDOUT_FILENO);
  stream_ = copy >= 0 ? ::fdopen(copy, "w") : nullptr;
  if (stream_ == nullptr) {
    if (copy >= 0) ::close(copy);
    stream_ = stdout;
    return;
  }
  std::setvbuf(stream_, nullptr, _IONBF, 0);  // whatever curses writes reaches the descriptor at once
}

bool CursesOutput::prepareFilter(OutputFilter::Options options) {
  if (stream_ == stdout || filter_) return filter_.has_value();
  // The in-memory file counts against the limit on the size of files: under
  // a small one (an update is a few KiB), curses writes to the terminal.
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur < kRoomNeeded) {
    return false;
  }
  memoryFile_ = ::memfd_create("quorvant-curses", MFD_CLOEXEC);
  if (memoryFile_ >= 0) filter_.emplace(options);
  return filter_.has_value();
}

CursesOutput::~CursesOutput() {
  if (stream_ != stdout) std::fclose(stream_);
  if (memoryFile_ >= 0) ::close(memoryFile_);
}

void CursesOutput::capture() {
  if (!filter_ || captured_) return;
  captured_ = ::dup2(memoryFile_, ::fileno(stream_)) >= 0;
}

void CursesOutput::send() {
  if (!captured_) return;
  const int fd = ::fileno(stream_);
  const off_t size = ::lseek(fd, 0, SEEK_CUR);
  if (size <= 0) return;
  std::string written(static_cast<std::size_t>(size), '\0');
  const ssize_t count = ::pread(fd, written.data(), written.size(), 0);
  if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return;
  if (count > 0) {
    written.resize(static_cast<std::size_t>(count));
    writeAll(STDOUT_FILENO, filter_->filter(written));
  }
}

void CursesOutput::settle() {
  send();
  if (captured_) writeAll(STDOUT_FILENO, filter_->settle());
}

}  // namespace quorvant
