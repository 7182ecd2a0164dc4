/* Preloaded (LD_PRELOAD) into QUORVANT by the benchmarks, in both arms of the
 * comparison of a piped session with and without its two fsync calls, so
 * that the two differ in nothing but the calls' work:
 *
 *   FSYNC_SHIM_SKIP set   fsync and fdatasync return 0 at once;
 *   otherwise             they make the system call as the C library does;
 *   FSYNC_SHIM_LOG=FILE   each call also appends its name to FILE, so that
 *                         the benchmark can see the calls were taken here
 *                         (set only in a check run, never in a timed one).
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

static void note(const char* name) {
  const char* log = getenv("FSYNC_SHIM_LOG");
  if (log == NULL) return;
  int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ssize_t written = write(fd, name, strlen(name));
  (void)written;
  close(fd);
}

int fsync(int fd) {
  note("fsync\n");
  if (getenv("FSYNC_SHIM_SKIP") != NULL) return 0;
  return (int)syscall(SYS_fsync, fd);
}

int fdatasync(int fd) {
  note("fdatasync\n");
  if (getenv("FSYNC_SHIM_SKIP") != NULL) return 0;
  return (int)syscall(SYS_fdatasync, fd);
}
