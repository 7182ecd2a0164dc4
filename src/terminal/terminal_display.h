// The display on the user's terminal, through ncursesw: the virtual screen at
// the top-left of the window, keys decoded from the terminal's raw bytes.
#pragma once

#include <termios.h>

#include <memory>

#include "screen/display.h"
#include "screen/screen.h"
#include "terminal/glyph_drawing.h"
#include "terminal/key_input.h"
#include "terminal/viewport.h"

struct screen;  // curses' SCREEN

namespace quorvant {

class TerminalDisplay : public Display {
 public:
  // Sets the terminal up; on failure tells why on standard error and
  // returns nothing, with the terminal untouched.
  static std::unique_ptr<TerminalDisplay> open();
  // Gives the terminal back and prints the last screen on its normal screen.
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  // The window shows what fits of any console and scrolls to the cursor.
  bool canShowRows(int) const override { return true; }
  bool showsRowsWhole(int rows) const override;
  void present(const Screen& screen) override;
  void collectKeys(KeyQueue& keys) override;
  void waitForKeys(KeyQueue& keys) override;
  void awaitPress(KeyQueue& keys) override;
  bool waitForData(int fd, KeyQueue& keys) override;
  void beep() override;
  void pause(std::chrono::milliseconds duration) override;
  bool isConsole() const override { return true; }

 private:
  struct Setup;
  TerminalDisplay(screen* curses, const Setup& setup);

  void draw();
  void drawCell(int y, int x, const Cell& cell);
  void drawNotice(const Viewport& view);
  void placeCursor(const Viewport& view);
  void redrawFully();
  void handleSignals();
  void suspend();
  // Moves decoded keys on; whether anything was pressed (a refused
  // character counts). Ctrl+C becomes a break request.
  bool takeKeys(KeyQueue& fresh, KeyQueue& keys);
  void applyKeyModes();

  screen* curses_;
  GlyphTable glyphs_;
  int colourCount_;
  bool printAtEnd_;
  termios shellModes_;
  KeyInput input_;

  Screen last_;  // the screen last presented
  bool presented_ = false;
  Screen drawn_;  // what the curses screen holds, valid when drawnValid_
  Viewport drawnView_;
  bool drawnValid_ = false;
};

}  // namespace quorvant
