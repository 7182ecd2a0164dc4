// Reading a file ahead of its use, on a thread of its own: while the pass
// works through one block, the next ones are being read, so that the time
// the system takes to copy the file out overlaps the time spent on it.
// For regular files only: a read of one never waits for a writer, so the
// thread always comes to an end when it is asked to.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "core/page_aligned_buffer.h"
#include "sample/byte_source.h"

namespace quorvant {

class ReadAhead {
 public:
  static constexpr std::size_t kBlockSize = 256 * 1024;
  static constexpr std::size_t kBlocks = 8;

  explicit ReadAhead(ByteSource& source);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next block of the data, in order: full but for the last, and empty
  // at the end. It stays valid until the next call. The error a read of the
  // source raised is raised here, where the data it failed on would have come.
  std::string_view next();

 private:
  void readBlocks();
  std::size_t fill(char* block, std::exception_ptr& failure);

  ByteSource& source_;
  PageAlignedBuffer blocks_;
  std::vector<std::size_t> sizes_;
  std::mutex mutex_;
  std::condition_variable filled_;  // a block is ready, or the reading ended
  std::condition_variable freed_;   // a block may be read into again
  std::size_t ready_ = 0;           // blocks read and not yet handed out
  std::size_t free_ = kBlocks;      // blocks the thread may read into
  std::size_t readAt_ = 0;          // the next block the thread reads into
  std::size_t handAt_ = 0;          // the next block handed out
  bool holding_ = false;            // a block is handed out and in use
  bool ended_ = false;              // the thread has read its last block
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread reader_;
};

}  // namespace quorvant
