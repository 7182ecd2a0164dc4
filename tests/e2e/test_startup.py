"""Start-up in a real terminal: every answer to the screen-height question,
and the file name's place in the header. (The help pages, the questions and
the header panel with its colours, on 25 and on 43 rows, are the scripted
cases startup and startup-43.)"""

import unittest

import harness
from harness import NAME_PROMPT, SCREEN_QUESTION, Terminal


class StartUp(unittest.TestCase):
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
