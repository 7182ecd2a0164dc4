// A whole write, and the failure it reports instead of keeping quiet.
#include "core/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace quorvant {
namespace {

TEST(WriteAllTest, WritesEveryByteOrReportsTheFailure) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string text = "line one\r\nline two\n";
  EXPECT_EQ(writeAll(ends[1], text), 0);
  ::close(ends[1]);
  std::string received(64, '\0');
  received.resize(static_cast<std::size_t>(::read(ends[0], received.data(), received.size())));
  ::close(ends[0]);
  EXPECT_EQ(received, text);

  const int readOnly = ::open("/dev/null", O_RDONLY);
  EXPECT_EQ(writeAll(readOnly, "x"), EBADF);
  ::close(readOnly);
}

}  // namespace
}  // namespace quorvant
