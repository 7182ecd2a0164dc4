/*
 * Feeds a test's keys to the console in two stages: keys typed ahead are all handed over by any
 * collect, while keys pressed later come one per press, only when a wait finds the queue empty.
 * With both used up, a wait raises input past end of file.
 */
#include "screen/memory_display.h"

#include "core/error.h"

namespace quorvant {

void MemoryDisplay::typeAhead(std::initializer_list<Key> keys) {
  waiting_.insert(waiting_.end(), keys.begin(), keys.end());
}

void MemoryDisplay::typeAhead(const std::vector<Key>& keys) {
  waiting_.insert(waiting_.end(), keys.begin(), keys.end());
}

void MemoryDisplay::typeLines(std::initializer_list<std::string> lines) {
  for (const auto& line : lines) {
    for (const char c : line) waiting_.push_back(Key(1, c));
    // A carriage return stands for Enter after each line's characters.
    waiting_.push_back("\r");
  }
}

void MemoryDisplay::pressLater(Key key) { later_.push_back(std::move(key)); }

void MemoryDisplay::collectKeys(KeyQueue& keys) {
  keys.insert(keys.end(), waiting_.begin(), waiting_.end());
  waiting_.clear();
}

void MemoryDisplay::waitForKeys(KeyQueue& keys) {
  collectKeys(keys);
  if (!keys.empty()) {
    return;
  }
  if (later_.empty()) {
    raiseError(kInputPastEndOfFile);  // the test has run out of keys
  }
  // Takes exactly one later key and counts it as a press.
  awaitPress(keys);
}

void MemoryDisplay::awaitPress(KeyQueue& keys) {
  if (later_.empty()) {
    raiseError(kInputPastEndOfFile);
  }
  ++presses_;
  keys.push_back(std::move(later_.front()));
  later_.pop_front();
}

}  // namespace quorvant
