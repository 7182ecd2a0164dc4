#include "terminal/terminal_display.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <wchar.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/error.h"
#include "core/program_end.h"
#include "core/write_all.h"
#include "terminal/colour_mapping.h"
#include "terminal/escaped_text.h"
#include "terminal/exit_handlers.h"
#include "terminal/printed_screen.h"

namespace quorvant {

namespace {

constexpr short kBlack = 0;
constexpr WindowSize kUsualWindow{24, 80};

bool localeIsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

bool showsInOneColumn(char32_t glyph) { return ::wcwidth(static_cast<wchar_t>(glyph)) == 1; }

// The PC colour on black; without colours, bright as bold in the terminal's own.
Pen penOf(int pcColour, int colourCount) {
  if (colourCount == 0) return {Pen::kOwnColour, Pen::kOwnColour, pcColour >= 8, false};
  const TerminalColour colour = terminalColour(pcColour, colourCount);
  return {colour.colour, kBlack, colour.bold, false};
}

// NO_COLOR set to anything but an empty text asks for no colours.
bool coloursRefused() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour != nullptr && *noColour != '\0';
}

// 16 colours, 8 (bold standing in for bright), or none: then bright shows as bold.
int colourCountOf(const TerminalStrings& strings) {
  if (coloursRefused() || strings.setaf.empty() || strings.setab.empty()) return 0;
  if (strings.colours >= 16) return 16;
  return strings.colours >= 8 ? 8 : 0;
}

// Erasing fills with the background set at the moment. tmux does so,
// although its terminal types do not say it.
bool erasesWithBackground(const TerminalStrings& strings) {
  const char* type = std::getenv("TERM");
  return strings.backgroundErase || (type != nullptr && std::strncmp(type, "tmux", 4) == 0);
}

// Written by a crash handler: cursor shown, plain attributes, keypad back
// in normal mode, and the normal screen back.
std::string resetText(const TerminalStrings& strings) {
  return strings.cnorm + strings.sgr0 + strings.rmkx + strings.rmcup;
}

// The window's size as the terminal says it; the entry's, or 80x24, where
// it does not.
WindowSize windowSizeOf(const TerminalStrings& strings) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    return {size.ws_row, size.ws_col};
  }
  if (strings.lines > 0 && strings.columns > 0) return {strings.lines, strings.columns};
  return kUsualWindow;
}

}  // namespace

struct TerminalDisplay::Setup {
  TerminalStrings strings;
  GlyphTable glyphs;
  int colourCount;
  bool printAtEnd;
  termios shellModes;
  bool utf8;
};

std::unique_ptr<TerminalDisplay> TerminalDisplay::open() {
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    std::fprintf(stderr, "quorvant: cannot use the terminal: TERM is not set\n");
    return nullptr;
  }
  Setup setup{};
  if (tcgetattr(STDIN_FILENO, &setup.shellModes) != 0) {
    std::fprintf(stderr, "quorvant: cannot use the terminal: %s\n", std::strerror(errno));
    return nullptr;
  }
  std::optional<TerminalStrings> strings = readTerminfo(STDOUT_FILENO);
  if (!strings) {
    std::fprintf(stderr, "quorvant: cannot use the terminal type \"%s\"\n", escapedText(type).c_str());
    return nullptr;
  }
  if (strings->cup.empty()) {
    std::fprintf(stderr, "quorvant: the terminal type \"%s\" cannot place the cursor\n",
                 escapedText(type).c_str());
    return nullptr;
  }
  strings->backgroundErase = erasesWithBackground(*strings);
  setup.utf8 = localeIsUtf8();
  setup.glyphs = glyphTable(setup.utf8 ? GlyphMode::kUnicode : GlyphMode::kAscii, showsInOneColumn);
  setup.colourCount = colourCountOf(*strings);
  // Without an alternate screen the last screen stays on the terminal anyway.
  setup.printAtEnd = !strings->rmcup.empty();
  setup.strings = std::move(*strings);
  return std::unique_ptr<TerminalDisplay>(new TerminalDisplay(std::move(setup)));
}

TerminalDisplay::TerminalDisplay(Setup setup)
    : renderer_(std::move(setup.strings)),
      glyphs_(setup.glyphs),
      colourCount_(setup.colourCount),
      printAtEnd_(setup.printAtEnd),
      shellModes_(setup.shellModes),
      input_(STDIN_FILENO, {.utf8 = setup.utf8, .streamLineEnds = false}, true) {
  // Every cell of every frame needs its pen: the 256 are worked out here.
  for (std::size_t colour = 0; colour < pens_.size(); ++colour)
    pens_[colour] = penOf(static_cast<int>(colour), colourCount_);
  // The restore is in place before the first change, so that a crash at
  // any moment gives the terminal back.
  registerTerminalRestore(STDIN_FILENO, shellModes_, resetText(renderer_.strings()));
  applyKeyModes();
  tcgetattr(STDIN_FILENO, &keyModes_);
  takeWindowSize();
  enterScreen();
  installTerminalSignals();
}

// Raw bytes for every key, Ctrl+C included (it is the break key), while
// Ctrl+Z still suspends the program.
void TerminalDisplay::applyKeyModes() {
  termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  // No translation of CR and NL, no flow control with Ctrl+S and Ctrl+Q, the
  // eighth bit kept, a break no signal.
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT | PARMRK);
  // No line editing, no echo (the console echoes), no Ctrl+V quoting.
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  // Signals stay for Ctrl+Z; Ctrl+C and Ctrl+\ come as keys.
  modes.c_lflag |= ISIG;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  // A read returns each byte as it comes.
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

TerminalDisplay::~TerminalDisplay() {
  if (presented_) draw();
  giveTerminalBack();
  unregisterTerminalRestore();
  if (printAtEnd_ && presented_) writeAll(STDOUT_FILENO, printedScreen(last_, glyphs_, colourCount_));
}

void TerminalDisplay::takeWindowSize() {
  const WindowSize window = windowSizeOf(renderer_.strings());
  renderer_.resize(window.rows, window.columns);
}

// The alternate screen, and the line-drawing set made ready where the
// terminal needs that.
void TerminalDisplay::enterScreen() {
  writeAll(STDOUT_FILENO, renderer_.strings().smcup + renderer_.strings().enacs);
  renderer_.forget();
}

// Plain attributes, the cursor shown on the bottom line; then the normal
// screen back, or where there is none, that line cleared for the shell.
void TerminalDisplay::giveTerminalBack() {
  const TerminalStrings& strings = renderer_.strings();
  std::string out = renderer_.plain() + expand(strings.cup, renderer_.rows() - 1, 0);
  out += strings.rmcup.empty() ? strings.el : strings.rmcup;
  writeAll(STDOUT_FILENO, out);
  renderer_.forget();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &shellModes_);
}

void TerminalDisplay::takeTerminalAgain() {
  tcsetattr(STDIN_FILENO, TCSADRAIN, &keyModes_);
  enterScreen();
}

// The window's rows follow it: a resize is taken in at every key wait.
bool TerminalDisplay::showsRowsWhole(int rows) const { return rows <= renderer_.rows(); }

void TerminalDisplay::present(const Screen& screen) {
  last_ = screen;
  presented_ = true;
  draw();
}

// The whole window as cells: the part of the screen the viewport shows at
// its top-left, blanks around it, the notice on its last line.
void TerminalDisplay::draw() {
  const WindowSize window{renderer_.rows(), renderer_.columns()};
  const Viewport view = chooseViewport(last_, window, drawnView_.firstRow);
  std::vector<TerminalCell> frame(static_cast<std::size_t>(window.rows) * window.columns,
                                  TerminalCell{U' ', false, penFor(kStartColour)});
  for (int y = 0; y < view.rowCount; ++y) {
    for (int x = 0; x < view.columnCount; ++x) {
      frame[static_cast<std::size_t>(y) * window.columns + x] =
          cellFor(last_.cell(view.firstRow + y, view.firstColumn + x));
    }
  }
  if (view.notice) addNotice(frame, view);
  drawnView_ = view;
  writeAll(STDOUT_FILENO, renderer_.render(frame, cursorIn(view)));
}

TerminalCell TerminalDisplay::cellFor(const Cell& cell) const {
  const DrawnGlyph& glyph = glyphs_[cell.code];
  const Pen pen = penFor(cell.colour);
  if (glyph.kind == DrawnGlyph::Kind::kUnicode || glyph.kind == DrawnGlyph::Kind::kAscii) {
    return {glyph.value, false, pen};
  }
  const auto letter = static_cast<char>(glyph.value);
  if (renderer_.drawsLine(letter)) return {glyph.value, true, pen};
  return {static_cast<char32_t>(asciiStandIn(cell.code)), false, pen};
}

void TerminalDisplay::addNotice(std::vector<TerminalCell>& frame, const Viewport& view) const {
  std::string notice = "Window too small for 80x" + std::to_string(last_.rows()) + ": rows " +
                       std::to_string(view.firstRow) + "-" +
                       std::to_string(view.firstRow + view.rowCount - 1);
  if (view.columnCount < kColumns) {
    notice += ", columns " + std::to_string(view.firstColumn) + "-" +
              std::to_string(view.firstColumn + view.columnCount - 1);
  }
  notice += " shown";
  Pen pen = penFor(kStartColour);
  pen.reverse = true;
  const int columns = renderer_.columns();
  if (view.rowCount >= renderer_.rows()) return;
  const std::size_t start = static_cast<std::size_t>(view.rowCount) * columns;
  for (std::size_t i = 0; i < notice.size() && i < static_cast<std::size_t>(columns); ++i) {
    frame[start + i] = {static_cast<char32_t>(notice[i]), false, pen};
  }
}

// The console's cursor; from the pending column 81 it shows at column 80.
// Outside the viewport it is hidden.
CursorPlace TerminalDisplay::cursorIn(const Viewport& view) const {
  const int y = last_.cursorRow() - view.firstRow;
  const int x = std::min(last_.cursorColumn(), kColumns) - view.firstColumn;
  if (y < 0 || y >= view.rowCount || x < 0 || x >= view.columnCount) return {};
  return {y, x};
}

void TerminalDisplay::redrawFully() {
  takeWindowSize();
  draw();
}

void TerminalDisplay::suspend() {
  giveTerminalBack();
  stopProcess();
  takeTerminalAgain();
}

void TerminalDisplay::handleSignals() {
  const SignalEvents events = takeSignalEvents();
  raiseSignalRequests(events);
  if (events.suspend) {
    suspend();
  } else if (events.resumed) {
    takeTerminalAgain();  // stopped by a signal we could not catch
  }
  if (events.suspend || events.resumed || events.resize) redrawFully();
}

bool TerminalDisplay::takeKeys(KeyQueue& keys) {
  handleSignals();
  const bool typed = input_.collect(keys);
  if (input_.takeBreak()) throw BreakRequest{};
  return typed;
}

void TerminalDisplay::collectKeys(KeyQueue& keys) { takeKeys(keys); }

void TerminalDisplay::waitForKeys(KeyQueue& keys) {
  for (;;) {
    collectKeys(keys);
    if (!keys.empty()) return;
    if (input_.atEnd()) raiseError(kInputPastEndOfFile);
    input_.wait();
  }
}

void TerminalDisplay::awaitPress(KeyQueue& keys) {
  // The console took what was typed before; only a sequence still on its way
  // belongs to that, a key arriving now is the press (a refused one too).
  while (input_.pending()) {
    input_.wait();
    collectKeys(keys);
  }
  for (;;) {
    if (input_.atEnd()) raiseError(kInputPastEndOfFile);
    input_.wait();
    if (takeKeys(keys)) return;
  }
}

// The device is asked first: it may be this very terminal, whose bytes are
// then the device's data, not keys.
bool TerminalDisplay::waitForData(int fd, KeyQueue& keys) {
  while (!KeyInput::ready(fd)) {
    collectKeys(keys);
    input_.wait(fd);
  }
  return true;
}

void TerminalDisplay::beep() { writeAll(STDOUT_FILENO, renderer_.strings().bel); }

// Every frame is on the terminal already; only the wait is left.
void TerminalDisplay::pause(std::chrono::milliseconds duration) {
  KeyInput::sleep(static_cast<int>(duration.count()));
}

}  // namespace quorvant
