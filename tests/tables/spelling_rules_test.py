#!/usr/bin/env python3
"""The spelling rules of the catalogue that the output styles are made of:
where the tone mark goes, how u-umlaut is written, what the initial and the
final of a syllable are, and its zhuyin; and that the spelling generator
refuses a syllable its rules cannot split.

Usage: spelling_rules_test.py PATH/TO/generate_spellings.py
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

GENERATOR = None  # set from the command line
sys.dont_write_bytecode = True

# (syllable as the tables spell it, tone, marked, initial, final, final
# with its mark, zhuyin): what each shows is in the comment.
CASES = [
    ("hao", 3, "hǎo", "h", "ao", "ǎo", "ㄏㄠˇ"),  # a before o
    ("xue", 2, "xué", "x", "ve", "üé", "ㄒㄩㄝˊ"),  # e; ü after x written u
    ("dou", 4, "dòu", "d", "ou", "òu", "ㄉㄡˋ"),  # o before u
    ("liu", 2, "liú", "l", "iou", "ióu", "ㄌㄧㄡˊ"),  # iu: on the second letter
    ("gui", 4, "guì", "g", "uei", "uèi", "ㄍㄨㄟˋ"),  # ui: on the second letter
    ("dun", 1, "dūn", "d", "uen", "uēn", "ㄉㄨㄣ"),  # -un is uen; the first tone unmarked
    ("lv", 4, "lǜ", "l", "v", "ǜ", "ㄌㄩˋ"),  # ü after l kept
    ("nv", 3, "nǚ", "n", "v", "ǚ", "ㄋㄩˇ"),  # ü after n kept
    ("lue", 4, "lüè", "l", "ve", "üè", "ㄌㄩㄝˋ"),  # the tables' lue is lüe
    ("ju", 1, "jū", "j", "v", "ǖ", "ㄐㄩ"),  # ü after j written u
    ("qun", 2, "qún", "q", "vn", "ǘn", "ㄑㄩㄣˊ"),  # ün after q
    ("xuan", 3, "xuǎn", "x", "van", "üǎn", "ㄒㄩㄢˇ"),
    ("yu", 2, "yú", "", "v", "ǘ", "ㄩˊ"),  # y is no initial
    ("yue", 4, "yuè", "", "ve", "üè", "ㄩㄝˋ"),
    ("yuan", 2, "yuán", "", "van", "üán", "ㄩㄢˊ"),
    ("yun", 4, "yùn", "", "vn", "ǜn", "ㄩㄣˋ"),
    ("you", 3, "yǒu", "", "iou", "iǒu", "ㄧㄡˇ"),
    ("yi", 1, "yī", "", "i", "ī", "ㄧ"),
    ("yong", 4, "yòng", "", "iong", "iòng", "ㄩㄥˋ"),
    ("wo", 3, "wǒ", "", "uo", "uǒ", "ㄨㄛˇ"),  # w is no initial
    ("wei", 2, "wéi", "", "uei", "uéi", "ㄨㄟˊ"),
    ("wen", 4, "wèn", "", "uen", "uèn", "ㄨㄣˋ"),
    ("wu", 3, "wǔ", "", "u", "ǔ", "ㄨˇ"),
    ("zhong", 1, "zhōng", "zh", "ong", "ōng", "ㄓㄨㄥ"),
    ("xiong", 2, "xióng", "x", "iong", "ióng", "ㄒㄩㄥˊ"),
    ("zhi", 1, "zhī", "zh", "i", "ī", "ㄓ"),  # the buzzing -i: the initial alone
    ("chi", 2, "chí", "ch", "i", "í", "ㄔˊ"),
    ("shi", 4, "shì", "sh", "i", "ì", "ㄕˋ"),
    ("ri", 4, "rì", "r", "i", "ì", "ㄖˋ"),
    ("zi", 3, "zǐ", "z", "i", "ǐ", "ㄗˇ"),
    ("ci", 2, "cí", "c", "i", "í", "ㄘˊ"),
    ("si", 5, "si", "s", "i", "i", "˙ㄙ"),  # the neutral tone: unmarked, ˙ before
    ("de", 5, "de", "d", "e", "e", "˙ㄉㄜ"),
    ("er", 4, "èr", "", "er", "èr", "ㄦˋ"),
    ("ei", 4, "èi", "", "ei", "èi", "ㄟˋ"),
    ("bo", 2, "bó", "b", "o", "ó", "ㄅㄛˊ"),
    ("m", 2, "ḿ", "", "m", "ḿ", "ㄇˊ"),  # the nasal syllables: the mark on the nasal
    ("m", 1, "m̄", "", "m", "m̄", "ㄇ"),  # no precomposed m̄: a combining macron
    ("n", 3, "ň", "", "n", "ň", "ㄋˇ"),
    ("ng", 4, "ǹg", "", "ng", "ǹg", "ㄫˋ"),
    ("hm", 1, "hm̄", "h", "m", "m̄", "ㄏㄇ"),
    ("hng", 3, "hňg", "h", "ng", "ňg", "ㄏㄫˇ"),
]

# (syllable, Ascii, loose initial, loose final, loose final with the mark
# of tone 1, MarkAt, FinalMarkAt): the forms of pypinyin's NORMAL and
# TONE2 and its strict=False.
LOOSE_CASES = [
    ("zhong", "zhong", "zh", "ong", "ōng", 3, 1),
    ("lue", "lve", "l", "ve", "üē", 3, 2),
    ("lv", "lv", "l", "v", "ǖ", 2, 1),
    ("yu", "yu", "y", "u", "ū", 2, 1),
    ("you", "you", "y", "ou", "ōu", 2, 2),
    ("wo", "wo", "w", "o", "ō", 2, 2),
    ("ju", "ju", "j", "u", "ū", 2, 1),
    ("liu", "liu", "l", "iu", "iū", 3, 2),
    ("gui", "gui", "g", "ui", "uī", 3, 2),
    ("m", "m", "", "m", "m̄", 1, 1),
]


class SpellingRules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        sys.path.insert(0, str(GENERATOR.parent))
        from tablegen import spellings

        cls.spellings = spellings

    def test_marks_initials_finals_and_zhuyin(self):
        for text, tone, marked, initial, final, final_marked, zhuyin in CASES:
            with self.subTest(syllable=text, tone=tone):
                spelling = self.spellings.spelling_of(text)
                self.assertEqual(spelling.marked[tone - 1], marked)
                self.assertEqual((spelling.initial, spelling.final), (initial, final))
                self.assertEqual(spelling.final_marked[tone - 1], final_marked)
                self.assertEqual(spelling.zhuyin[tone - 1], zhuyin)

    def test_loose_forms_and_digit_places(self):
        for text, ascii, initial, final, marked, mark_at, final_mark_at in LOOSE_CASES:
            with self.subTest(syllable=text):
                spelling = self.spellings.spelling_of(text)
                self.assertEqual(
                    (spelling.ascii, spelling.loose_initial, spelling.loose_final,
                     spelling.loose_final_marked[0], spelling.mark_at, spelling.final_mark_at),
                    (ascii, initial, final, marked, mark_at, final_mark_at),
                )

    def test_every_syllable_of_the_data_splits(self):
        """Every number of both lists gets a spelling whose marked forms
        are precomposed (NFC) and whose initial and final spell it."""
        import unicodedata

        from tablegen.spelling_command_line import numbered_syllables

        slots = numbered_syllables(GENERATOR.parent / "data")
        built = self.spellings.build_spellings(slots)
        self.assertEqual(len(built), self.spellings.SPELLING_COUNT)
        for (text, _), spelling in zip(slots, built[1:]):
            if not text:
                self.assertIsNone(spelling)
                continue
            with self.subTest(syllable=text):
                for form in spelling.marked + spelling.final_marked:
                    self.assertEqual(form, unicodedata.normalize("NFC", form))
                self.assertEqual(spelling.loose_initial + spelling.loose_final, spelling.ascii)
                self.assertEqual(spelling.marked[4].replace("ü", "v"), spelling.ascii)

    def test_the_tone_letters_of_the_readings_have_gbk_codes(self):
        """Every letter that the syllables of the reading table write has a
        GBK code of row A8, ḿ and ǹ included; only combining marks and ㄫ
        have none."""
        characters = {
            c.text: c for c in self.spellings.spelling_characters(
                [self.spellings.spelling_of(t) for t in ("lv", "lue", "m", "n", "ng", "a")]
            )
        }
        self.assertEqual(characters["ḿ"].gbk, 0xA8BC)
        self.assertEqual(characters["ǹ"].gbk, 0xA8BF)
        self.assertEqual(characters["ǜ"].gbk, 0xA8B8)
        self.assertEqual(characters["ü"].gbk, 0xA8B9)
        self.assertEqual(characters["ㄩ"].gbk, 0xA8E9)
        self.assertEqual({c.text for c in characters.values() if not c.gbk},
                         {"\u0304", "\u030c", "\u0300", "ㄫ"})


class SpellingGeneratorRefuses(unittest.TestCase):
    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="spelling-checks-"))
        self.data = self.work / "data"
        shutil.copytree(GENERATOR.parent / "data", self.data)
        self.output = self.work / "SpellingTables.cpp"

    def tearDown(self):
        shutil.rmtree(self.work)

    def test_faulty_extra_syllables(self):
        name = "extra_syllables.txt"
        pristine = (self.data / name).read_text(encoding="utf-8")
        cases = [
            ("423 lo", "423 lvo", ["extra_syllables.txt:", "'lvo' splits into no initial"]),
            ("423 lo", "423 zhang", ["'zhang' already has number"]),
            ("423 lo", "424 lo", ["number '424' out of order, expected 423"]),
            ("423 lo", "423 lo\n424 sei", []),  # in order, but one number too many
            ("\n409 hm", "\n409 h-m", ["'h-m' is no syllable"]),
        ]
        for old, new, words in cases:
            with self.subTest(spoilt=new):
                self.assertIn(old, pristine)
                (self.data / name).write_text(pristine.replace(old, new, 1), encoding="utf-8")
                result = subprocess.run(
                    [sys.executable, str(GENERATOR), "--data-dir", str(self.data),
                     "--output", str(self.output)],
                    capture_output=True, text=True,
                )
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                for word in words or ["SpellingTables.h declares 423"]:
                    self.assertIn(word, result.stderr)
                self.assertFalse(self.output.exists(), "wrote a catalogue anyway")


if __name__ == "__main__":
    GENERATOR = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main()
