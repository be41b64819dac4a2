"""load_phrases_dict and load_single_dict: a process-wide list for the
functions shaped like pypinyin's only, loads adding up, a call's own words
over it. The list lives as long as the process: this file is a process of
its own under CTest, and its tests run in order."""

import threading

import pytest

from mivora_pinyin import (Style, Words, lazy_pinyin, load_phrases_dict, load_single_dict,
                           pinyin, slug, syllables, to_pinyin)


def test_before_any_load():
    assert lazy_pinyin("银行") == ["yin", "hang"]
    assert pinyin("中") == [["zhōng"]]


def test_phrases_reach_the_pypinyin_shaped_functions_only():
    load_phrases_dict({"银行": [["yín"], ["xíng"]], "桔子": [["jú"], ["zǐ", "zi"]]})
    assert lazy_pinyin("银行") == ["yin", "xing"]
    assert pinyin("桔子") == [["jú"], ["zǐ"]]
    assert slug("银行", style=Style.NORMAL) == "yin-xing"
    # The conversions of the text read no loaded words.
    assert to_pinyin("银行", phrases=True) == "yin hang"
    assert syllables("银行", phrases=True) == ["yin", "hang"]
    assert slug("银行", phrases=True) == "yin-hang"


def test_single_readings_the_first_of_a_comma_list():
    load_single_dict({0x4E2D: "zhòng,zhōng", "乐": "yuè"})
    assert pinyin("中") == [["zhòng"]]
    assert pinyin("乐") == [["yuè"]]
    assert lazy_pinyin("中国") == ["zhong", "guo"]  # the longer word wins
    assert to_pinyin("中", style="marks") == "zhōng"


def test_a_later_load_wins_and_tone2_is_read():
    load_phrases_dict({"银行": [["yi2n"], ["he2ng"]]}, style="tone2")
    assert lazy_pinyin("银行", Style.TONE3) == ["yin2", "heng2"]
    assert lazy_pinyin("桔子", Style.TONE) == ["jú", "zǐ"]  # an earlier load stays


def test_a_calls_own_words_win_over_the_loaded_ones():
    own = Words({"银行": "yin2 hang2"})
    assert lazy_pinyin("银行", words=own) == ["yin", "hang"]
    assert lazy_pinyin("银行", words=[Words({"中": "zhong1"})]) == ["yin", "heng"]
    assert pinyin("中", words=[Words({"中": "zhong1"})]) == [["zhōng"]]


@pytest.mark.parametrize("call, error, message", [
    (lambda: load_phrases_dict({"银行": [["yín"]]}), ValueError,
     "load_phrases_dict(): '银行': 1 syllable for 2 characters"),
    (lambda: load_phrases_dict({"银行": [["yín"], ["xx"]]}), ValueError,
     "load_phrases_dict(): '银行': "),
    (lambda: load_phrases_dict({"银行": [[], ["xíng"]]}), ValueError,
     "load_phrases_dict(): '银行': a character without readings"),
    (lambda: load_phrases_dict({"银行": "yin xing"}), TypeError,
     "load_phrases_dict(): the readings of a phrase must be a list, not str"),
    (lambda: load_phrases_dict(["银行"]), TypeError, "load_phrases_dict(): phrases_dict must be"),
    (lambda: load_phrases_dict({"银行": [["yín"], ["xíng"]]}, style="tone3"), ValueError,
     "load_phrases_dict(): unknown style: 'tone3'"),
    (lambda: load_single_dict({"中国": "zhōng"}), TypeError,
     "load_single_dict(): a key must be a code point (int), not str"),
    (lambda: load_single_dict({-1: "zhōng"}), ValueError, "load_single_dict(): -1: no code point"),
    (lambda: load_single_dict({0x4E2D: "zhōng guó"}), ValueError,
     "load_single_dict(): 20013: not one syllable"),
    (lambda: load_single_dict({0x4E2D: 1}), TypeError, "load_single_dict(): "),
])
def test_bad_entries_load_nothing(call, error, message):
    with pytest.raises(error) as caught:
        call()
    assert str(caught.value).startswith(message)
    assert lazy_pinyin("银行") == ["yin", "heng"]


def test_loads_in_threads_while_others_convert():
    text = "银行中国\n" * 5000
    stop = threading.Event()
    seen = set()

    def convert():
        while not stop.is_set():
            seen.add(tuple(lazy_pinyin(text)[:2]))

    workers = [threading.Thread(target=convert) for _ in range(3)]
    for worker in workers:
        worker.start()
    for tone in range(1, 5):
        load_phrases_dict({"银行": [["yin2"], ["hang%d" % tone]]}, style="tone2")
    stop.set()
    for worker in workers:
        worker.join()
    # Each conversion read one whole list: never a reading half-loaded.
    assert seen <= {("yin", "heng"), ("yin", "hang")}
    assert lazy_pinyin("银行", Style.TONE3) == ["yin2", "hang4"]
