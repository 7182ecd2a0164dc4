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
#include "core/write_all.h"
#include "terminal/colour_mapping.h"
#include "terminal/curses_output.h"
#include "terminal/escaped_text.h"
#include "terminal/exit_handlers.h"
#include "terminal/output_filter.h"
#include "terminal/printed_screen.h"
#include "terminal/sgr_state.h"
#include "terminal/stream_display.h"

namespace quorvant {

namespace {

bool hasString(const char* capability) {
  const char* value = tigetstr(const_cast<char*>(capability));
  return value != nullptr && value != reinterpret_cast<char*>(-1) && *value != '\0';
}

std::string capabilityText(const char* capability) {
  return hasString(capability) ? std::string(tigetstr(const_cast<char*>(capability))) : std::string();
}

bool localeIsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

bool showsInOneColumn(char32_t glyph) { return ::wcwidth(static_cast<wchar_t>(glyph)) == 1; }

// NO_COLOR set to anything but an empty text asks for no colours.
bool coloursRefused() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour != nullptr && *noColour != '\0';
}

// Colour pairs are numbered after the curses colour they draw on black (or
// on curses' default background, which then stands for black). Without
// colours (none on the terminal, or none wanted) bright shows as bold.
ScreenColours setUpColours(bool defaultMayBeText) {
  if (coloursRefused() || !has_colors() || start_color() != OK) return {};
  ScreenColours colours;
  if (COLORS >= 16 && COLOR_PAIRS >= 17) {
    colours.count = 16;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 9) {
    colours.count = 8;
  }
  colours.textIsDefault = colours.count > 0 && defaultMayBeText && use_default_colors() == OK;
  const short background = colours.textIsDefault ? -1 : COLOR_BLACK;
  for (int pc = 0; pc < 16 && colours.count > 0; ++pc) {
    const TerminalColour colour = terminalColour(pc, colours.count);
    init_pair(static_cast<short>(colour.colour + 1), colour.colour, background);
  }
  return colours;
}

struct CellLook {
  attr_t attributes;
  short pair;
};

CellLook lookOf(int pc, const ScreenColours& colours) {
  if (colours.count == 0) return {pc >= 8 ? A_BOLD : A_NORMAL, 0};
  const TerminalColour colour = terminalColour(pc, colours.count);
  const bool isDefault = colours.textIsDefault && colour.colour == COLOR_WHITE;
  return {colour.bold ? A_BOLD : A_NORMAL, static_cast<short>(isDefault ? 0 : colour.colour + 1)};
}

std::string capabilityWith(const char* capability, int value) {
  return hasString(capability) ? std::string(tiparm(tigetstr(const_cast<char*>(capability)), value))
                               : std::string();
}

// The terminal takes ANSI colours, and the output filter understands every
// attribute that curses may send it (else curses writes unfiltered).
bool filterUnderstands(OutputFilter::Options options) {
  const bool sixteen =
      COLORS < 16 || (capabilityWith("setaf", 9) == "\x1b[91m" && capabilityWith("setab", 9) == "\x1b[101m");
  if (capabilityWith("setaf", 1) != "\x1b[31m" || capabilityWith("setab", 1) != "\x1b[41m" || !sixteen) {
    return false;
  }
  OutputFilter probe(options);
  for (const char* capability : {"sgr0", "op", "bold", "dim", "rev", "blink", "smul", "rmul", "smso", "rmso",
                                 "sitm", "ritm", "invis", "smacs", "rmacs", "enacs"}) {
    probe.filter(capabilityText(capability));
  }
  if (hasString("sgr")) {
    for (int on = 0; on <= 9; ++on) {
      const auto with = [on](int parameter) { return on == parameter ? 1 : 0; };
      probe.filter(tiparm(tigetstr(const_cast<char*>("sgr")), with(1), with(2), with(3), with(4), with(5),
                          with(6), with(7), with(8), with(9)));
    }
  }
  return !probe.passingThrough();
}

bool hasLineMoves() {
  return capabilityWith("hpa", 23) == "\x1b[24G" && capabilityWith("vpa", 23) == "\x1b[24d";
}

// Erasing fills with the background set at the moment. tmux does so,
// although its terminal types do not say it.
bool erasesWithBackground() {
  const char* type = std::getenv("TERM");
  return tigetflag(const_cast<char*>("bce")) > 0 || (type != nullptr && std::strncmp(type, "tmux", 4) == 0);
}

// Written by a crash handler: cursor shown, plain attributes, keypad back
// in normal mode, and the normal screen back.
std::string resetText() {
  return capabilityText("cnorm") + capabilityText("sgr0") + capabilityText("rmkx") + capabilityText("rmcup");
}

}  // namespace

struct TerminalDisplay::Setup {
  GlyphTable glyphs;
  ScreenColours colours;
  bool printAtEnd;
  termios shellModes;
  termios outputShellModes;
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
  tcgetattr(STDOUT_FILENO, &setup.outputShellModes);  // curses changes them at once
  auto output = std::make_unique<CursesOutput>();
  SCREEN* curses = newterm(nullptr, output->stream(), stdin);
  if (curses == nullptr) {
    std::fprintf(stderr, "quorvant: cannot use the terminal type \"%s\"\n", escapedText(type).c_str());
    return nullptr;
  }
  set_term(curses);
  if (!hasString("cup")) {
    endwin();
    delscreen(curses);
    std::fprintf(stderr, "quorvant: the terminal type \"%s\" cannot place the cursor\n",
                 escapedText(type).c_str());
    return nullptr;
  }
  setup.utf8 = localeIsUtf8();
  setup.glyphs = glyphTable(setup.utf8 ? GlyphMode::kUnicode : GlyphMode::kAscii, showsInOneColumn);
  const OutputFilter::Options filtering{.utf8 = setup.utf8, .lineMoves = hasLineMoves()};
  const bool filtered = filterUnderstands(filtering) && output->prepareFilter(filtering);
  setup.colours = setUpColours(filtered && erasesWithBackground());
  // Without an alternate screen the last screen stays on the terminal anyway.
  setup.printAtEnd = hasString("rmcup");
  return std::unique_ptr<TerminalDisplay>(new TerminalDisplay(curses, setup, std::move(output)));
}

TerminalDisplay::TerminalDisplay(screen* curses, const Setup& setup, std::unique_ptr<CursesOutput> output)
    : curses_(curses),
      output_(std::move(output)),
      glyphs_(setup.glyphs),
      colours_(setup.colours),
      printAtEnd_(setup.printAtEnd),
      shellModes_(setup.shellModes),
      outputShellModes_(setup.outputShellModes),
      input_(STDIN_FILENO, {.utf8 = setup.utf8, .streamLineEnds = false}, true) {
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  const CellLook blank = lookOf(kStartColour, colours_);
  wbkgdset(stdscr, ' ' | blank.attributes | COLOR_PAIR(blank.pair));
  applyKeyModes();
  tcgetattr(STDIN_FILENO, &keyModes_);
  tcgetattr(STDOUT_FILENO, &outputProgramModes_);
  // Curses has set the modes through its own descriptor; from here on that
  // descriptor is the in-memory file, and the modes are set here.
  output_->capture();
  if (OutputFilter* filter = output_->filter()) filter->setSize(LINES, COLS);
  useScreenColours(true);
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
  giveTerminalBack();
  unregisterTerminalRestore();
  if (printAtEnd_ && presented_) {
    std::fflush(stdout);
    writeAll(STDOUT_FILENO, printedScreen(last_, glyphs_, colours_.count));
  }
  delscreen(curses_);
}

// The program's light grey on black where curses draws its default colours;
// the terminal's own defaults again when it is given back.
void TerminalDisplay::useScreenColours(bool screenColours) {
  OutputFilter* filter = output_->filter();
  if (filter == nullptr || !colours_.textIsDefault) return;
  const int text = terminalColour(kStartColour, colours_.count).colour;
  filter->setDefaultColours(screenColours ? text : SgrState::kDefaultColour,
                            screenColours ? COLOR_BLACK : SgrState::kDefaultColour);
}

void TerminalDisplay::update() {
  refresh();
  output_->send();
}

// Curses ends its screen; the modes it would set back through its own
// descriptor are set here when that descriptor is the in-memory file.
void TerminalDisplay::giveTerminalBack() {
  useScreenColours(false);
  endwin();
  output_->settle();
  // Curses clears the bottom line in the terminal's colours as it leaves,
  // unless it draws in them already: it does now, but they stood for others.
  if (colours_.textIsDefault && !printAtEnd_) writeAll(STDOUT_FILENO, capabilityText("el"));
  if (output_->captured()) {
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &outputShellModes_);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &shellModes_);
  }
}

void TerminalDisplay::takeTerminalAgain() {
  reset_prog_mode();
  if (output_->captured()) {
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &outputProgramModes_);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &keyModes_);
  }
  useScreenColours(true);
}

// LINES follows the window: a resize is taken in at every key wait.
bool TerminalDisplay::showsRowsWhole(int rows) const { return rows <= LINES; }

void TerminalDisplay::present(const Screen& screen) {
  last_ = screen;
  presented_ = true;
  draw();
  update();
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
  const CellLook look = lookOf(cell.colour, colours_);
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
  const CellLook look = lookOf(kStartColour, colours_);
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
  if (OutputFilter* filter = output_->filter()) filter->setSize(LINES, COLS);
  drawnValid_ = false;
  clearok(curscr, TRUE);
  if (presented_) draw();
  update();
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

void TerminalDisplay::beep() {
  ::beep();
  output_->send();
}

void TerminalDisplay::pause(std::chrono::milliseconds duration) {
  update();
  KeyInput::sleep(static_cast<int>(duration.count()));
}

}  // namespace quorvant
