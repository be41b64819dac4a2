"""Shared set-up of the module's tests: the built module and the built filter
come from the build tree (CTest gives their places in the environment), and
the case table of the conversion routine is read from tests/data."""

import os
import re
import subprocess
from pathlib import Path

import pytest

CASES_FILE = Path(__file__).resolve().parent.parent / "data" / "text_to_pinyin_cases.txt"


def filter_path():
    path = os.environ.get("MIVORA_PINYIN_FILTER")
    if not path:
        pytest.fail("MIVORA_PINYIN_FILTER names no filter: run the tests through CTest")
    return path


def run_filter(text, *options):
    """The filter's output for text (given as UTF-8) with the options, as str."""
    done = subprocess.run(
        [filter_path(), *options],
        input=text.encode("utf-8", "surrogatepass"),
        capture_output=True,
        check=False,
        timeout=60,
    )
    assert done.returncode == 0, done.stderr.decode()
    return done.stdout.decode("utf-8")


def _unescape(field):
    return re.sub(
        rb"\\(x[0-9A-Fa-f]{2}|\\)",
        lambda m: b"\\" if m.group(1) == b"\\" else bytes([int(m.group(1)[1:], 16)]),
        field.encode("ascii"),
    )


def load_cases():
    """The rows of the case table, each as (id, gbk_input, mode, max_len, expected)."""
    rows = []
    for line in CASES_FILE.read_text(encoding="ascii").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        ident, hex_input, mode, max_len, expected = line.split("\t")
        rows.append(
            pytest.param(
                bytes.fromhex(hex_input), int(mode), int(max_len), _unescape(expected), id=ident
            )
        )
    return rows
