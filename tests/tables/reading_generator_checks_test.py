#!/usr/bin/env python3
"""The generators of the reading lists, of the surnames and of the
simplified forms refuse faulty data with a message that names the fault,
and write nothing then; on a small Unihan of their own the reading lists
come out in order of use and the simplified forms fold as they should.

Each refusal copies tools/data to a temporary folder, spoils one file and
runs the generator on the copy, with Debian's Unihan.

Usage: reading_generator_checks_test.py PATH/TO/tools
"""

import bz2
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = None  # set from the command line
sys.dont_write_bytecode = True


class DataCopy(unittest.TestCase):
    GENERATOR = None
    OUTPUT = None

    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="reading-checks-"))
        self.data = self.work / "data"
        shutil.copytree(TOOLS / "data", self.data)
        self.unihan_dir = None  # the generator's default, Debian's unicode-data

    def tearDown(self):
        shutil.rmtree(self.work)

    def run_generator(self):
        command = [sys.executable, str(TOOLS / self.GENERATOR), "--data-dir", str(self.data),
                   "--output", str(self.work / self.OUTPUT)]
        if self.unihan_dir:
            command += ["--unihan-dir", str(self.unihan_dir)]
        return subprocess.run(command, capture_output=True, text=True)

    def edit(self, name, old, new):
        path = self.data / name
        text = path.read_text(encoding="utf-8")
        self.assertIn(old, text, f"{name} has no {old!r} to spoil")
        path.write_text(text.replace(old, new, 1), encoding="utf-8")

    def append(self, name, lines):
        with open(self.data / name, "a", encoding="utf-8") as stream:
            stream.write(lines)

    def assert_refused(self, *words):
        result = self.run_generator()
        self.assertEqual(result.returncode, 1, result.stderr)
        for word in words:
            self.assertIn(word, result.stderr)
        self.assertFalse((self.work / self.OUTPUT).exists(), "wrote a table anyway")


def write_unihan(folder, readings, version="15.0.0", variants=()):
    """A Unihan folder whose readings file holds READINGS and whose variants
    file VARIANTS, lines of "U+XXXX<TAB>field<TAB>value"."""
    folder.mkdir()
    for name, lines in (("Unihan_Readings.txt", readings), ("Unihan_Variants.txt", variants)):
        with bz2.open(folder / f"{name}.bz2", "wt", encoding="utf-8") as stream:
            stream.write(f"#\n# {name}\n# Unicode version: {version}\n#\n")
            stream.writelines(line + "\n" for line in lines)


class ReadingListGeneratorChecks(DataCopy):
    GENERATOR = "generate_reading_lists.py"
    OUTPUT = "ReadingLists.cpp"

    def test_readings_in_order_of_use_and_leftovers_counted(self):
        sys.path.insert(0, str(TOOLS))
        from tablegen.layout import index_of
        from tablegen.reading_lists import build_reading_lists

        folder = self.work / "unihan"
        write_unihan(folder, [
            # kHanyuPinlu's counts come first whatever the field order; the
            # other modern readings follow in field order, each once; a
            # classical reading that a modern field also gives is modern.
            "U+884C\tkHanyuPinlu\tháng(218) xíng(2943)",
            "U+884C\tkHanyuPinyin\t20811.060:háng,xìng,xíng,hàng",
            "U+884C\tkMandarin\txíng",
            "U+884C\tkTGHZ2013\t131.140:háng 136.100:héng",
            "U+884C\tkXHC1983\t0443.050:hàng 0460.010:xìng",
            # r and e-circumflex are no syllables of either list; lǜ is lv,
            # lüè is lue; the neutral tone is 5; shei is an extra syllable.
            "U+513F\tkHanyuPinlu\tr(3254) ér(581)",
            "U+6B38\tkMandarin\tê̄ ǎi",
            "U+7EFF\tkMandarin\tlǜ",
            "U+7565\tkMandarin\tlüè",
            "U+4E86\tkHanyuPinlu\tle(30101)",
            "U+8C01\tkTGHZ2013\t329.160:shéi",
        ])
        lists = build_reading_lists(self.data, folder)

        def spelled(character):
            code = character.encode("cp936")
            cell = index_of(code[0], code[1])
            return (" ".join(map(lists.syllables.text, lists.modern[cell])),
                    " ".join(map(lists.syllables.text, lists.classical[cell])))

        self.assertEqual(spelled("行"), ("xing2 hang2 heng2 hang4 xing4", ""))
        self.assertEqual(spelled("儿"), ("er2", ""))
        self.assertEqual(spelled("欸"), ("ai3", ""))
        self.assertEqual(spelled("绿"), ("lv4", ""))
        self.assertEqual(spelled("略"), ("lue4", ""))
        self.assertEqual(spelled("了"), ("le5", ""))
        self.assertEqual(spelled("谁"), ("shei2", ""))
        self.assertEqual(spelled("長"), ("", ""))  # no data: an empty list
        self.assertEqual(dict(lists.dropped), {"r": 1, "ê": 1})

    def test_the_untouched_data_is_accepted(self):
        result = self.run_generator()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("left out, syllable 'r' in neither list", result.stdout)

    def test_extra_syllable_numbered_out_of_order(self):
        self.edit("extra_syllables.txt", "\n408 ng\n409 hm\n", "\n409 hm\n408 ng\n")
        self.assert_refused("extra_syllables.txt:", "number '409' out of order, expected 408")

    def test_extra_syllable_that_the_list_has(self):
        self.edit("extra_syllables.txt", "\n408 ng\n", "\n408 shui\n")
        self.assert_refused("extra_syllables.txt:", "'shui' already has number")

    def test_extra_syllable_with_tone(self):
        self.edit("extra_syllables.txt", "\n414 shei\n", "\n414 shei2\n")
        self.assert_refused("extra_syllables.txt:", "'shei2' is no syllable")

    def test_other_unicode_version(self):
        self.unihan_dir = self.work / "unihan"
        write_unihan(self.unihan_dir, [], version="99.0.0")
        self.assert_refused("Unicode version 99.0.0, expected 15.0.0")


class SurnameGeneratorChecks(DataCopy):
    GENERATOR = "generate_surnames.py"
    OUTPUT = "SurnameTables.cpp"

    def test_the_untouched_data_is_accepted(self):
        result = self.run_generator()
        self.assertEqual(result.returncode, 0, result.stderr)
        # 萬 is the traditional form of 万 but never reads mo.
        self.assertIn("left out, 萬俟 (from 万俟): Unihan gives 萬 no mo4", result.stdout)
        text = (self.work / self.OUTPUT).read_text(encoding="utf-8")
        self.assertIn("// 尉遲 yu4 chi2", text)
        self.assertNotIn("萬俟", text)

    def test_reading_that_unihan_does_not_give(self):
        self.edit("surnames.txt", "\n尉迟 yùchí", "\n尉迟 yùcí")
        self.assert_refused("surnames.txt:", "'yùcí' is no reading of 尉 then 迟")

    def test_reading_in_another_tone(self):
        self.edit("surnames.txt", "\n单 shàn", "\n单 shān")
        self.assert_refused("surnames.txt:", "'shān' is no reading of 单")

    def test_surname_of_three_characters(self):
        self.append("surnames.txt", "欧阳修 ōuyángxiū\n")
        self.assert_refused("surnames.txt:", "1 to 2 characters, not 3")

    def test_character_outside_gbk(self):
        self.append("surnames.txt", "x shàn\n")
        self.assert_refused("surnames.txt:", "no Chinese character of GBK")

    def test_surname_that_reads_as_its_character_does(self):
        self.append("surnames.txt", "冼 xiǎn\n")
        self.assert_refused("surnames.txt:", "冼 reads 'xiǎn' anyway")

    def test_duplicate_surname(self):
        self.append("surnames.txt", "单 shàn\n")
        self.assert_refused("surnames.txt:", "duplicate key 单")

    def test_traditional_form_that_another_entry_reads_otherwise(self):
        self.append("surnames.txt", "單 chán\n")
        self.assert_refused("單, a traditional form of 单, is also 單, which reads otherwise")

    def test_refused_form_that_no_surname_has(self):
        self.append("surnames.txt", "甲乙 none\n")
        self.assert_refused("surnames.txt:", "甲乙 is no traditional form")


class SimplifiedFormGeneratorChecks(unittest.TestCase):
    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="simplified-checks-"))
        self.output = self.work / "SimplifiedForms.cpp"

    def tearDown(self):
        shutil.rmtree(self.work)

    def generate(self, variants):
        folder = self.work / "unihan"
        write_unihan(folder, [], variants=variants)
        return subprocess.run(
            [sys.executable, str(TOOLS / "generate_simplified_forms.py"),
             "--unihan-dir", str(folder), "--output", str(self.output)],
            capture_output=True, text=True)

    def test_folds_once_and_to_the_end(self):
        result = self.generate([
            "U+9280\tkSimplifiedVariant\tU+94F6",  # 銀 银
            "U+4E7E\tkSimplifiedVariant\tU+4E7E U+5E72",  # 乾 is its own form
            "U+9577\tkSimplifiedVariant\tU+2B5AF U+957F",  # 長: the first form GBK has
            # 後 to 后 through a variant that folds again: to the end.
            "U+5F8C\tkSimplifiedVariant\tU+9F8D",
            "U+9F8D\tkSimplifiedVariant\tU+540E",
        ])
        self.assertEqual(result.returncode, 0, result.stderr)
        text = self.output.read_text(encoding="utf-8")
        self.assertIn("// 銀 银", text)
        self.assertIn("// 長 长", text)
        self.assertIn("// 後 后", text)
        self.assertIn("// 龍 后", text)
        self.assertNotIn("// 乾", text)
        self.assertIn("through a second variant: 1", result.stdout)

    def test_loop_of_variants(self):
        result = self.generate([
            "U+9280\tkSimplifiedVariant\tU+94F6",
            "U+94F6\tkSimplifiedVariant\tU+9280",
        ])
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("kSimplifiedVariant loops: 银 → 銀 → 银", result.stderr)
        self.assertFalse(self.output.exists(), "wrote a table anyway")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    TOOLS = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=1)
