"""Shared set-up of the module's tests: the built module and the built filter
come from the build tree (CTest gives their places in the environment), and
the case table of the conversion routine is read from tests/data."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "data"))
from text_to_pinyin_cases import read_cases  # noqa: E402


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


def load_cases():
    """The rows of the case table, each as (gbk_input, mode, max_len, expected) named by its ID."""
    return [
        pytest.param(case.text, case.mode, case.max_len, case.expected, id=case.ident)
        for case in read_cases()
    ]
