// Where the sample's bytes come from: a file, or bytes in memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvant {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to `size` bytes of `buffer` and returns how many; 0 only at the
  // end of the data. A failure raises its error number.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// Bytes held in memory, handed out at most `chunk` at a time, the way a pipe
// or a terminal hands out its data in pieces.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes, std::size_t chunk = 4096);

  std::size_t read(char* buffer, std::size_t size) override;
  // How many bytes have been handed out so far.
  std::size_t taken() const { return position_; }

 private:
  std::string bytes_;
  std::size_t chunk_;
  std::size_t position_ = 0;
};

}  // namespace quorvant
