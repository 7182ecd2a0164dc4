// System calls that a signal interrupts are made again. The program's signal
// handlers do not restart calls (a wait for a key must wake up), so any call
// can fail with EINTR without anything being wrong.
#pragma once

#include <cerrno>

namespace quorvant {

// Calls `call` until it returns something other than -1 with errno EINTR.
template <class Call>
auto retryInterrupted(Call call) {
  for (;;) {
    const auto result = call();
    if (!(result == -1 && errno == EINTR)) return result;
  }
}

}  // namespace quorvant
