// Keys read from a pipe: the bound on keys waiting, refused characters and
// the break key.
#include "terminal/key_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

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

const Key kRefused(kRefusedKey);

TEST(KeyInput, KeysPastTheLimitAreDroppedAsOneRefusedKeyAndCtrlCIsStillNoticed) {
  const PipeInput input(std::string(10000, 'a') + "\x03" + "b");
  KeyInput keys(input.fd(), {}, true);
  KeyQueue queue;
  EXPECT_TRUE(keys.collect(queue));
  ASSERT_EQ(queue.size(), kTypedAheadLimit + 1);
  EXPECT_EQ(queue.front(), "a");
  EXPECT_EQ(queue[kTypedAheadLimit - 1], "a");
  EXPECT_EQ(queue.back(), kRefused);
  EXPECT_TRUE(keys.takeBreak());
  EXPECT_FALSE(keys.takeBreak());
}

TEST(KeyInput, TheLimitCountsTheKeysAlreadyWaiting) {
  const PipeInput input("xyz");
  KeyInput keys(input.fd(), {});
  KeyQueue queue(kTypedAheadLimit - 1, "w");
  keys.collect(queue);
  ASSERT_EQ(queue.size(), kTypedAheadLimit + 1);
  EXPECT_EQ(queue[kTypedAheadLimit - 1], "x");
  EXPECT_EQ(queue.back(), kRefused);
  // Once the console has taken keys, new ones fit again.
  queue.resize(10);
  const PipeInput more("q");
  KeyInput moreKeys(more.fd(), {});
  moreKeys.collect(queue);
  EXPECT_EQ(queue.back(), "q");
}

TEST(KeyInput, RefusedCharactersBecomeARefusedKeyAndCtrlCIsAKeyUnlessNoticed) {
  const PipeInput input("\xe2\x82\xac\x03\xc3\xa9");  // euro sign, Ctrl+C, é
  KeyInput keys(input.fd(), {});
  KeyQueue queue;
  keys.collect(queue);
  EXPECT_EQ(queue, (KeyQueue{"\x03", "\x82", kRefused}));
  EXPECT_FALSE(keys.takeBreak());
  EXPECT_TRUE(keys.atEnd());
}

}  // namespace
}  // namespace quorvant
