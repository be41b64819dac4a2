"""The command line of tools/generate_simplified_forms.py: its options and
defaults, the one-line message and exit status 1 for faulty data, writing
the file only once the table is built, and the summary of what went in."""

import argparse
import pathlib
import sys

from .data_files import DataError
from .simplified_forms import build_simplified_forms, render
from .unihan import DEFAULT_UNIHAN_DIR

TOOLS_DIR = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_OUTPUT = TOOLS_DIR.parent / "pinyin" / "SimplifiedForms.cpp"
PROGRAM = "generate_simplified_forms.py"


def print_summary(forms, out):
    print(f"Traditional characters folded: {len(forms.pairs)}", file=out)
    print(f"  through a second variant: {forms.chained}", file=out)
    print(f"  not folded, their own simplified variant: {forms.own_form}", file=out)
    print(f"  not folded, no simplified variant in GBK: {len(forms.outside_gbk)}"
          f" ({''.join(forms.outside_gbk[:20])})", file=out)


def main(argv):
    parser = argparse.ArgumentParser(
        description="Writes pinyin/SimplifiedForms.cpp, the simplified form of every"
        " traditional character of GBK.")
    parser.add_argument("--output", type=pathlib.Path, default=DEFAULT_OUTPUT)
    parser.add_argument(
        "--unihan-dir", type=pathlib.Path, default=DEFAULT_UNIHAN_DIR,
        help=f"where the Unihan files are (default: {DEFAULT_UNIHAN_DIR})")
    args = parser.parse_args(argv)
    try:
        forms = build_simplified_forms(args.unihan_dir)
    except DataError as error:
        print(f"{PROGRAM}: {error}", file=sys.stderr)
        return 1
    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_text(render(forms), encoding="utf-8", newline="\n")
    print_summary(forms, sys.stdout)
    return 0
