"""The command line of tools/generate_tones.py: its options and defaults,
the one-line message and exit status 1 for faulty data, writing the file
only once the table is built, and the summary of how each cell's tone was
decided."""

import argparse
import pathlib
import sys

from .data_files import DataError
from .tables import build_tables
from .tone_cpp_source import render
from .tones import HAND_TONES_FILE, TONE_FIELDS, build_tone_index, load_tone_unihan
from .unihan import DEFAULT_UNIHAN_DIR, UNIHAN_VERSION

TOOLS_DIR = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_DATA_DIR = TOOLS_DIR / "data"
DEFAULT_OUTPUT = TOOLS_DIR.parent / "pinyin" / "ToneTables.cpp"
PROGRAM = "generate_tones.py"


def print_summary(tone_index, out):
    print(f"Tones of the reading table from Unihan {UNIHAN_VERSION}, cells by rule:", file=out)
    for rule, count in tone_index.by_rule.most_common():
        print(f"  {rule:<44}{count:6}", file=out)
    print(f"Hand-written tones ({HAND_TONES_FILE}):", file=out)
    for row in tone_index.hand_tones:
        print(f"  {row.code:04X} {row.character} {row.syllable}{row.tone}  {row.why}", file=out)


def main(argv):
    parser = argparse.ArgumentParser(
        description="Writes pinyin/ToneTables.cpp, the tone of every cell of the"
        " character reading table."
    )
    parser.add_argument("--output", type=pathlib.Path, default=DEFAULT_OUTPUT)
    parser.add_argument(
        "--data-dir", type=pathlib.Path, default=DEFAULT_DATA_DIR,
        help="where the data files are (default: tools/data)",
    )
    parser.add_argument(
        "--unihan-dir", type=pathlib.Path, default=DEFAULT_UNIHAN_DIR,
        help=f"where the Unihan files are (default: {DEFAULT_UNIHAN_DIR})",
    )
    args = parser.parse_args(argv)
    try:
        tables = build_tables(args.data_dir, args.unihan_dir)
        tone_index = build_tone_index(
            tables.index, tables.syllables, args.data_dir, load_tone_unihan(args.unihan_dir)
        )
    except DataError as error:
        print(f"{PROGRAM}: {error}", file=sys.stderr)
        return 1
    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_text(render(tone_index, TONE_FIELDS), encoding="utf-8", newline="\n")
    print_summary(tone_index, sys.stdout)
    return 0
