#include "sample/read_ahead.h"

namespace quorvant {

ReadAhead::ReadAhead(ByteSource& source)
    : source_(source),
      blocks_(makePageAlignedBuffer(kBlockSize * kBlocks)),
      sizes_(kBlocks, 0),
      reader_([this] { readBlocks(); }) {}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  freed_.notify_one();
  reader_.join();
}

// A block is filled up unless the data ends within it, or a read fails: the
// bytes read before the failure are handed out before it is raised.
std::size_t ReadAhead::fill(char* block, std::exception_ptr& failure) {
  std::size_t size = 0;
  try {
    while (size < kBlockSize) {
      const std::size_t count = source_.read(block + size, kBlockSize - size);
      if (count == 0) break;
      size += count;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  return size;
}

void ReadAhead::readBlocks() {
  for (;;) {
    std::size_t slot = 0;
    {
      std::unique_lock lock(mutex_);
      // A full ring is waited on until half of it is free again, so that the
      // two sides meet once in several blocks, not at every one.
      if (free_ == 0) freed_.wait(lock, [&] { return free_ >= kBlocks / 2 || stopping_; });
      if (stopping_) return;
      --free_;
      slot = readAt_;
      readAt_ = (readAt_ + 1) % kBlocks;
    }
    std::exception_ptr failure;
    const std::size_t size = fill(blocks_.get() + slot * kBlockSize, failure);
    const bool last = failure || size < kBlockSize;
    {
      const std::lock_guard lock(mutex_);
      sizes_[slot] = size;
      if (size > 0) ++ready_;
      if (last) {
        ended_ = true;
        failure_ = failure;
      }
    }
    filled_.notify_one();
    if (last) return;
  }
}

std::string_view ReadAhead::next() {
  std::unique_lock lock(mutex_);
  if (holding_) {
    holding_ = false;
    if (++free_ == kBlocks / 2) {
      lock.unlock();
      freed_.notify_one();
      lock.lock();
    }
  }
  filled_.wait(lock, [&] { return ready_ > 0 || ended_; });
  if (ready_ == 0) {
    if (failure_) std::rethrow_exception(failure_);
    return {};
  }
  --ready_;
  const std::size_t slot = handAt_;
  handAt_ = (handAt_ + 1) % kBlocks;
  holding_ = true;
  return {blocks_.get() + slot * kBlockSize, sizes_[slot]};
}

}  // namespace quorvant
