#include "terminal/key_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "terminal/exit_handlers.h"

namespace quorvant {

bool KeyInput::ready(int fd) {
  pollfd entry{fd, POLLIN, 0};
  return poll(&entry, 1, 0) > 0;
}

bool KeyInput::readOnce(KeyQueue& keys) {
  unsigned char buffer[4096];
  const ssize_t count = read(fd_, buffer, sizeof buffer);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (count <= 0) {
    atEnd_ = true;  // end of the input, or a terminal that went away
    return false;
  }
  const auto now = KeyDecoder::Clock::now();
  for (ssize_t i = 0; i < count; ++i) decoder_.feed(buffer[i], now, keys);
  return true;
}

void KeyInput::collect(KeyQueue& keys) {
  while (!atEnd_ && ready(fd_) && readOnce(keys)) {
  }
  decoder_.expire(KeyDecoder::Clock::now(), keys);
  if (atEnd_) decoder_.flush(keys);
}

void KeyInput::wait(int alsoFd) {
  int timeout = -1;
  if (const auto left = decoder_.timeLeft(KeyDecoder::Clock::now())) {
    timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*left).count());
  } else if (atEnd_ && alsoFd < 0) {
    return;
  }
  pollfd entries[3] = {{atEnd_ ? -1 : fd_, POLLIN, 0}, {signalWakeFd(), POLLIN, 0}, {alsoFd, POLLIN, 0}};
  poll(entries, 3, timeout);
}

void KeyInput::sleep(int milliseconds) {
  pollfd entry{signalWakeFd(), POLLIN, 0};
  poll(&entry, 1, milliseconds);
}

}  // namespace quorvant
