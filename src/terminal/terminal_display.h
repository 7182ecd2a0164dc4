// The display on the user's terminal: the virtual screen at the top-left of
// the window, drawn by the program's own renderer from the terminal's
// terminfo entry; keys decoded from the terminal's raw bytes.
#pragma once

#include <termios.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "screen/display.h"
#include "screen/screen.h"
#include "terminal/glyph_drawing.h"
#include "terminal/key_input.h"
#include "terminal/screen_renderer.h"
#include "terminal/viewport.h"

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
  explicit TerminalDisplay(Setup setup);

  void draw();
  TerminalCell cellFor(const Cell& cell) const;
  const Pen& penFor(std::uint8_t pcColour) const { return pens_[pcColour]; }
  void addNotice(std::vector<TerminalCell>& frame, const Viewport& view) const;
  CursorPlace cursorIn(const Viewport& view) const;
  void takeWindowSize();
  void enterScreen();
  void giveTerminalBack();
  void takeTerminalAgain();
  void redrawFully();
  void handleSignals();
  void suspend();
  // Acts on signals and takes the keys waiting; whether anything was
  // pressed (a refused or dropped key counts). Ctrl+C is a break request.
  bool takeKeys(KeyQueue& keys);
  void applyKeyModes();

  ScreenRenderer renderer_;
  GlyphTable glyphs_;
  int colourCount_;
  std::array<Pen, 256> pens_;  // for each colour byte of a cell, made once
  bool printAtEnd_;
  termios shellModes_;  // of standard input, when the program started
  termios keyModes_{};  // of standard input, while the program runs
  KeyInput input_;

  Screen last_;  // the screen last presented
  bool presented_ = false;
  Viewport drawnView_;
};

}  // namespace quorvant
