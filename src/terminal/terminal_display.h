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

class CursesOutput;

// The colours on the terminal; none where it has none or none are wanted.
struct ScreenColours {
  int count = 0;
  // The screen's light grey on black is drawn in curses' default colours,
  // which the output filter turns into light grey on black; curses then
  // erases and shifts with them where it would otherwise rewrite blanks.
  bool textIsDefault = false;
};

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
  TerminalDisplay(screen* curses, const Setup& setup, std::unique_ptr<CursesOutput> output);

  void draw();
  void drawCell(int y, int x, const Cell& cell);
  void drawNotice(const Viewport& view);
  void placeCursor(const Viewport& view);
  void redrawFully();
  void update();
  void giveTerminalBack();
  void takeTerminalAgain();
  void useScreenColours(bool screenColours);
  void handleSignals();
  void suspend();
  // Acts on signals and takes the keys waiting; whether anything was
  // pressed (a refused or dropped key counts). Ctrl+C is a break request.
  bool takeKeys(KeyQueue& keys);
  void applyKeyModes();

  screen* curses_;
  std::unique_ptr<CursesOutput> output_;
  GlyphTable glyphs_;
  ScreenColours colours_;
  bool printAtEnd_;
  termios shellModes_;        // of standard input, when the program started
  termios keyModes_{};        // of standard input, while the program runs
  termios outputShellModes_;  // of standard output, likewise
  termios outputProgramModes_{};
  KeyInput input_;

  Screen last_;  // the screen last presented
  bool presented_ = false;
  Screen drawn_;  // what the curses screen holds, valid when drawnValid_
  Viewport drawnView_;
  bool drawnValid_ = false;
};

}  // namespace quorvant
