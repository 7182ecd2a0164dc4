// Keys typed on a terminal and keys read from a script: the bound on keys
// waiting, refused characters and the break key.
#include "terminal/key_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>

#include "test_support.h"

namespace quorvant {
namespace {

// A pipe holding `bytes` whose writer has gone.
class PipeInput {
 public:
  explicit PipeInput(const std::string& bytes) {
    if (pipe(fds_) != 0) throw std::runtime_error("pipe");
    if (write(fds_[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("write");
    }
    close(fds_[1]);
  }
  ~PipeInput() { close(fds_[0]); }
  int fd() const { return fds_[0]; }

 private:
  int fds_[2] = {-1, -1};
};

// A terminal in raw mode: what is typed on `type` arrives at fd().
class TerminalInput {
 public:
  TerminalInput() {
    termios modes{};
    cfmakeraw(&modes);
    if (openpty(&master_, &slave_, nullptr, &modes, nullptr) != 0) throw std::runtime_error("openpty");
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~TerminalInput() {
    close(slave_);
    close(master_);
  }
  int fd() const { return slave_; }

  // Types `bytes` while `keys` collects them, as a paste arrives, until
  // nothing more comes.
  void type(const std::string& bytes, KeyInput& keys, KeyQueue& queue) const {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t count = write(master_, bytes.data() + sent, bytes.size() - sent);
      if (count > 0) sent += static_cast<std::size_t>(count);
      keys.collect(queue);
    }
    pollfd entry{slave_, POLLIN, 0};
    while (poll(&entry, 1, 200) > 0) keys.collect(queue);
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

const Key kRefused(kRefusedKey);

TEST(KeyInput, TypedKeysPastTheLimitAreDroppedAsOneRefusedKeyAndCtrlCIsStillNoticed) {
  const TerminalInput terminal;
  KeyInput keys(terminal.fd(), {}, true);
  KeyQueue queue;
  terminal.type(std::string(10000, 'a') + "\x03" + "b", keys, queue);
  ASSERT_EQ(queue.size(), kTypedAheadLimit + 1);
  EXPECT_EQ(queue.front(), "a");
  EXPECT_EQ(queue[kTypedAheadLimit - 1], "a");
  EXPECT_EQ(queue.back(), kRefused);
  EXPECT_TRUE(keys.takeBreak());
  EXPECT_FALSE(keys.takeBreak());
}

TEST(KeyInput, TheLimitCountsTheKeysAlreadyWaiting) {
  const TerminalInput terminal;
  KeyInput keys(terminal.fd(), {});
  KeyQueue queue(kTypedAheadLimit - 1, "w");
  terminal.type("xyz", keys, queue);
  ASSERT_EQ(queue.size(), kTypedAheadLimit + 1);
  EXPECT_EQ(queue[kTypedAheadLimit - 1], "x");
  EXPECT_EQ(queue.back(), kRefused);
  // Once the console has taken keys, new ones fit again.
  queue.resize(10);
  terminal.type("q", keys, queue);
  EXPECT_EQ(queue.back(), "q");
}

// Takes every key of a script the way the console does, one at a time,
// collecting whenever it may; notes the most keys that ever waited.
struct ScriptRun {
  std::string keys;
  std::size_t mostWaiting = 0;
};

ScriptRun runScript(KeyInput& input) {
  ScriptRun run;
  KeyQueue queue;
  for (;;) {
    input.collect(queue);
    run.mostWaiting = std::max(run.mostWaiting, queue.size());
    if (queue.empty()) {
      if (input.atEnd()) return run;
      input.wait();
      continue;
    }
    run.keys += queue.front();
    queue.pop_front();
  }
}

TEST(KeyInput, AScriptOfAnyLengthIsReadAsItsKeysAreTakenAndNoneIsDropped) {
  std::string script;
  for (int i = 0; i < 5000; ++i) script += "\r" + std::to_string(i % 10);
  script += "abn\r";
  const PipeInput pipe(script);
  const std::string path = test::makeTempDir("key-input") + "/keys.txt";
  test::writeFileBytes(path, script);
  const int file = open(path.c_str(), O_RDONLY);
  ASSERT_GE(file, 0);
  for (const int fd : {pipe.fd(), file}) {
    KeyInput input(fd, {.utf8 = true, .streamLineEnds = true});
    const ScriptRun run = runScript(input);
    EXPECT_EQ(run.keys, script);
    // One block's keys at a time, never the whole script.
    EXPECT_LE(run.mostWaiting, kTypedAheadLimit);
  }
  close(file);
}

TEST(KeyInput, AScriptIsNotReadAheadWhileKeysWait) {
  const PipeInput input(std::string(3 * kTypedAheadLimit, 'k'));
  KeyInput keys(input.fd(), {});
  KeyQueue queue;
  keys.collect(queue);
  const std::size_t firstBlock = queue.size();
  EXPECT_GT(firstBlock, 0U);
  EXPECT_LE(firstBlock, kTypedAheadLimit);
  queue.pop_front();
  keys.collect(queue);
  EXPECT_EQ(queue.size(), firstBlock - 1);
  EXPECT_FALSE(keys.atEnd());
}

TEST(KeyInput, ASequenceThatABlockEndCutsStaysOneKey) {
  // The Esc is the last byte of the first block; the rest of the Up key
  // comes with the next, read long after the escape delay would be over.
  const std::string script = std::string(kTypedAheadLimit - 1, 'a') + "\x1b[A" + "b";
  const PipeInput input(script);
  KeyInput keys(input.fd(), {});
  KeyQueue queue;
  keys.collect(queue);
  std::this_thread::sleep_for(2 * KeyDecoder::kEscapeDelay);
  keys.collect(queue);
  ASSERT_EQ(queue.size(), kTypedAheadLimit + 1);
  EXPECT_EQ(queue[kTypedAheadLimit - 1], std::string("\0H", 2));
  EXPECT_EQ(queue.back(), "b");
}

TEST(KeyInput, RefusedCharactersBecomeARefusedKeyAndCtrlCIsAKeyUnlessNoticed) {
  const PipeInput input("\xe2\x82\xac\x03\xc3\xa9");  // euro sign, Ctrl+C, é
  KeyInput keys(input.fd(), {});
  KeyQueue queue;
  keys.collect(queue);
  EXPECT_EQ(queue, (KeyQueue{"\x03", "\x82", kRefused}));
  EXPECT_FALSE(keys.takeBreak());
  // A script's end is found when its keys are used up and more are wanted.
  EXPECT_FALSE(keys.atEnd());
  queue.clear();
  keys.collect(queue);
  EXPECT_TRUE(queue.empty());
  EXPECT_TRUE(keys.atEnd());
}

}  // namespace
}  // namespace quorvant
