/*
 * Writes new content over an existing file by way of a spool file. openSpoolFile makes an unnamed
 * file, which the caller fills. overwriteFromSpool then checks the size limit, reserves room,
 * copies the spool over the target and truncates the target. Failures come back as errno values.
 */
#include "files/in_place_write.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "files/retry_interrupted.h"

namespace quorvant {

namespace {

constexpr std::size_t kCopyBlock = 64 * 1024;

std::string spoolFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && folder[0] == '/' ? folder : "/tmp";
}

// A file system without unnamed files gets a named one, removed at once.
int openNamedAndRemove(const std::string& folder) {
  std::string path = folder + "/.quorvant-spool-XXXXXX";
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(path.c_str());
  return fd;
}

bool withinFileSizeLimit(off_t length) {
  rlimit limit{};
  // A limit that cannot be read, or none at all, lets the write go on; a 70000-byte spool against
  // a 65536-byte limit gets EFBIG before the target changes.
  return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
         static_cast<rlim_t>(length) <= limit.rlim_cur;
}

// Blocks for the whole new length, without changing the file's size, so that
// the copy cannot run out of room half-way. A file system that cannot
// reserve is written without the reservation.
int reserve(int target, off_t length) {
  if (length == 0) return 0;
  if (retryInterrupted([&] { return ::fallocate(target, FALLOC_FL_KEEP_SIZE, 0, length); }) == 0) return 0;
  return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

int copyAll(int spool, int target, off_t length) {
  std::string block(kCopyBlock, '\0');
  for (off_t offset = 0; offset < length;) {
    const ssize_t got = retryInterrupted([&] { return ::pread(spool, block.data(), block.size(), offset); });
    // A read of zero bytes short of the length means the spool shrank; it is reported as EIO.
    if (got <= 0) return got == 0 ? EIO : errno;
    // pwrite may write less than asked, so the rest of the block goes on at offset + done until
    // all of it lands.
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = retryInterrupted([&] {
        return ::pwrite(target, block.data() + done, static_cast<std::size_t>(got - done), offset + done);
      });
      if (put < 0) return errno;
      done += put;
    }
    offset += got;
  }
  return 0;
}

}  // namespace

int openSpoolFile() {
  const std::string folder = spoolFolder();
  const int fd =
      retryInterrupted([&] { return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); });
  // Only the errors that mean O_TMPFILE is unsupported fall back to a named file; EACCES and the
  // like are returned as they are.
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  return openNamedAndRemove(folder);
}

int overwriteFromSpool(int spool, int target) {
  struct stat info {};
  if (::fstat(spool, &info) != 0) return errno;
  const off_t length = info.st_size;
  if (!withinFileSizeLimit(length)) return EFBIG;
  if (const int failure = reserve(target, length)) return failure;
  if (const int failure = copyAll(spool, target, length)) return failure;
  // Truncating last cuts off any old tail: with 100 old bytes and 60 new, bytes 60 to 99 go.
  return retryInterrupted([&] { return ::ftruncate(target, length); }) == 0 ? 0 : errno;
}

}  // namespace quorvant
