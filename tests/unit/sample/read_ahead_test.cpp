// Reading ahead on a thread of its own hands out the data in order, raises
// a failed read where it happened, and stops when dropped half-way.
#include "sample/read_ahead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/error.h"
#include "sample/byte_source.h"
#include "sample/record_source.h"
#include "test_support.h"

namespace quorvant {
namespace {

// Bytes, then a failed read.
class FailingSource : public ByteSource {
 public:
  FailingSource(std::string bytes, std::size_t chunk) : memory_(std::move(bytes), chunk) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t count = memory_.read(buffer, size);
    if (count == 0) raiseError(kDeviceIoError);
    return count;
  }

 private:
  MemorySource memory_;
};

std::string patterned(std::size_t size) {
  std::string bytes(size, ' ');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
  return bytes;
}

TEST(ReadAhead, HandsOutEveryByteInOrderInFullBlocks) {
  const std::string bytes = patterned(ReadAhead::kBlockSize * ReadAhead::kBlocks * 2 + 1234);
  MemorySource memory(bytes, 4000);
  ReadAhead ahead(memory);
  std::string seen;
  std::vector<std::size_t> sizes;
  for (std::string_view block; !(block = ahead.next()).empty();) {
    seen += block;
    sizes.push_back(block.size());
    // The system copies fastest into a block that starts on a page.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.data()) % kPageAlignment, 0u);
  }
  EXPECT_EQ(seen, bytes);
  ASSERT_EQ(sizes.size(), ReadAhead::kBlocks * 2 + 1);
  EXPECT_EQ(sizes.front(), ReadAhead::kBlockSize);
  EXPECT_EQ(sizes.back(), 1234u);
  EXPECT_TRUE(ahead.next().empty());  // and stays at the end
}

TEST(ReadAhead, AFailedReadIsRaisedAfterTheBytesBeforeIt) {
  const std::string bytes = patterned(ReadAhead::kBlockSize + 100);
  FailingSource failing(bytes, 4096);
  ReadAhead ahead(failing);
  std::string seen;
  const int error = test::errorOf([&] {
    for (;;) seen += ahead.next();
  });
  EXPECT_EQ(error, kDeviceIoError);
  EXPECT_EQ(seen, bytes);
}

TEST(ReadAhead, DroppedBeforeTheEndItStopsReading) {
  const std::string bytes = patterned(ReadAhead::kBlockSize * 40);
  MemorySource memory(bytes, 1 << 16);
  {
    ReadAhead ahead(memory);
    EXPECT_EQ(ahead.next().size(), ReadAhead::kBlockSize);
  }
  // The thread read no more than the blocks it had room for.
  EXPECT_LE(memory.taken(), ReadAhead::kBlockSize * (ReadAhead::kBlocks + 1));
}

TEST(ReadAhead, RecordsReadAheadAreTheRecordsReadOnDemand) {
  std::string bytes;
  for (int i = 0; i < 30000; ++i)
    bytes += std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n\r" : "\r");
  const auto lines = [&](RecordSource::Reading reading) {
    MemorySource memory(bytes, 3000);
    RecordSource source(memory, false, reading);
    std::vector<std::string> read;
    while (!source.atEnd()) read.push_back(source.readLine());
    return read;
  };
  const auto onDemand = lines(RecordSource::Reading::kOnDemand);
  EXPECT_GE(onDemand.size(), 20000u);
  EXPECT_EQ(lines(RecordSource::Reading::kAhead), onDemand);
}

}  // namespace
}  // namespace quorvant
