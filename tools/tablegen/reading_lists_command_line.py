"""The command line of tools/generate_reading_lists.py: its options and
defaults, the one-line message and exit status 1 for faulty data, writing
the file only once the lists are built, and the summary of what went in."""

import argparse
import pathlib
import sys

from .data_files import DataError
from .reading_lists import build_reading_lists
from .reading_lists_cpp_source import render
from .unihan import DEFAULT_UNIHAN_DIR, UNIHAN_READINGS_FILE

TOOLS_DIR = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_DATA_DIR = TOOLS_DIR / "data"
DEFAULT_OUTPUT = TOOLS_DIR.parent / "pinyin" / "ReadingLists.cpp"
PROGRAM = "generate_reading_lists.py"


def print_summary(lists, out):
    cells = len(lists.modern)
    print(f"Reading lists: {lists.characters} characters with readings", file=out)
    print(f"  modern readings:    {sum(map(len, lists.modern)):6}", file=out)
    print(f"  classical readings: {sum(map(len, lists.classical)):6}", file=out)
    print(
        f"  stored: {len(lists.flat)} readings of 2 bytes, {cells} cells of 4 bytes"
        f" ({2 * len(lists.flat) + 4 * cells} bytes)",
        file=out,
    )
    for spelling, count in sorted(lists.dropped.items()):
        print(
            f"  left out, syllable {spelling!r} in neither list: the reading of {count}"
            " characters",
            file=out,
        )


def main(argv):
    parser = argparse.ArgumentParser(
        description="Writes pinyin/ReadingLists.cpp, every reading of each character"
        " of GBK, toned, from Unihan."
    )
    parser.add_argument("--output", type=pathlib.Path, default=DEFAULT_OUTPUT)
    parser.add_argument(
        "--data-dir", type=pathlib.Path, default=DEFAULT_DATA_DIR,
        help="where syllables.txt and extra_syllables.txt are (default: tools/data)",
    )
    parser.add_argument(
        "--unihan-dir", type=pathlib.Path, default=DEFAULT_UNIHAN_DIR,
        help=f"where {UNIHAN_READINGS_FILE} is (default: {DEFAULT_UNIHAN_DIR})",
    )
    args = parser.parse_args(argv)
    try:
        lists = build_reading_lists(args.data_dir, args.unihan_dir)
    except DataError as error:
        print(f"{PROGRAM}: {error}", file=sys.stderr)
        return 1
    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_text(render(lists), encoding="utf-8", newline="\n")
    print_summary(lists, sys.stdout)
    return 0
