/*
 * Serves a byte string held in memory in pieces of at most chunk bytes.
 */
#include "sample/byte_source.h"

#include <algorithm>
#include <cstring>

namespace quorvant {

MemorySource::MemorySource(std::string bytes, std::size_t chunk)
    : bytes_(std::move(bytes)), chunk_(std::max<std::size_t>(chunk, 1)) {}

std::size_t MemorySource::read(char* buffer, std::size_t size) {
  // At the end, the remaining count is 0, so read copies nothing and returns 0.
  const std::size_t count = std::min({size, chunk_, bytes_.size() - position_});
  std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

}  // namespace quorvant
