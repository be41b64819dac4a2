"""The command line of tools/generate_surnames.py: its options and
defaults, the one-line message and exit status 1 for faulty data, writing
the file only once the table is built, and the summary of what went in."""

import argparse
import pathlib
import sys

from .data_files import DataError
from .surname_cpp_source import render
from .surnames import SURNAMES_FILE, build_surname_tables
from .unihan import DEFAULT_UNIHAN_DIR

TOOLS_DIR = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_DATA_DIR = TOOLS_DIR / "data"
DEFAULT_OUTPUT = TOOLS_DIR.parent / "pinyin" / "SurnameTables.cpp"
PROGRAM = "generate_surnames.py"


def print_summary(tables, out):
    compound = sum(len(surname.codes) == 2 for surname in tables.entries)
    print(f"Surnames: {len(tables.entries)}, {compound} of them compound", file=out)
    print(f"  from {SURNAMES_FILE}: {tables.explicit}", file=out)
    print(f"  traditional forms added: {len(tables.entries) - tables.explicit}", file=out)
    for form, source, why in tables.left_out:
        print(f"  left out, {form} (from {source}): {why}", file=out)


def main(argv):
    parser = argparse.ArgumentParser(
        description="Writes pinyin/SurnameTables.cpp, the surnames that a person's"
        " name starts with and their readings."
    )
    parser.add_argument("--output", type=pathlib.Path, default=DEFAULT_OUTPUT)
    parser.add_argument(
        "--data-dir", type=pathlib.Path, default=DEFAULT_DATA_DIR,
        help=f"where {SURNAMES_FILE} and the syllable lists are (default: tools/data)",
    )
    parser.add_argument(
        "--unihan-dir", type=pathlib.Path, default=DEFAULT_UNIHAN_DIR,
        help=f"where the Unihan files are (default: {DEFAULT_UNIHAN_DIR})",
    )
    args = parser.parse_args(argv)
    try:
        tables = build_surname_tables(args.data_dir, args.unihan_dir)
    except DataError as error:
        print(f"{PROGRAM}: {error}", file=sys.stderr)
        return 1
    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_text(render(tables), encoding="utf-8", newline="\n")
    print_summary(tables, sys.stdout)
    return 0
