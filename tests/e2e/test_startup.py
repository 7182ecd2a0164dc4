"""Start-up in a real terminal: the three help pages, the screen-height
question, the input-file prompt, the ShortFirst question and the header panel
with its colours, on 25 and on 43 rows."""

import os
import unittest

import harness
from harness import NAME_PROMPT, SCREEN_QUESTION, SHORTFIRST_QUESTION, Terminal

STARTUP = os.path.join(harness.FIXTURES, "startup")
HELP = os.path.join(harness.FIXTURES, "help")


def rows_of(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        return f.read().rstrip("\n").split("\n")


class StartUp(unittest.TestCase):
    def test_25_rows_from_help_pages_to_editor(self):
        page3 = rows_of(HELP, "page3.txt")
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            with Terminal(cwd=work) as term:
                term.wait_screen(rows_of(HELP, "page1.txt"))
                term.type("x")
                term.wait_screen(rows_of(HELP, "page2.txt"))
                term.type("x")
                # The question stands directly below the strategy text.
                term.wait_screen(page3 + [SCREEN_QUESTION])
                self.assertEqual(term.cursor(), (24, len(SCREEN_QUESTION) + 1))

                term.type("n")
                # 25 rows: the line end scrolls the window, the prompt takes row 24.
                term.wait_screen(page3[1:] + [SCREEN_QUESTION, NAME_PROMPT])
                self.assertEqual(term.cursor(), (24, len(NAME_PROMPT) + 1))

                term.line("one-record.txt")
                term.wait_screen(page3[2:] + [SCREEN_QUESTION, NAME_PROMPT + "one-record.txt", SHORTFIRST_QUESTION])
                self.assertEqual(term.cursor(), (24, len(SHORTFIRST_QUESTION) + 1))

                term.type("y")
                term.wait_screen(rows_of(STARTUP, "editor-25.txt"))
                self.check_panel_colours(term)

    def test_43_rows_from_screen_question_to_editor(self):
        with harness.workdir() as work:
            harness.copy_example("one-record.txt", work)
            with Terminal(cwd=work, rows=43) as term:
                harness.pass_help_pages(term)
                term.type("y")
                # Switched: a cleared screen, the questions from row 2.
                term.wait_screen(["", NAME_PROMPT])
                term.line("one-record.txt")
                term.wait_screen(["", NAME_PROMPT + "one-record.txt", SHORTFIRST_QUESTION])
                term.type("y")
                term.wait_screen(rows_of(STARTUP, "editor-43.txt"))
                self.check_panel_colours(term)

    def check_panel_colours(self, term):
        cells = term.cells()
        legend = cells[2]
        text = "".join(ch for ch, _ in legend).rstrip()
        name_at = text.index("──NAME──")
        self.assertEqual(name_at, 8, "NAME part of the legend at columns 9 to 16")
        for column, (ch, colour) in enumerate(legend[:75]):
            if name_at <= column < name_at + 8:
                self.assertEqual(colour, 10, f"legend column {column + 1} ({ch}) bright green")
            elif ch != " ":
                self.assertTrue(harness.is_normal_white(colour), f"legend column {column + 1} ({ch}) white, not {colour}")
        self.assertTrue(all(harness.is_normal_white(c) for ch, c in cells[0] if ch != " "), "header row 1 in colour 7")
        # Values line: starts bright white, lengths white.
        values = {"Start: 11": 15, "20": 7, "31": 15, "50": 7}
        for value, colour in values.items():
            self.assertEqual(self.colours_of(cells[3], value), {colour}, value)
        # Preview: the sheet's first label bright white, NAME bright green.
        self.assertEqual(self.colours_of(cells[5], "Junk1"), {15})
        self.assertTrue(all(harness.is_normal_white(c) for c in self.colours_of(cells[5], "┤402117300 ├")))
        self.assertTrue(all(harness.is_normal_white(c) for c in self.colours_of(cells[6], "Name")))
        self.assertEqual(self.colours_of(cells[6], "┤ABERNATHY MARIA L   ├"), {10})
        self.assertEqual(self.colours_of(cells[-2 if len(cells) == 25 else 41], "Quit [No]?"), {11})

    @staticmethod
    def colours_of(row, text):
        line = "".join(ch for ch, _ in row)
        at = line.index(text)
        return {c for ch, c in row[at:at + len(text)] if ch != " "}

    def test_screen_height_answers(self):
        # y, Y, Enter and Space switch to 43 rows (the name prompt on row 2);
        # every other key keeps 25 rows (the prompt on row 24).
        answers = [
            (("y",), 2), (("Y",), 2), (("Enter",), 2), (("Space",), 2),
            (("n",), 24), (("Escape",), 24), (("F1",), 24), (("Up",), 24), (("q",), 24),
        ]
        for keys, prompt_row in answers:
            with self.subTest(keys=keys):
                with Terminal(rows=43) as term:
                    harness.pass_help_pages(term)
                    term.keys(*keys)
                    term.wait_text(NAME_PROMPT.rstrip(), row=prompt_row)
                    rows = term.screen()
                    if prompt_row == 2:
                        self.assertEqual(rows[0], "", "the switch clears the screen")
                    else:
                        self.assertEqual(rows[22], SCREEN_QUESTION.rstrip(), "no switch: the question scrolled up")

    def test_long_and_34_character_names_in_header(self):
        # A name of 34 characters starts at column 1 with "3rd =" right after
        # it; a shorter one is centred in the first 35 columns.
        for name, row2_start in [
            ("a234567890b234567890c234567890d234", "a234567890b234567890c234567890d2343rd = 80"),
            ("abc", " " * 16 + "abc" + " " * 15 + "3rd = 80"),
        ]:
            with self.subTest(name=name), harness.workdir() as work:
                harness.copy_example("one-record.txt", work, as_name=name)
                with Terminal([name], cwd=work) as term:
                    harness.start_to_editor(term)
                    self.assertTrue(term.row(2).startswith(row2_start), term.row(2))


if __name__ == "__main__":
    harness.main()
