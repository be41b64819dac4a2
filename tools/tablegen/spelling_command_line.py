"""The command line of tools/generate_spellings.py: its options and
defaults, the one-line message and exit status 1 for faulty data, writing
the file only once the catalogue is built, and a short summary."""

import argparse
import pathlib
import sys

from .data_files import NO_TEXT, DataError, read_data
from .spelling_cpp_source import render
from .spellings import SPELLING_COUNT, build_spellings, spelling_characters
from .syllable_list import SYLLABLES_FILE, SyllableList, read_extra_syllables

TOOLS_DIR = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_DATA_DIR = TOOLS_DIR / "data"
DEFAULT_OUTPUT = TOOLS_DIR.parent / "pinyin" / "SpellingTables.cpp"
PROGRAM = "generate_spellings.py"


def numbered_syllables(data_dir):
    """[(text, where)] by syllable number from 1: the list's slots ("" for
    an empty one), then the extra syllables."""
    entries = read_data(data_dir, SYLLABLES_FILE)
    syllables = SyllableList(entries)
    slots = [("" if e.value == NO_TEXT else e.value, e.where()) for e in entries]
    slots += read_extra_syllables(data_dir, syllables)
    if len(slots) + 1 != SPELLING_COUNT:
        raise DataError(
            f"{len(slots)} syllable numbers, but SpellingTables.h declares"
            f" {SPELLING_COUNT - 1}: change SpellingCount there and SPELLING_COUNT"
            " in tools/tablegen/spellings.py together"
        )
    return slots


def main(argv):
    parser = argparse.ArgumentParser(
        description="Writes pinyin/SpellingTables.cpp, the spellings of every syllable"
        " number in every output style."
    )
    parser.add_argument("--output", type=pathlib.Path, default=DEFAULT_OUTPUT)
    parser.add_argument(
        "--data-dir", type=pathlib.Path, default=DEFAULT_DATA_DIR,
        help="where the data files are (default: tools/data)",
    )
    args = parser.parse_args(argv)
    try:
        spellings = build_spellings(numbered_syllables(args.data_dir))
    except DataError as error:
        print(f"{PROGRAM}: {error}", file=sys.stderr)
        return 1
    characters = spelling_characters(spellings)
    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_text(render(spellings, characters), encoding="utf-8", newline="\n")
    print(f"Spellings of {sum(1 for s in spellings if s)} syllables;"
          f" {len(characters)} characters outside ASCII, of which GBK lacks:"
          f" {' '.join(c.shown for c in characters if not c.gbk) or 'none'}")
    return 0
