"""The command line of tools/generate_phrases.py: its options and defaults,
the one-line message and exit status 1 for faulty data, writing the file
only once the table is built, and the summary of what went in."""

import argparse
import pathlib
import sys

from .data_files import DataError
from .phrase_cpp_source import render
from .phrase_tables import build_phrase_tables
from .rime_phrases import DEFAULT_RIME_CHANGELOG, DEFAULT_RIME_DIR, RIME_DICT_FILE
from .unihan import DEFAULT_UNIHAN_DIR

TOOLS_DIR = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_DATA_DIR = TOOLS_DIR / "data"
DEFAULT_OUTPUT = TOOLS_DIR.parent / "pinyin" / "PhraseTables.cpp"
PROGRAM = "generate_phrases.py"


def print_summary(tables, out):
    print(f"Phrase table: {tables.word_count} words over {tables.letter_count} letters", file=out)
    print(
        f"  characters whose most frequent reading replaces the table's: {tables.single_count}",
        file=out,
    )
    for reason, count in sorted(tables.dropped.items()):
        print(f"  words left out, {reason}: {count}", file=out)
    print(f"  traditional characters folded onto a letter: {tables.folded_cells}", file=out)
    for rule, count in tables.tone_counts.most_common():
        print(f"  tones: {rule}: {count}", file=out)
    print(
        f"  trie: {len(tables.trie)} slots of 8 bytes and their readings of 8 bytes"
        f" ({16 * len(tables.trie)} bytes)",
        file=out,
    )


def main(argv):
    parser = argparse.ArgumentParser(
        description="Writes pinyin/PhraseTables.cpp, the words that choose the"
        " readings of the conversion's phrase mode."
    )
    parser.add_argument("--output", type=pathlib.Path, default=DEFAULT_OUTPUT)
    parser.add_argument(
        "--data-dir", type=pathlib.Path, default=DEFAULT_DATA_DIR,
        help="where the data files are (default: tools/data)",
    )
    parser.add_argument(
        "--rime-dir", type=pathlib.Path, default=DEFAULT_RIME_DIR,
        help=f"where {RIME_DICT_FILE} is (default: {DEFAULT_RIME_DIR})",
    )
    parser.add_argument(
        "--rime-changelog", type=pathlib.Path, default=DEFAULT_RIME_CHANGELOG,
        help=f"the Debian changelog that names its version (default: {DEFAULT_RIME_CHANGELOG})",
    )
    parser.add_argument(
        "--unihan-dir", type=pathlib.Path, default=DEFAULT_UNIHAN_DIR,
        help=f"where the Unihan files are (default: {DEFAULT_UNIHAN_DIR})",
    )
    args = parser.parse_args(argv)
    try:
        tables = build_phrase_tables(
            args.data_dir, args.rime_dir, args.rime_changelog, args.unihan_dir
        )
    except DataError as error:
        print(f"{PROGRAM}: {error}", file=sys.stderr)
        return 1
    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_text(render(tables), encoding="utf-8", newline="\n")
    print_summary(tables, sys.stdout)
    return 0
