#!/usr/bin/env python3
"""The tone generator refuses a cell left without a tone and a hand-written
tone that does not fit the reading table, instead of writing a table that
would give some character no tone or the tone of another syllable.

Each case copies tools/data to a temporary folder, spoils hand_tones.txt and
runs the generator on the copy.

Usage: tone_generator_checks_test.py PATH/TO/generate_tones.py
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

GENERATOR = None  # set from the command line
HAND_TONES = "hand_tones.txt"


class ToneGeneratorChecks(unittest.TestCase):
    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="tone-checks-"))
        self.data = self.work / "data"
        self.output = self.work / "ToneTables.cpp"
        shutil.copytree(GENERATOR.parent / "data", self.data)

    def tearDown(self):
        shutil.rmtree(self.work)

    def run_generator(self):
        command = [sys.executable, str(GENERATOR), "--data-dir", str(self.data),
                   "--output", str(self.output)]
        return subprocess.run(command, capture_output=True, text=True)

    def edit(self, old, new):
        path = self.data / HAND_TONES
        text = path.read_text(encoding="utf-8")
        self.assertIn(old, text, f"{HAND_TONES} has no {old!r} to spoil")
        path.write_text(text.replace(old, new, 1), encoding="utf-8")

    def test_the_untouched_data_is_accepted(self):
        result = self.run_generator()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("hand_tones.txt", result.stdout)
        self.assertIn("const std::uint8_t GBKToneIndex", self.output.read_text(encoding="utf-8"))

    def test_faulty_hand_tones(self):
        cases = [
            # A cell whose syllable no field gives, left without its row.
            ("FD9B 龥 yue  4", "", ["1 cells have a syllable", "FD9B 龥 yue"]),
            # The row names a syllable the table does not give the cell.
            ("8140 丂 yu   2", "8140 丂 kao  2", [f"{HAND_TONES}:", "reads 'yu' in the table"]),
            # Unihan gives the cell its tone: the row is not needed.
            ("B892 笒", "B0A1 啊 a 1 # spoilt\nB892 笒", ["B0A1 啊 needs no hand-written tone"]),
            # A cell without syllable takes no tone.
            ("8140 丂 yu   2  #", "8143 丂 yu 2 #", ["8143 is no cell of a character"]),
            ("8140 丂 yu   2", "8140 丂 yu   6", ["tone '6' is none of 1 to 5"]),
            ("8140 丂 yu   2", "8140 丁 yu   2", ["8140 is '丂' in GBK, not '丁'"]),
            ("85DE 呣 mou  2  # kHanyuPinyin móu, ḿ, m̀", "85DE 呣 mou  2", ["says why"]),
            ("8648 咹", "8000 咹", ["8000 does not follow the key before it"]),
        ]
        pristine = (self.data / HAND_TONES).read_text(encoding="utf-8")
        for old, new, words in cases:
            with self.subTest(spoilt=new or old):
                (self.data / HAND_TONES).write_text(pristine, encoding="utf-8")
                self.edit(old, new)
                result = self.run_generator()
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                for word in words:
                    self.assertIn(word, result.stderr)
                self.assertFalse(self.output.exists(), "wrote a table anyway")


if __name__ == "__main__":
    GENERATOR = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main()
