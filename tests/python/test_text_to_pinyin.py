"""text_to_pinyin: the conversion routine byte for byte, GBK in and out."""

import pytest

from conftest import load_cases
from mivora_pinyin import text_to_pinyin


@pytest.mark.parametrize("data,mode,max_len,expected", load_cases())
def test_gives_the_result_of_each_case(data, mode, max_len, expected):
    assert text_to_pinyin(data, mode, max_len) == expected


@pytest.mark.parametrize("make", [bytes, bytearray, memoryview], ids=lambda t: t.__name__)
def test_takes_any_bytes_like_object(make):
    assert text_to_pinyin(make("汉字".encode("gbk")), 1, 255) == b"han zi"


def test_takes_keyword_arguments():
    assert text_to_pinyin(data=b"\xba\xba", mode=0, max_len=255) == b"h"


def test_cut_beyond_int_acts_as_the_nearest_int():
    # Every cut at least as long as the pinyin keeps it whole; every cut of
    # 0 or less empties it: the clamp changes nothing.
    assert text_to_pinyin(b"\xba\xba\xd7\xd6", 1, 2**100) == b"han zi"
    assert text_to_pinyin(b"\xba\xba\xd7\xd6", 1, -(2**100)) == b""


def test_negative_mode_beyond_the_low_bits_gives_nothing():
    assert text_to_pinyin(b"\xba\xba", -(2**31), 255) == b""


@pytest.mark.parametrize(
    "args,error,message",
    [
        (("汉字", 1, 255), TypeError, "data must be a bytes-like object of GBK text, not str"),
        ((None, 1, 255), TypeError, "data must be a bytes-like object of GBK text, not NoneType"),
        ((b"x", "1", 255), TypeError, "mode must be int, not str"),
        ((b"x", 1.0, 255), TypeError, "mode must be int, not float"),
        ((b"x", True, 255), TypeError, "mode must be int, not bool"),
        ((b"x", 1, None), TypeError, "max_len must be int, not NoneType"),
        ((b"x", 2**31, 255), OverflowError, "mode must fit a 32-bit signed int"),
        ((b"x", -(2**31) - 1, 255), OverflowError, "mode must fit a 32-bit signed int"),
    ],
)
def test_refuses_wrong_arguments_with_a_clear_message(args, error, message):
    with pytest.raises(error) as raised:
        text_to_pinyin(*args)
    assert str(raised.value).startswith("text_to_pinyin(): " + message)


def test_holds_a_bytearray_only_during_the_call():
    # The call holds the buffer so that a large bytearray stays put while the
    # GIL is released, and gives it back: a held buffer would refuse clear().
    data = bytearray("汉字".encode("gbk") * 100_000)
    assert text_to_pinyin(data, 0, 2**31 - 1) == b" ".join([b"h", b"z"] * 100_000)
    data.clear()
    assert text_to_pinyin(data, 0, 255) == b""
