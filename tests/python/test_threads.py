"""Calls from several threads at once, and the GIL left free while a long text
converts."""

import sys
import threading
from concurrent.futures import ThreadPoolExecutor

import pytest

from mivora_pinyin import Style, lazy_pinyin, pinyin, slug, syllables, text_to_pinyin, to_pinyin

TEXTS = [
    "汉字转拼音",
    "中国\r\n汉字\n",
    "Hello, 世界! 😀\n" * 3000,  # long enough to convert without the GIL
    "汉。字①Θ\n" * 5000,
]


def convert_all():
    return [
        (to_pinyin(t), to_pinyin(t, initials=True, keep=True), syllables(t),
         text_to_pinyin(t.encode("gbk", "replace"), 3, 2**31 - 1),
         to_pinyin(t, keep_text=True, style="marks", phrases=True), slug(t),
         syllables(t, all_readings=True), lazy_pinyin(t, Style.TONE2, errors=str.upper),
         pinyin(t, heteronym=True))
        for t in TEXTS
    ]


def test_threads_calling_at_once_get_what_one_thread_gets():
    expected = convert_all()
    with ThreadPoolExecutor(max_workers=8) as pool:
        results = list(pool.map(lambda _: [convert_all() for _ in range(5)], range(16)))
    for per_thread in results:
        for result in per_thread:
            assert result == expected


# The conversions that read a long text without the GIL: to_pinyin and
# slug() whole, syllables, lazy_pinyin and pinyin while they read the text
# (their lists need the GIL).
LONG_CALLS = {
    "to_pinyin": to_pinyin,
    "to_pinyin keep_text": lambda text: to_pinyin(text, keep_text=True, style="marks"),
    "slug": slug,
    "syllables": lambda text: syllables(text, phrases=True),
    "lazy_pinyin": lazy_pinyin,
    "pinyin": pinyin,
}


@pytest.mark.parametrize("convert", LONG_CALLS.values(), ids=LONG_CALLS.keys())
def test_other_threads_run_while_a_long_text_converts(convert):
    # With a switch interval of an hour, the interpreter itself never takes
    # the GIL from the converting thread: this thread can only wake before
    # the conversion ends if the module has let go of the GIL.
    line = "汉字转拼音，Hello\n"
    count = 2_000_000
    started, finished = threading.Event(), threading.Event()
    outcome = {}

    def run():
        started.set()
        outcome["result"] = convert(line * count)
        finished.set()

    old_interval = sys.getswitchinterval()
    sys.setswitchinterval(3600)
    try:
        worker = threading.Thread(target=run)
        worker.start()
        started.wait()
        woke_during_conversion = not finished.is_set()
        worker.join()
    finally:
        sys.setswitchinterval(old_interval)
    assert woke_during_conversion
    # Each line ends a run of other text, so the result of the lines is
    # that of one line, repeated.
    assert outcome["result"] == convert(line) * count
