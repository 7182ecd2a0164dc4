// A display that lives in memory, for tests: keys come from lists, and the
// screen last presented can be read back as text rows and colours.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "screen/display.h"
#include "screen/screen.h"

namespace quorvant {

class MemoryDisplay : public Display {
 public:
  explicit MemoryDisplay(int maxRows = 43) : maxRows_(maxRows) {}

  // Keys already typed, waiting in the keyboard buffer.
  void typeAhead(std::initializer_list<Key> keys);
  void typeAhead(const std::vector<Key>& keys);
  // Each text becomes one key per character, followed by Enter.
  void typeLines(std::initializer_list<std::string> lines);
  // A key the user presses later, during the next wait for a key.
  void pressLater(Key key);
  // A window of this many rows, which shows taller consoles a part at a time.
  void setWindowRows(int rows) { windowRows_ = rows; }
  // Whether the console tells the keyboard and screen are the terminal.
  void setConsole(bool isConsole) { isConsole_ = isConsole; }

  const Screen& shown() const { return shown_; }
  int beeps() const { return beeps_; }
  int presses() const { return presses_; }
  std::size_t keysLeft() const { return waiting_.size() + later_.size(); }

  bool canShowRows(int rows) const override { return rows <= maxRows_; }
  bool showsRowsWhole(int rows) const override { return canShowRows(rows) && rows <= windowRows_; }
  void present(const Screen& screen) override { shown_ = screen; }
  void collectKeys(KeyQueue& keys) override;
  void waitForKeys(KeyQueue& keys) override;
  void awaitPress(KeyQueue& keys) override;
  void beep() override { ++beeps_; }
  bool isConsole() const override { return isConsole_; }

 private:
  int maxRows_;
  int windowRows_ = maxRows_;
  bool isConsole_ = false;
  std::deque<Key> waiting_;
  std::deque<Key> later_;
  Screen shown_;
  int beeps_ = 0;
  int presses_ = 0;
};

}  // namespace quorvant
