// A memory display that keeps the screen shown at each wait for a key press,
// so that a page can be looked at before the next one clears it.
#pragma once

#include <vector>

#include "screen/memory_display.h"

namespace quorvant::test {

class PageRecorder : public MemoryDisplay {
 public:
  void awaitPress(KeyQueue& keys) override {
    pages.push_back(shown());
    MemoryDisplay::awaitPress(keys);
  }

  std::vector<Screen> pages;
};

}  // namespace quorvant::test
