#include "files/temp_file_registry.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvant {

namespace {

// Plain static storage: a signal handler may read it at any moment.
char tempPath[PATH_MAX];
volatile sig_atomic_t tempRecorded = 0;

// Holds every signal back for its lifetime, so that a handler never sees a
// file that exists but is not recorded yet.
class SignalHold {
 public:
  SignalHold() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalHold() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

int createRegisteredTempFile(std::string_view pathTemplate) {
  if (pathTemplate.size() >= sizeof tempPath) {
    errno = ENAMETOOLONG;
    return -1;
  }
  int fd = -1;
  int savedErrno = 0;
  {
    SignalHold hold;
    removeRegisteredTempFile();
    std::memcpy(tempPath, pathTemplate.data(), pathTemplate.size());
    tempPath[pathTemplate.size()] = '\0';
    fd = mkostemp(tempPath, O_CLOEXEC);
    savedErrno = errno;
    tempRecorded = fd >= 0 ? 1 : 0;
  }
  errno = savedErrno;
  return fd;
}

const char* registeredTempFile() { return tempRecorded ? tempPath : ""; }

void forgetRegisteredTempFile() { tempRecorded = 0; }

void removeRegisteredTempFile() {
  if (tempRecorded) {
    const int savedErrno = errno;  // a signal handler must not disturb it
    unlink(tempPath);
    tempRecorded = 0;
    errno = savedErrno;
  }
}

}  // namespace quorvant
