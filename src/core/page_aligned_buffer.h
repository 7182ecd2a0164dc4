// Buffers the system copies file data into or out of. They start on a page:
// the kernel's copy into a buffer that starts a few bytes past a page
// boundary, as the memory allocator's large blocks do, ran at about two
// thirds of the speed here.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace quorvant {

inline constexpr std::size_t kPageAlignment = 4096;

struct PageAlignedDelete {
  void operator()(char* bytes) const { ::operator delete[](bytes, std::align_val_t{kPageAlignment}); }
};

using PageAlignedBuffer = std::unique_ptr<char[], PageAlignedDelete>;

// `size` bytes, not set, starting on a page.
inline PageAlignedBuffer makePageAlignedBuffer(std::size_t size) {
  return PageAlignedBuffer(static_cast<char*>(::operator new[](size, std::align_val_t{kPageAlignment})));
}

}  // namespace quorvant
