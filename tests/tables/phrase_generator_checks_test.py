#!/usr/bin/env python3
"""The phrase generator refuses a faulty word list or a word list of another
version with a message that names the fault, and writes nothing then; on a
small list it leaves out, and counts, the words it cannot hold.

Each case writes a small pinyin_simp.dict.yaml and changelog to a temporary
folder and runs the generator on them, with the project's syllable list and
Debian's Unihan.

Usage: phrase_generator_checks_test.py PATH/TO/generate_phrases.py
"""

import gzip
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

GENERATOR = None  # set from the command line
sys.dont_write_bytecode = True

HEADER = "# Rime dictionary\n---\nname: pinyin_simp\nversion: \"0.1\"\n...\n\n"


class PhraseGeneratorChecks(unittest.TestCase):
    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="phrase-checks-"))
        self.output = self.work / "PhraseTables.cpp"
        sys.path.insert(0, str(GENERATOR.parent))
        from tablegen.rime_phrases import RIME_PACKAGE_VERSION

        self.version = RIME_PACKAGE_VERSION
        # The data of the tools, with a word list that fits the small lists
        # of these cases.
        self.data = self.work / "data"
        shutil.copytree(GENERATOR.parent / "data", self.data)
        self.write_word_tones("银行 yin2 hang2\n")

    def write_word_tones(self, lines):
        (self.data / "word_tones.txt").write_text("# word tones\n" + lines, encoding="utf-8")

    def tearDown(self):
        shutil.rmtree(self.work)

    def run_generator(self, words, version=None):
        (self.work / "pinyin_simp.dict.yaml").write_text(HEADER + words, encoding="utf-8")
        with gzip.open(self.work / "changelog.Debian.gz", "wt", encoding="utf-8") as stream:
            stream.write(f"rime-pinyin-simp ({version or self.version}) unstable; urgency=medium\n")
        command = [
            sys.executable, str(GENERATOR), "--output", str(self.output),
            "--rime-dir", str(self.work),
            "--rime-changelog", str(self.work / "changelog.Debian.gz"),
            "--data-dir", str(self.data),
        ]
        return subprocess.run(command, capture_output=True, text=True)

    def assert_refused(self, result, *words):
        self.assertEqual(result.returncode, 1, result.stderr)
        for word in words:
            self.assertIn(word, result.stderr)
        self.assertFalse(self.output.exists(), "wrote a table anyway")

    def test_a_small_list_is_accepted_and_its_leftovers_counted(self):
        result = self.run_generator(
            "银行\tyin hang\t10\n"
            "一行\tyi hang\t5\n一行\tyi xing\t9\n"  # the heavier reading wins
            "非得\tfei dei\t3\n"  # dei is no syllable of the list
            "行\txing\t100\n行\thang\t1\n"  # 行 reads xing alone
        )
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Phrase table: 2 words", result.stdout)
        self.assertIn("syllable missing from the list: dei: 1", result.stdout)
        self.assertIn("replaces the table's: 1", result.stdout)
        self.assertIn("rime-data-pinyin-simp", self.output.read_text(encoding="utf-8"))

    def readings(self):
        """The nonzero readings of the written table, as tuples."""
        text = self.output.read_text(encoding="utf-8")
        body = text[text.index("PhraseReadingAt[] = {"):]
        return {
            tuple(int(n) for n in group.split(","))
            for group in re.findall(r"\{([0-9,]+)\}", body)
            if group != "0,0,0,0"
        }

    def test_tones_from_the_word_list_and_from_the_characters(self):
        from tablegen.data_files import read_data
        from tablegen.syllable_list import SYLLABLES_FILE, SyllableList

        number = SyllableList(read_data(self.data, SYLLABLES_FILE)).numbers
        result = self.run_generator(
            "银行\tyin hang\t10\n"  # the list: yin2 hang2
            "一个\tyi ge\t10\n"  # its characters: 一 keeps yi1
            "为了\twei le\t10\n"  # its characters: 为 wei4, 了 le5 (the cell's own)
            "行\txing\t100\n行\thang\t1\n"  # alone: the first xing of Unihan, xing2
        )
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("words with the tones of word_tones.txt: 1", result.stdout)
        toned = lambda syllable, tone: number[syllable] | tone << 10
        self.assertEqual(
            self.readings(),
            {
                (toned("yin", 2), toned("hang", 2), 0, 0),
                (toned("yi", 1), toned("ge", 4), 0, 0),
                (toned("wei", 4), toned("le", 5), 0, 0),
                (toned("xing", 2), 0, 0, 0),
            },
        )

    def test_faulty_word_lists(self):
        cases = [
            ("银行 yin2 xing2\n", "the phrase table reads 银行 yin hang"),
            ("银河 yin2 he2\n", "银河 is no word of the phrase table"),
            ("银行 yin2\n", "2 characters but 1 syllables"),
            ("银行 yin2 hang6\n", "'hang6' is no syllable with a tone 1 to 5"),
            ("银行 yin hang2\n", "'yin' is no syllable with a tone"),
            ("一行 yi2 hang2\n", "一 yi keeps its citation tone 1, not 2"),
            ("银行 yin2 hang2\n银行 yin2 hang2\n", "duplicate key 银行"),
        ]
        for lines, message in cases:
            with self.subTest(lines=lines):
                self.write_word_tones(lines)
                self.assert_refused(
                    self.run_generator("银行\tyin hang\t10\n一行\tyi hang\t5\n"),
                    "word_tones.txt:", message,
                )

    def test_another_version(self):
        self.assert_refused(
            self.run_generator("银行\tyin hang\t10\n", version="0.0~git20990101.0000000-1"),
            "rime-data-pinyin-simp 0.0~git20990101.0000000-1, expected",
        )

    def test_line_of_another_shape(self):
        self.assert_refused(
            self.run_generator("银行\tyin hang\n"), "pinyin_simp.dict.yaml:7:", "expected WORD"
        )

    def test_reading_with_tone_or_capital(self):
        self.assert_refused(self.run_generator("银行\tyín hang\t10\n"), "pinyin_simp.dict.yaml:7:")

    def test_syllables_and_characters_disagree(self):
        self.assert_refused(
            self.run_generator("银行\tyin\t10\n"), "2 characters but 1 syllables"
        )

    def test_no_words(self):
        self.assert_refused(self.run_generator(""), "no words")

    def test_missing_word_list(self):
        self.run_generator("银行\tyin hang\t10\n")
        self.output.unlink()
        (self.work / "pinyin_simp.dict.yaml").unlink()
        command = [
            sys.executable, str(GENERATOR), "--output", str(self.output),
            "--rime-dir", str(self.work),
            "--rime-changelog", str(self.work / "changelog.Debian.gz"),
            "--data-dir", str(self.data),
        ]
        self.assert_refused(
            subprocess.run(command, capture_output=True, text=True), "rime-data-pinyin-simp"
        )


if __name__ == "__main__":
    GENERATOR = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main()
