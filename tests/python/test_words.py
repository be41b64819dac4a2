"""The user's words (Words, words=) and names (names=) in every conversion,
checked against the filter's -d and -N where the filter has the same, and
the errors of a list that cannot be read."""

import os
import pickle
import threading
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import pytest

from conftest import run_filter
from mivora_pinyin import Style, Words, lazy_pinyin, pinyin, slug, syllables, to_pinyin

# Deliberately odd readings, to show which entry wins: the one-character
# entry beats phrase mode's xing for 行 alone, the built-in 银行 beats it by
# length, and the user's longer word beats the built-in 银行 and 行长.
ODD = "行 hang\n银行行长 yin2 hang2 xing2 zhang3\n"
ODD_TEXT = "行 银行 银行行长"


@pytest.fixture(name="odd")
def fixture_odd():
    return Words.from_text(ODD)


def test_the_longest_word_wins_the_users_at_equal_length(odd):
    assert to_pinyin(ODD_TEXT, words=odd) == "hang yin hang yin hang xing zhang"
    assert syllables(ODD_TEXT, words=odd) == "hang yin hang yin hang xing zhang".split()
    assert slug(ODD_TEXT, words=odd) == "hang-yin-hang-yin-hang-xing-zhang"
    assert lazy_pinyin(ODD_TEXT, Style.TONE, words=odd) == [
        "háng", " ", "yín", "háng", " ", "yín", "háng", "xíng", "zhǎng"]
    assert pinyin("银行行长", words=odd) == [["yín"], ["háng"], ["xíng"], ["zhǎng"]]
    assert slug(ODD_TEXT, style=Style.NORMAL, words=odd) == "hang- -yin-hang- -yin-hang-xing-zhang"


def test_a_file_gives_what_the_filters_d_gives(tmp_path):
    path = tmp_path / "words.txt"
    path.write_text("# odd readings\n" + ODD + "\n长 chang\n", encoding="utf-8")
    text = ODD_TEXT + "\n行长来了\n"
    for style in ("plain", "marks", "numbers"):
        expected = run_filter(text, "-d", str(path), "-s", style)
        for given in (str(path), path, os.fsencode(path)):
            assert to_pinyin(text, words=Words.from_file(given), style=style) == expected


NAMES = ["单雄信", "曾国藩", "尉迟恭", "解缙"]


@pytest.mark.parametrize("style, expected", [
    ("plain", ["shan xiong xin", "zeng guo fan", "yu chi gong", "xie jin"]),
    ("marks", ["shàn xióng xìn", "zēng guó fān", "yù chí gōng", "xiè jìn"]),
])
def test_names_read_their_surnames(style, expected):
    lines = "\n".join(NAMES) + "\n"
    assert to_pinyin(lines, names=True, style=style) == "\n".join(expected) + "\n"
    assert to_pinyin(lines, names=True, style=style) == run_filter(lines, "-N", "-s", style)
    for name, reading in zip(NAMES, expected):
        assert to_pinyin(name, names=True, style=style) == reading
        assert syllables(name, names=True, style=style) == reading.split()
    tone = Style.TONE if style == "marks" else Style.NORMAL
    assert [lazy_pinyin(n, tone, names=True) for n in NAMES] == [r.split() for r in expected]
    assert pinyin("单雄信", names=True) == [["shàn"], ["xióng"], ["xìn"]]
    # Without names= the surnames read as any other character.
    assert to_pinyin("单雄信") == "dan xiong xin"


def test_names_take_the_users_words_for_the_given_name():
    words = Words({"雄信": "xiong2 shen1"})
    assert to_pinyin("单雄信", names=True, words=words) == "shan xiong shen"


def test_words_and_names_imply_phrase_mode():
    empty = Words()
    assert len(empty) == 0
    assert to_pinyin("重庆") == "zhong qing"
    assert to_pinyin("重庆", words=empty) == "chong qing"
    assert to_pinyin("重庆", words=empty, phrases=False) == "chong qing"
    assert to_pinyin("重庆", names=True) == "chong qing"
    assert syllables("重庆", words=empty) == ["chong", "qing"]
    assert to_pinyin("汉字转拼音", words=empty, join_words=True) == "hanzi zhuan pinyin"
    assert to_pinyin("重庆", words=None) == "zhong qing"


@pytest.mark.parametrize("mapping", [
    {"词语": "ci2 yu3", "行": "hang"},
    {"词语": ["cí", "yǔ"], "行": ["HANG2"]},
    {"词语": "  ci2\tyu3 ", "行": ("hang",)},
])
def test_a_mapping_takes_str_or_list_values(mapping):
    words = Words(mapping)
    assert len(words) == 2
    assert to_pinyin("词语 行", words=words, style="numbers") == "ci2 yu3 hang2"


def test_of_two_lists_the_later_wins_and_traditional_forms_match():
    first = Words({"银行": "yin2 xing2"})
    second = Words({"银行": "yin2 heng2"})
    assert to_pinyin("银行", words=[first, second]) == "yin heng"
    assert to_pinyin("银行", words=(second, first)) == "yin xing"
    assert to_pinyin("銀行", words=[first]) == "yin xing"
    # The same lists again, for each line of a file, give the same join.
    assert [to_pinyin(t, words=[first, second]) for t in ("银行", "银行")] == ["yin heng"] * 2


def test_words_pickle_as_their_text_without_their_file(tmp_path):
    path = tmp_path / "words.txt"
    path.write_text(ODD, encoding="utf-8")
    from_file = Words.from_file(path)
    assert from_file.name == str(path)
    data = pickle.dumps([from_file, Words({"词语": "ci yu"}), Words()])
    path.unlink()
    again = pickle.loads(data)
    assert [len(w) for w in again] == [2, 1, 0]
    assert again[0].name == str(path)
    assert to_pinyin(ODD_TEXT, words=again[0]) == "hang yin hang yin hang xing zhang"
    assert repr(again[1]) == "<Words 'Words': 1 entries>"


def test_a_list_never_changes():
    words = Words({"行": "hang"})
    with pytest.raises(AttributeError):
        words.name = "other"
    with pytest.raises(AttributeError):
        words.extra = 1
    words.__init__({"行": "xing", "词语": "ci yu"})
    assert len(words) == 1 and to_pinyin("行", words=words) == "hang"
    with pytest.raises(TypeError):
        class More(Words):  # noqa: F841
            pass
    # A Words that no __init__ filled is refused, not read.
    hollow = Words.__new__(Words)
    with pytest.raises(TypeError, match="holds no list"):
        to_pinyin("行", words=hollow)
    with pytest.raises(TypeError, match="holds no list"):
        pickle.dumps(hollow)


def bad_file(tmp_path, content):
    path = tmp_path / "words.txt"
    path.write_bytes(content)
    return path


@pytest.mark.parametrize("content, reason", [
    (b"ok ok\n", ":1: "),
    ("词语 ci\n".encode(), ":1: 1 syllable for 2 characters"),
    ("# comment\n\n词语 ci yu\n行 hx\n".encode(), ":4: "),
    ("行\n".encode(), ":1: "),
    (b"\xe8\xa1\n", ":1: "),
    ("一二三四五六七八九十一二三四五六七 " .encode() + b"yi " * 17 + b"\n", ":1: "),
])
def test_a_bad_line_is_a_value_error_naming_the_file_and_the_line(tmp_path, content, reason):
    path = bad_file(tmp_path, content)
    with pytest.raises(ValueError) as caught:
        Words.from_file(path)
    assert str(caught.value).startswith(str(path) + reason)
    # The filter gives the same words.
    assert str(caught.value) in run_filter_error(path)
    with pytest.raises(ValueError, match="^words.txt" + reason):
        Words.from_text(content.decode("utf-8", "replace"), name="words.txt")


def run_filter_error(path):
    import subprocess

    from conftest import filter_path
    done = subprocess.run([filter_path(), "-d", str(path)], input=b"", capture_output=True,
                          check=False, timeout=60)
    assert done.returncode == 2
    return done.stderr.decode("utf-8", "replace")


def test_from_text_names_the_line_with_the_default_name():
    with pytest.raises(ValueError, match=r"^<text>:2: 3 syllables for 2 characters$"):
        Words.from_text("行 hang\n词语 ci yu yu\n")


def test_a_file_that_cannot_be_read_is_an_os_error_naming_it(tmp_path):
    missing = tmp_path / "missing.txt"
    with pytest.raises(FileNotFoundError) as caught:
        Words.from_file(missing)
    assert caught.value.filename == missing
    with pytest.raises(IsADirectoryError):
        Words.from_file(str(tmp_path))
    empty = bad_file(tmp_path, b"")
    assert len(Words.from_file(empty)) == 0


@pytest.mark.parametrize("call, message", [
    (lambda: Words({"词语": 1}), "the syllables of a word must be a list, not int"),
    (lambda: Words({1: "ci"}), "a word must be str, not int"),
    (lambda: Words(["词语"]), "mapping must be a mapping of str to syllables, not list"),
    (lambda: Words({"词语": ["ci", 2]}), "a syllable must be str, not int"),
    (lambda: Words.from_text(b"ci"), "text must be str, not bytes"),
    (lambda: Words.from_file(3.5), "float"),
    (lambda: to_pinyin("字", words={"字": "zi"}), "to_pinyin(): words must be Words, a list of Words or None, not dict"),
    (lambda: syllables("字", words="words.txt"), "syllables(): words must be Words"),
    (lambda: slug("字", words=[Words(), "x"]), "slug(): words must hold Words only, not str"),
    (lambda: lazy_pinyin("字", words=1), "lazy_pinyin(): words must be Words"),
    (lambda: pinyin("字", names="yes"), "pinyin(): names must be bool, not str"),
    (lambda: to_pinyin("字", names=None), "to_pinyin(): names must be bool, not NoneType"),
])
def test_wrong_types_are_type_errors_naming_the_keyword(call, message):
    with pytest.raises(TypeError) as caught:
        call()
    assert message in str(caught.value)


@pytest.mark.parametrize("mapping, message", [
    ({"词语": "ci"}, "Words(): '词语': 1 syllable for 2 characters"),
    ({"词 语": "ci yu"}, "Words(): '词 语': "),
    ({"行": "hang # a comment"}, "Words(): '行': "),
    ({"": "hang"}, "Words(): '': an empty word"),
    ({"行": "hangx"}, "Words(): '行': "),
])
def test_a_bad_entry_is_a_value_error_naming_it(mapping, message):
    with pytest.raises(ValueError) as caught:
        Words(mapping)
    assert str(caught.value).startswith(message)


def test_threads_share_one_list():
    words = Words.from_text(ODD)
    text = (ODD_TEXT + "\n") * 4000  # long enough to convert without the GIL
    expected = ("hang yin hang yin hang xing zhang\n") * 4000
    start = threading.Barrier(8)

    def convert(_):
        start.wait()
        return [to_pinyin(text, words=words) for _ in range(4)] + [
            syllables(text, words=[words, words])]

    with ThreadPoolExecutor(max_workers=8) as pool:
        for result in pool.map(convert, range(8)):
            assert result[:4] == [expected] * 4
            assert result[4] == expected.split()
