// The sample file, open for reading.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "sample/byte_source.h"

namespace quorvant {

class SampleFile : public ByteSource {
 public:
  // Opens `name` for reading. Raises 52 or 68 for a name that is refused
  // before any open, the open's own error number when it fails, 75 for a
  // directory and 70 for a terminal. Never waits for a pipe's writer.
  static SampleFile open(const std::string& name);
  // Standard input, with the same refusals.
  static SampleFile standardInput();

  SampleFile(SampleFile&& other) noexcept;
  SampleFile& operator=(SampleFile&&) = delete;
  ~SampleFile() override;

  // A character device or a pipe, where the character 26 does not end the data.
  bool isDevice() const { return isDevice_; }

  // A regular file, whose reads never wait for a writer.
  bool isRegularFile() const { return start_ >= 0; }

  // How a read waits for a device's data: given the descriptor, returns once
  // it has data or has ended. Without one, the read simply blocks.
  void setDataWait(std::function<void(int)> wait) { dataWait_ = std::move(wait); }

  // Back to where the file stood when it was opened, for a second reading:
  // false where that cannot be (a pipe, a device).
  bool rewind();

  // Reads one block; raises the error number of a failed read.
  std::size_t read(char* buffer, std::size_t size) override;

 private:
  explicit SampleFile(int descriptor) : descriptor_(descriptor) {}
  static SampleFile opened(int descriptor);
  void waitForData();

  int descriptor_ = -1;
  bool isDevice_ = false;
  off_t start_ = -1;  // a regular file's offset at the open
  std::function<void(int)> dataWait_;
};

}  // namespace quorvant
