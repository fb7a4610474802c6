#!/usr/bin/python3
"""Tests of the textbook's layout tool and of the checks that the layout and
the parser cannot make up for: the glue of one-letter words, the exercises and
their key, and the rule that the Latin of a key is claimed like a table's.

    test_textbook_tools.py        (run by CTest as textbook_tools)
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_textbook  # noqa: E402
import textbook_layout  # noqa: E402


class OneLetterWords(unittest.TestCase):
    def test_never_left_at_a_line_end(self):
        # Each paragraph is built so that the one-letter word would fall at
        # the end of a line if it were not glued to the word after it.
        filler = "слово " * 11  # 66 columns with the indent of five
        cases = [
            ("bare", filler + "тут в саду"),
            ("a run of them", filler + "и в саду"),
            ("after a quote", filler + "и «в Риме»"),
            ("after a bracket", filler + "и (с другом)"),
            ("the letter of an item", filler + "а) да; б) нет"),
        ]
        for name, text in cases:
            with self.subTest(name):
                lines = textbook_layout.fill(text, 5, 0)
                self.assertGreater(len(lines), 1, "the case must reach a line end")
                for line in lines[:-1]:
                    last = line.split()[-1]
                    self.assertNotRegex(last, r"^[«(]?[а-я]\)?$", "line ends with %r" % last)

    def test_a_dash_stays_with_the_word_before(self):
        lines = textbook_layout.fill("слово " * 12 + "— тире", 5, 0)
        self.assertFalse(lines[1].startswith("—"), lines)


def section(exercises, answers, tail=()):
    """Lines of a small section: a chapter, the exercises and the key."""
    lines = ["              § 1. Глава", "Текст."]
    if exercises is not None:
        lines += ["", "                  Упражнения", ""]
        lines += ["%d. Задание." % n for n in exercises]
    if answers is not None:
        lines += ["", "                     Ключ", ""]
        lines += ["%d. Ответ." % n for n in answers]
    return lines + list(tail)


class Exercises(unittest.TestCase):
    cases = [
        # name, exercises, answers, extra lines, expected fault (None: none)
        ("complete", range(1, 9), range(1, 9), (), None),
        ("no exercises", None, None, (), "no exercises"),
        ("no key", range(1, 9), None, (), "no key"),
        ("too few", range(1, 8), range(1, 8), (), "7 exercises"),
        ("an answer missing", range(1, 10), [1, 2, 3, 4, 5, 6, 7, 9], (), "missing [8]"),
        ("an answer too many", range(1, 9), range(1, 10), (), "extra [9]"),
        ("answers out of order", range(1, 9), [1, 2, 3, 5, 4, 6, 7, 8], (), "out of order"),
        ("numbers skipped", [1, 2, 3, 4, 5, 6, 7, 9], [1, 2, 3, 4, 5, 6, 7, 9], (), "not numbered"),
        ("a chapter after them", range(1, 9), range(1, 9), ("          § 2. Ещё глава",), "chapter after"),
    ]

    def test_cases(self):
        for name, asked, answered, tail, fault in self.cases:
            with self.subTest(name):
                rep = check_textbook.Report()
                check_textbook.checkExercises("t", section(asked, answered, tail), rep)
                if fault is None:
                    self.assertEqual(rep.faults, [])
                else:
                    self.assertEqual(len(rep.faults), 1, rep.faults)
                    self.assertIn(fault, rep.faults[0])

    def test_a_word_in_the_text_is_no_heading(self):
        # "Ключ" inside a sentence, or flush left, does not start the key.
        lines = section(range(1, 9), None, ("Ключ к шифру.", "Ключ"))
        rep = check_textbook.Report()
        check_textbook.checkExercises("t", lines, rep)
        self.assertEqual(len(rep.faults), 1)
        self.assertIn("no key", rep.faults[0])


class StubParser:
    """Knows every word; analyses only the ones given."""

    def __init__(self, analyses):
        self.cache = dict(analyses)

    def analyse(self, words):
        for w in words:
            self.cache.setdefault(w, [(["X"], set())])

    def known(self, word):
        return bool(self.cache[word])


class KeyLatin(unittest.TestCase):
    def run_check(self, lines, claims):
        import tempfile
        with tempfile.TemporaryDirectory() as d:
            forms = os.path.join(d, "t.forms")
            with open(forms, "w", encoding="utf-8") as f:
                f.write(claims)
            files = {"latin": os.path.join(d, "t.latin"), "forms": forms}
            rep = check_textbook.Report()
            parser = StubParser({"rosae": [(["N", "GEN", "S"], {"rosa"})],
                                 "rosam": [(["N", "ACC", "S"], {"rosa"})]})
            check_textbook.checkLatin("t", lines, files, parser, rep)
            return rep.faults

    def test_key_words_are_claimed_like_a_table(self):
        cases = [
            # name, the line of the exercises, the line of the key, claims, expected fault
            ("unclaimed in the key", "1. rosa", "1. rosae", "", "'rosae' stands in the key"),
            ("claimed in the key", "1. rosa", "1. rosae", "rosa | N GEN S | rosae", None),
            ("wrong claim in the key", "1. rosa", "1. rosam", "rosa | N GEN S | rosam", "is not N GEN S"),
            ("unclaimed in the exercises", "1. rosae", "1. ответ", "", None),
        ]
        for name, asked, answered, claims, fault in cases:
            with self.subTest(name):
                lines = ["   Упражнения", asked, "   Ключ", answered]
                faults = self.run_check(lines, claims)
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(fault, faults[0])


if __name__ == "__main__":
    unittest.main()
