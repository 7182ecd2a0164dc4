#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1

#include "terminal/terminal_display.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <wchar.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/error.h"
#include "core/program_end.h"
#include "terminal/colour_mapping.h"
#include "terminal/exit_handlers.h"
#include "terminal/printed_screen.h"
#include "terminal/stream_display.h"
#include "terminal/write_all.h"

namespace quorvant {

namespace {

constexpr char kBreakKey = 3;  // Ctrl+C

bool hasString(const char* capability) {
  const char* value = tigetstr(const_cast<char*>(capability));
  return value != nullptr && value != reinterpret_cast<char*>(-1) && *value != '\0';
}

std::string capabilityText(const char* capability) {
  return hasString(capability) ? std::string(tigetstr(const_cast<char*>(capability))) : std::string();
}

bool localeIsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

bool showsInOneColumn(char32_t glyph) { return ::wcwidth(static_cast<wchar_t>(glyph)) == 1; }

// Colour pairs are numbered after the curses colour they draw on black.
int setUpColours() {
  if (!has_colors() || start_color() != OK) return 0;
  int count = 0;
  if (COLORS >= 16 && COLOR_PAIRS >= 17) {
    count = 16;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 9) {
    count = 8;
  }
  for (int pc = 0; pc < 16 && count > 0; ++pc) {
    const TerminalColour colour = terminalColour(pc, count);
    init_pair(static_cast<short>(colour.colour + 1), colour.colour, COLOR_BLACK);
  }
  return count;
}

struct CellLook {
  attr_t attributes;
  short pair;
};

CellLook lookOf(int pc, int colourCount) {
  if (colourCount == 0) return {pc >= 8 ? A_BOLD : A_NORMAL, 0};
  const TerminalColour colour = terminalColour(pc, colourCount);
  return {colour.bold ? A_BOLD : A_NORMAL, static_cast<short>(colour.colour + 1)};
}

// Written by a crash handler: cursor shown, plain attributes, keypad back
// in normal mode, and the normal screen back.
std::string resetText() {
  return capabilityText("cnorm") + capabilityText("sgr0") + capabilityText("rmkx") + capabilityText("rmcup");
}

}  // namespace

struct TerminalDisplay::Setup {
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
  SCREEN* curses = newterm(nullptr, stdout, stdin);
  if (curses == nullptr) {
    std::fprintf(stderr, "quorvant: cannot use the terminal type \"%s\"\n", type);
    return nullptr;
  }
  set_term(curses);
  if (!hasString("cup")) {
    endwin();
    delscreen(curses);
    std::fprintf(stderr, "quorvant: the terminal type \"%s\" cannot place the cursor\n", type);
    return nullptr;
  }
  setup.utf8 = localeIsUtf8();
  setup.glyphs = glyphTable(setup.utf8 ? GlyphMode::kUnicode : GlyphMode::kAscii, showsInOneColumn);
  setup.colourCount = setUpColours();
  // Without an alternate screen the last screen stays on the terminal anyway.
  setup.printAtEnd = hasString("rmcup");
  return std::unique_ptr<TerminalDisplay>(new TerminalDisplay(curses, setup));
}

TerminalDisplay::TerminalDisplay(screen* curses, const Setup& setup)
    : curses_(curses),
      glyphs_(setup.glyphs),
      colourCount_(setup.colourCount),
      printAtEnd_(setup.printAtEnd),
      shellModes_(setup.shellModes),
      input_(STDIN_FILENO, {.utf8 = setup.utf8, .streamLineEnds = false}) {
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  const CellLook blank = lookOf(kStartColour, colourCount_);
  wbkgdset(stdscr, ' ' | blank.attributes | COLOR_PAIR(blank.pair));
  applyKeyModes();
  installTerminalSignals();
  registerTerminalRestore(STDIN_FILENO, shellModes_, resetText());
}

// Raw bytes for every key, Ctrl+C included (it is the break key), while
// Ctrl+Z still suspends the program.
void TerminalDisplay::applyKeyModes() {
  termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT | PARMRK);
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  modes.c_lflag |= ISIG;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();
}

TerminalDisplay::~TerminalDisplay() {
  if (presented_) {
    draw();
    refresh();
  }
  endwin();
  unregisterTerminalRestore();
  if (printAtEnd_ && presented_) {
    std::fflush(stdout);
    writeAll(STDOUT_FILENO, printedScreen(last_, glyphs_, colourCount_));
  }
  delscreen(curses_);
}

// LINES follows the window: a resize is taken in at every key wait.
bool TerminalDisplay::showsRowsWhole(int rows) const { return rows <= LINES; }

void TerminalDisplay::present(const Screen& screen) {
  last_ = screen;
  presented_ = true;
  draw();
  refresh();
}

void TerminalDisplay::draw() {
  const Viewport view = chooseViewport(last_, {LINES, COLS}, drawnView_.firstRow);
  const bool full = !drawnValid_ || !(view == drawnView_) || drawn_.rows() != last_.rows();
  if (full) werase(stdscr);
  for (int y = 0; y < view.rowCount; ++y) {
    const int row = view.firstRow + y;
    for (int x = 0; x < view.columnCount; ++x) {
      const int column = view.firstColumn + x;
      const Cell& cell = last_.cell(row, column);
      if (full || !(drawn_.cell(row, column) == cell)) drawCell(y, x, cell);
    }
  }
  if (full && view.notice) drawNotice(view);
  drawn_ = last_;
  drawnView_ = view;
  drawnValid_ = true;
  placeCursor(view);
}

void TerminalDisplay::drawCell(int y, int x, const Cell& cell) {
  const DrawnGlyph& glyph = glyphs_[cell.code];
  const CellLook look = lookOf(cell.colour, colourCount_);
  switch (glyph.kind) {
    case DrawnGlyph::Kind::kUnicode: {
      const wchar_t text[2] = {static_cast<wchar_t>(glyph.value), L'\0'};
      cchar_t drawn;
      setcchar(&drawn, text, look.attributes, look.pair, nullptr);
      mvwadd_wch(stdscr, y, x, &drawn);
      return;
    }
    case DrawnGlyph::Kind::kAcs:
      mvwaddch(stdscr, y, x, NCURSES_ACS(glyph.value) | look.attributes | COLOR_PAIR(look.pair));
      return;
    case DrawnGlyph::Kind::kAscii:
      mvwaddch(stdscr, y, x, static_cast<chtype>(glyph.value) | look.attributes | COLOR_PAIR(look.pair));
      return;
  }
}

void TerminalDisplay::drawNotice(const Viewport& view) {
  std::string notice = "Window too small for 80x" + std::to_string(last_.rows()) + ": rows " +
                       std::to_string(view.firstRow) + "-" +
                       std::to_string(view.firstRow + view.rowCount - 1);
  if (view.columnCount < kColumns) {
    notice += ", columns " + std::to_string(view.firstColumn) + "-" +
              std::to_string(view.firstColumn + view.columnCount - 1);
  }
  notice += " shown";
  const CellLook look = lookOf(kStartColour, colourCount_);
  wattrset(stdscr, static_cast<int>(A_REVERSE | look.attributes | COLOR_PAIR(look.pair)));
  mvwaddnstr(stdscr, view.rowCount, 0, notice.c_str(), COLS);
  wattrset(stdscr, A_NORMAL);
}

// The console's cursor; from the pending column 81 it shows at column 80.
void TerminalDisplay::placeCursor(const Viewport& view) {
  const int y = last_.cursorRow() - view.firstRow;
  const int x = std::min(last_.cursorColumn(), kColumns) - view.firstColumn;
  if (y < 0 || y >= view.rowCount || x < 0 || x >= view.columnCount) {
    curs_set(0);
    return;
  }
  curs_set(1);
  wmove(stdscr, y, x);
}

void TerminalDisplay::redrawFully() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  drawnValid_ = false;
  clearok(curscr, TRUE);
  if (presented_) draw();
  refresh();
}

void TerminalDisplay::suspend() {
  endwin();
  stopProcess();
  reset_prog_mode();
}

void TerminalDisplay::handleSignals() {
  const SignalEvents events = takeSignalEvents();
  raiseSignalRequests(events);
  if (events.suspend) {
    suspend();
  } else if (events.resumed) {
    reset_prog_mode();  // stopped by a signal we could not catch
  }
  if (events.suspend || events.resumed || events.resize) redrawFully();
}

bool TerminalDisplay::takeKeys(KeyQueue& fresh, KeyQueue& keys) {
  const int refusals = input_.takeRefusals();
  for (int i = 0; i < refusals; ++i) ::beep();
  const bool pressed = refusals > 0 || !fresh.empty();
  for (Key& key : fresh) {
    if (key.size() == 1 && key[0] == kBreakKey) throw BreakRequest{};
    keys.push_back(std::move(key));
  }
  fresh.clear();
  return pressed;
}

void TerminalDisplay::collectKeys(KeyQueue& keys) {
  handleSignals();
  KeyQueue fresh;
  input_.collect(fresh);
  takeKeys(fresh, keys);
}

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
  // belongs to that, a key arriving now is the press.
  while (input_.pending()) {
    input_.wait();
    collectKeys(keys);
  }
  for (;;) {
    if (input_.atEnd()) raiseError(kInputPastEndOfFile);
    input_.wait();
    handleSignals();
    KeyQueue fresh;
    input_.collect(fresh);
    const bool onlyRefused = fresh.empty();
    if (takeKeys(fresh, keys)) {
      if (onlyRefused) keys.push_back(Key());  // a press that gives no character
      return;
    }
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

void TerminalDisplay::beep() { ::beep(); }

void TerminalDisplay::pause(std::chrono::milliseconds duration) {
  refresh();
  KeyInput::sleep(static_cast<int>(duration.count()));
}

}  // namespace quorvant
