#include "terminal/key_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "terminal/exit_handlers.h"

namespace quorvant {

namespace {

constexpr char kBreakKey = 3;  // Ctrl+C

}  // namespace

KeyInput::KeyInput(int fd, KeyDecoder::Options options, bool noticesBreakKey)
    : fd_(fd), decoder_(options), noticesBreakKey_(noticesBreakKey), script_(isatty(fd) == 0) {}

// A script's keys are all kept: it is read no faster than they are taken.
void KeyInput::queueKey(Key key, KeyQueue& keys) const {
  if (script_ || keys.size() < kTypedAheadLimit) {
    keys.push_back(std::move(key));
  } else if (keys.size() == kTypedAheadLimit) {
    keys.emplace_back(kRefusedKey);
  }
}

// A script is read on when the keys have run out, and to finish a sequence
// or a character that the end of a block cut in two, so that where blocks
// end never changes what the keys are (the escape delay would otherwise
// part them). The bound keeps a script of such cuts from piling keys up.
bool KeyInput::wantsInput(const KeyQueue& keys) const {
  if (!script_) return true;
  return keys.empty() || (decoder_.pending() && keys.size() < kTypedAheadLimit);
}

bool KeyInput::ready(int fd) {
  pollfd entry{fd, POLLIN, 0};
  return poll(&entry, 1, 0) > 0;
}

void KeyInput::hand(KeyQueue& fresh, KeyQueue& keys) {
  for (Key& key : fresh) {
    typed_ = true;
    if (noticesBreakKey_ && key.size() == 1 && key[0] == kBreakKey) {
      breakNoted_ = true;
    } else {
      queueKey(std::move(key), keys);
    }
  }
  fresh.clear();
  if (decoder_.takeRefusals() > 0) {
    typed_ = true;
    queueKey(Key(kRefusedKey), keys);
  }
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
  KeyQueue fresh;
  for (ssize_t i = 0; i < count; ++i) decoder_.feed(buffer[i], now, fresh);
  hand(fresh, keys);
  return true;
}

bool KeyInput::collect(KeyQueue& keys) {
  typed_ = false;
  // After a break the rest can wait: the display acts on the break first.
  while (!atEnd_ && !breakNoted_ && wantsInput(keys) && ready(fd_) && readOnce(keys)) {
  }
  KeyQueue fresh;
  decoder_.expire(KeyDecoder::Clock::now(), fresh);
  if (atEnd_) decoder_.flush(fresh);
  hand(fresh, keys);
  wantedInput_ = wantsInput(keys);
  return typed_;
}

bool KeyInput::takeBreak() {
  const bool noted = breakNoted_;
  breakNoted_ = false;
  return noted;
}

void KeyInput::wait(int alsoFd) {
  // Input a script does not need yet is always ready: watching it would
  // never let the wait block.
  const bool watchesInput = !atEnd_ && wantedInput_;
  int timeout = -1;
  if (const auto left = decoder_.timeLeft(KeyDecoder::Clock::now())) {
    timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*left).count());
  } else if (!watchesInput && alsoFd < 0) {
    return;
  }
  pollfd entries[3] = {
      {watchesInput ? fd_ : -1, POLLIN, 0}, {signalWakeFd(), POLLIN, 0}, {alsoFd, POLLIN, 0}};
  poll(entries, 3, timeout);
}

void KeyInput::sleep(int milliseconds) {
  pollfd entry{signalWakeFd(), POLLIN, 0};
  poll(&entry, 1, milliseconds);
}

}  // namespace quorvant
