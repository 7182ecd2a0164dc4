// System calls that a signal interrupts are made again; other failures are not.
#include "files/retry_interrupted.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

namespace quorvant {
namespace {

void ignore(int) {}

// A read that blocks until a signal interrupts it; only then does its byte
// arrive, so without a second call the read would fail.
TEST(RetryInterrupted, AReadInterruptedByASignalIsMadeAgain) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  struct sigaction action {};
  action.sa_handler = ignore;  // no SA_RESTART, as in the program
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGALRM, &action, &previous), 0);
  itimerval ticks{};
  ticks.it_value.tv_usec = 20'000;
  ticks.it_interval.tv_usec = 20'000;
  ASSERT_EQ(::setitimer(ITIMER_REAL, &ticks, nullptr), 0);

  char byte = 0;
  int interruptions = 0;
  const ssize_t count = retryInterrupted([&] {
    const ssize_t result = ::read(ends[0], &byte, 1);
    if (result == -1 && errno == EINTR && ++interruptions == 1) {
      const char sent = 'k';
      [[maybe_unused]] const ssize_t written = ::write(ends[1], &sent, 1);
      errno = EINTR;
    }
    return result;
  });
  const itimerval stop{};
  ::setitimer(ITIMER_REAL, &stop, nullptr);
  ::sigaction(SIGALRM, &previous, nullptr);
  ::close(ends[0]);
  ::close(ends[1]);

  EXPECT_EQ(count, 1);
  EXPECT_EQ(byte, 'k');
  EXPECT_GE(interruptions, 1);
}

TEST(RetryInterrupted, OtherFailuresAreReturnedAtOnce) {
  int calls = 0;
  const int result = retryInterrupted([&] {
    ++calls;
    return ::close(-1);
  });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace quorvant
