/* The yardstick for start-up: the least an ncurses program does to show one
 * screen of text. It sets up the terminal as QUORVANT does (locale, raw keys,
 * colour pairs), draws 17 rows of text, the last in bright cyan, waits for a
 * key and gives the terminal back. */
#include <curses.h>
#include <locale.h>

static const char* const kRows[] = {
    "                          A MINIMAL NCURSES SCREEN",
    "USAGE:",
    "     minimal_screen            draws this screen and waits for a key",
    "",
    "",
    "",
    "",
    "     This screen stands in for the first page that a text-mode program",
    "shows after it starts. It holds about as much text as such a page: a few",
    "lines of a heading, then a paragraph of ordinary prose that runs across",
    "most of the width of an eighty-column terminal, line after line, so that",
    "the terminal receives a similar number of characters to draw. Nothing",
    "else happens: no file is read, no key is decoded beyond the one that",
    "ends the program, and the screen is never drawn a second time.",
    "",
    "",
};

int main(void) {
  setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  nonl();
  if (has_colors()) {
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLACK);
    init_pair(2, COLORS >= 16 ? 14 : COLOR_CYAN, COLOR_BLACK);
  }
  attrset(COLOR_PAIR(1));
  for (int row = 0; row < (int)(sizeof kRows / sizeof kRows[0]); ++row) {
    mvaddstr(row, 0, kRows[row]);
  }
  attrset(COLOR_PAIR(2));
  mvaddstr(16, 0, "Press any key to continue");
  refresh();
  getch();
  endwin();
  return 0;
}
