"""The Dask example: a cluster of two worker processes converts a corpus
partitioned by lines, and the result equals the filter's output line for
line."""

import random
import subprocess
import sys
from pathlib import Path

from conftest import filter_path

EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "dask_pinyin.py"


def make_corpus(path):
    rng = random.Random(14)
    words = ["汉字", "转", "拼音", "中华人民共和国", "，", "。", "Hello", " ", "2024",
             "😀", "Ａ", "①", "\r", "\ufeff", "\udc80"]
    lines = ["".join(rng.choice(words) for _ in range(rng.randrange(0, 30)))
             for _ in range(4000)]
    # surrogateescape turns the lone surrogate back into the invalid byte
    # 0x80, so the corpus holds invalid UTF-8 as a real file would.
    path.write_bytes("\n".join(lines).encode("utf-8", "surrogateescape"))


def test_cluster_of_two_workers_gives_the_filters_output(tmp_path):
    corpus = tmp_path / "corpus.txt"
    make_corpus(corpus)
    out = tmp_path / "pinyin"
    subprocess.run(
        [sys.executable, "-W", "ignore::UnicodeWarning", str(EXAMPLE), str(corpus), str(out),
         "--workers", "2", "--blocksize", "16KiB"],
        check=True,
        timeout=240,
    )
    parts = sorted(out.glob("part-*.txt"))
    assert len(parts) > 2  # the corpus really was split
    joined = b"".join(part.read_bytes() for part in parts)
    expected = subprocess.run(
        [filter_path(), str(corpus)], capture_output=True, check=False, timeout=60
    ).stdout
    assert joined.decode().splitlines() == expected.decode().splitlines()
    assert joined == expected


def test_functions_pickle_by_name():
    # Dask and multiprocessing send functions to their workers by pickling.
    import pickle

    import mivora_pinyin

    for function in (mivora_pinyin.to_pinyin, mivora_pinyin.syllables,
                     mivora_pinyin.text_to_pinyin, mivora_pinyin.slug,
                     mivora_pinyin.lazy_pinyin, mivora_pinyin.pinyin):
        assert pickle.loads(pickle.dumps(function)) is function
