"""lazy_pinyin, pinyin, slug with a Style, and Style: the calls shaped like
pypinyin's give its strings, its items for the rest of the text, and its
treatment of errors=."""

import pickle
import random
import warnings

import pytest

from mivora_pinyin import Style, lazy_pinyin, pinyin, slug, syllables

# 中国 as a word, then characters alone: 略 lüè, 绿 lǜ, 有 yǒu, 鱼 yú,
# 我 wǒ, 了 le (the neutral tone).
WORDS = ["中国", "略", "绿", "有", "鱼", "我", "了"]


def spelled(style, **keywords):
    return " ".join(" ".join(lazy_pinyin(word, style, **keywords)) for word in WORDS)


# Each style, by its flags: the default, v_to_u, neutral_tone_with_five and
# strict=False. "" is an empty item (the initial of 有, 鱼 and 我).
SPELLINGS = {
    Style.NORMAL: {
        "": "zhong guo lve lv you yu wo le",
        "v_to_u": "zhong guo lüe lü you yu wo le",
        "five": "zhong guo lve lv you yu wo le",
        "loose": "zhong guo lve lv you yu wo le",
    },
    Style.TONE: {
        "": "zhōng guó lüè lǜ yǒu yú wǒ le",
        "v_to_u": "zhōng guó lüè lǜ yǒu yú wǒ le",
        "five": "zhōng guó lüè lǜ yǒu yú wǒ le",
        "loose": "zhōng guó lüè lǜ yǒu yú wǒ le",
    },
    Style.TONE2: {
        "": "zho1ng guo2 lve4 lv4 yo3u yu2 wo3 le",
        "v_to_u": "zho1ng guo2 lüe4 lü4 yo3u yu2 wo3 le",
        "five": "zho1ng guo2 lve4 lv4 yo3u yu2 wo3 le5",
        "loose": "zho1ng guo2 lve4 lv4 yo3u yu2 wo3 le",
    },
    Style.TONE3: {
        "": "zhong1 guo2 lve4 lv4 you3 yu2 wo3 le",
        "v_to_u": "zhong1 guo2 lüe4 lü4 you3 yu2 wo3 le",
        "five": "zhong1 guo2 lve4 lv4 you3 yu2 wo3 le5",
        "loose": "zhong1 guo2 lve4 lv4 you3 yu2 wo3 le",
    },
    Style.INITIALS: {
        "": "zh g l l    l",
        "v_to_u": "zh g l l    l",
        "five": "zh g l l    l",
        "loose": "zh g l l y y w l",
    },
    Style.FIRST_LETTER: {
        "": "z g l l y y w l",
        "v_to_u": "z g l l y y w l",
        "five": "z g l l y y w l",
        "loose": "z g l l y y w l",
    },
    Style.FINALS: {
        "": "ong uo ve v iou v uo e",
        "v_to_u": "ong uo üe ü iou ü uo e",
        "five": "ong uo ve v iou v uo e",
        "loose": "ong uo ve v ou u o e",
    },
    Style.FINALS_TONE: {
        "": "ōng uó üè ǜ iǒu ǘ uǒ e",
        "v_to_u": "ōng uó üè ǜ iǒu ǘ uǒ e",
        "five": "ōng uó üè ǜ iǒu ǘ uǒ e",
        "loose": "ōng uó üè ǜ ǒu ú ǒ e",
    },
    Style.FINALS_TONE2: {
        "": "o1ng uo2 ve4 v4 io3u v2 uo3 e",
        "v_to_u": "o1ng uo2 üe4 ü4 io3u ü2 uo3 e",
        "five": "o1ng uo2 ve4 v4 io3u v2 uo3 e5",
        "loose": "o1ng uo2 ve4 v4 o3u u2 o3 e",
    },
    Style.FINALS_TONE3: {
        "": "ong1 uo2 ve4 v4 iou3 v2 uo3 e",
        "v_to_u": "ong1 uo2 üe4 ü4 iou3 ü2 uo3 e",
        "five": "ong1 uo2 ve4 v4 iou3 v2 uo3 e5",
        "loose": "ong1 uo2 ve4 v4 ou3 u2 o3 e",
    },
}
FLAGS = {
    "": {},
    "v_to_u": {"v_to_u": True},
    "five": {"neutral_tone_with_five": True},
    "loose": {"strict": False},
}


@pytest.mark.parametrize("flags", FLAGS)
@pytest.mark.parametrize("style", SPELLINGS, ids=lambda style: style.name)
def test_each_style_spells_as_pypinyin(style, flags):
    assert spelled(style, **FLAGS[flags]) == SPELLINGS[style][flags]


def test_every_style_of_pypinyins_list_is_there():
    assert set(SPELLINGS) == set(Style)
    assert {member.name: member.value for member in Style} == {
        "NORMAL": 0, "TONE": 1, "TONE2": 2, "INITIALS": 3, "FIRST_LETTER": 4, "FINALS": 5,
        "FINALS_TONE": 6, "FINALS_TONE2": 7, "TONE3": 8, "FINALS_TONE3": 9,
    }


def test_a_style_may_come_as_its_number():
    assert lazy_pinyin("中国", 8) == lazy_pinyin("中国", Style.TONE3) == ["zhong1", "guo2"]


@pytest.mark.parametrize(
    "text,expected",
    [
        ("你好abc", ["ni", "hao", "abc"]),
        ("中心Hello世界！", ["zhong", "xin", "Hello", "shi", "jie", "！"]),
        ("abc def你好", ["abc def", "ni", "hao"]),
        ("你好，世界。", ["ni", "hao", "，", "shi", "jie", "。"]),
        # Symbols of GBK without syllable belong to the runs, as a character
        # without reading and one that GBK lacks do.
        ("汉①ＡΘ，字", ["han", "①ＡΘ，", "zi"]),
        ("汉😀𠀀字\ufeff", ["han", "😀𠀀", "zi", "\ufeff"]),
        ("汉\n字\r\n", ["han", "\n", "zi", "\r\n"]),
        ("", []),
        ("abc", ["abc"]),
        ("汉", ["han"]),
    ],
)
def test_each_run_of_other_text_is_one_item(text, expected):
    assert lazy_pinyin(text) == expected


def test_words_choose_the_readings():
    assert lazy_pinyin("银行行长重庆") == ["yin", "hang", "hang", "zhang", "chong", "qing"]
    assert pinyin("爱好") == [["ài"], ["hào"]]


def test_tone_sandhi_of_yi_and_bu_only_when_asked():
    assert lazy_pinyin("一个不是", Style.TONE) == ["yī", "gè", "bù", "shì"]
    assert lazy_pinyin("一个不是", Style.TONE, tone_sandhi=True) == ["yí", "gè", "bú", "shì"]
    assert pinyin("一天", Style.TONE3, tone_sandhi=True) == [["yi4"], ["tian1"]]
    assert lazy_pinyin("一个", tone_sandhi=True) == ["yi", "ge"]


def random_mixed_text(rng, length):
    pieces = ["汉", "字", "银行", "重庆", "略", "了", "a", "bc", " ", "\n", "，", "。", "①", "Ａ",
              "Θ", "😀", "\ufeff", "𠀀", "1"]
    return "".join(rng.choice(pieces) for _ in range(length))


@pytest.mark.parametrize("seed", range(20))
def test_the_text_is_rebuilt_from_its_runs_and_characters(seed):
    # A callable of errors marks the runs: each run is the text as it stands,
    # runs never touch, and between them stand Chinese characters, one item
    # each, with a syllable.
    rng = random.Random(seed)
    text = random_mixed_text(rng, rng.randrange(0, 60))
    items = lazy_pinyin(text, errors=lambda run: "\0" + run)
    at, last_was_run = 0, False
    for item in items:
        if item.startswith("\0"):
            run = item[1:]
            assert run and text.startswith(run, at) and not last_was_run
            at += len(run)
            last_was_run = True
        else:
            assert syllables(text[at])[0] is not None
            at += 1
            last_was_run = False
    assert at == len(text)
    assert len(items) == len(pinyin(text))


@pytest.mark.parametrize(
    "errors,expected",
    [
        ("default", ["ni", "abc 😀", "hao", "！"]),
        ("ignore", ["ni", "hao"]),
        ("replace", ["ni", "61626320" + "1f600", "hao", "ff01"]),
        (lambda run: run.upper(), ["ni", "ABC 😀", "hao", "！"]),
        (lambda run: list(run.strip()), ["ni", "a", "b", "c", " ", "😀", "hao", "！"]),
        (lambda run: None, ["ni", "hao"]),
        (lambda run: "", ["ni", "hao"]),
        (lambda run: [], ["ni", "hao"]),
    ],
    ids=["default", "ignore", "replace", "callable str", "callable list", "callable None",
         "callable empty", "callable empty list"],
)
def test_errors_decides_what_a_run_gives(errors, expected):
    assert lazy_pinyin("你abc 😀好！", errors=errors) == expected


def test_in_pinyin_each_item_of_a_run_is_a_list_of_its_own():
    assert pinyin("你abc好", errors=lambda run: list(run)) == [
        ["nǐ"], ["a"], ["b"], ["c"], ["hǎo"]]
    assert pinyin("abc def你好") == [["abc def"], ["nǐ"], ["hǎo"]]


def test_errors_callable_gets_the_run_as_it_stands_and_its_exception_passes():
    seen = []
    assert lazy_pinyin("a汉，😀b字", errors=lambda run: seen.append(run)) == ["han", "zi"]
    assert seen == ["a", "，😀b"]

    def refuse(run):
        raise KeyError(run)

    with pytest.raises(KeyError):
        lazy_pinyin("汉a", errors=refuse)


def test_heteronym_gives_every_reading_each_text_once():
    assert pinyin("重", heteronym=True) == [["zhòng", "chóng"]]
    assert pinyin("为", heteronym=True) == [["wèi", "wéi"]]
    assert pinyin("为", Style.NORMAL, heteronym=True) == [["wei"]]
    # The reading a word chose comes first.
    assert pinyin("重庆", heteronym=True)[0] == ["chóng", "zhòng"]
    assert pinyin("重a", heteronym=True) == [["zhòng", "chóng"], ["a"]]
    assert pinyin("重", heteronym=False) == [["zhòng"]]


def test_each_list_of_pinyin_is_its_own():
    result = pinyin("中中中" * 40, heteronym=True)
    result[0].append("x")
    assert result[1] == ["zhōng", "zhòng"]


def test_pypinyins_slug_joins_the_items():
    assert slug("中国人", style=Style.NORMAL) == "zhong-guo-ren"
    assert slug("中国人", " ", style=Style.TONE) == "zhōng guó rén"
    assert slug("中国人", "", style=Style.FIRST_LETTER) == "zgr"
    assert slug("Hello 世界", errors="default") == "Hello -shi-jie"
    assert slug("Hello 世界", errors="ignore") == "shi-jie"
    assert slug("重a", heteronym=True, style=Style.TONE) == "zhòng-chóng-a"
    assert slug("有", strict=False, style=Style.INITIALS) == "y"
    # Without pypinyin's keywords it is the slug of the text.
    assert slug("Hello 世界") == "hello-shi-jie"


def test_a_long_text_is_read_in_steps_without_losing_words_or_runs():
    # 银行 reads yin hang only as a word: a word cut where the text is read
    # in steps would give 行 its own reading, xing.
    text = "银行。" * 60000 + "a" * 100000 + "汉"
    expected = ["yin", "hang", "。"] * 60000 + ["han"]
    expected[-2] += "a" * 100000  # one run: 。 and the letters after it
    assert lazy_pinyin(text) == expected
    assert lazy_pinyin("行") == ["xing"]


def test_lone_surrogate_stays_in_its_run_and_warns():
    with pytest.warns(UnicodeWarning, match="lazy_pinyin\\(\\): text holds 1 lone surrogate"):
        assert lazy_pinyin("汉\udc80字") == ["han", "\udc80", "zi"]
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(UnicodeWarning):
            pinyin("\ud800")


def test_style_members_and_functions_pickle_by_name():
    for value in (Style.TONE2, lazy_pinyin, pinyin, slug):
        assert pickle.loads(pickle.dumps(value)) is value


@pytest.mark.parametrize(
    "call,error,message",
    [
        (lambda: lazy_pinyin("汉", "tone"), TypeError,
         "lazy_pinyin(): style must be Style, not str"),
        (lambda: pinyin("汉", style=None), TypeError, "pinyin(): style must be Style, not NoneType"),
        (lambda: lazy_pinyin("汉", 42), ValueError,
         "lazy_pinyin(): unknown style: 42 (use Style.NORMAL, Style.TONE, Style.TONE2, "
         "Style.INITIALS, Style.FIRST_LETTER, Style.FINALS, Style.FINALS_TONE, "
         "Style.FINALS_TONE2, Style.TONE3, Style.FINALS_TONE3)"),
        (lambda: lazy_pinyin("汉", 2**70), ValueError, "lazy_pinyin(): unknown style: 118059"),
        (lambda: lazy_pinyin("汉", errors="strict"), ValueError,
         "lazy_pinyin(): unknown errors: 'strict' (use 'default', 'ignore', 'replace' or a "
         "callable)"),
        (lambda: pinyin("汉", errors=3), TypeError, "pinyin(): errors must be str or callable, not int"),
        (lambda: lazy_pinyin("a", errors=lambda run: 3), TypeError,
         "lazy_pinyin(): errors must return str, a list of str or None, not int"),
        (lambda: lazy_pinyin("a", errors=lambda run: ("a",)), TypeError,
         "lazy_pinyin(): errors must return str, a list of str or None, not tuple"),
        (lambda: pinyin("a", errors=lambda run: [b"a"]), TypeError,
         "pinyin(): errors must return str, a list of str or None, not bytes"),
        (lambda: lazy_pinyin("汉", strict="yes"), TypeError, "lazy_pinyin(): strict must be bool, not str"),
        (lambda: pinyin("汉", heteronym=None), TypeError, "pinyin(): heteronym must be bool, not NoneType"),
        (lambda: lazy_pinyin("汉", v_to_u=1.0), TypeError, "lazy_pinyin(): v_to_u must be bool, not float"),
        (lambda: lazy_pinyin("汉", heteronym=True), TypeError,
         "'heteronym' is an invalid keyword argument for lazy_pinyin()"),
        (lambda: pinyin("汉", phrases=True), TypeError,
         "'phrases' is an invalid keyword argument for pinyin()"),
        (lambda: lazy_pinyin("汉", Style.TONE, "default", True, False, False, False, 1), TypeError,
         "lazy_pinyin() takes at most 7 positional arguments (8 given)"),
        (lambda: pinyin("汉", Style.TONE, style=Style.TONE), TypeError,
         "pinyin() got multiple values for argument 'style'"),
        (lambda: lazy_pinyin(["汉"]), TypeError, "lazy_pinyin(): text must be str, not list"),
    ],
)
def test_refuses_wrong_arguments_with_a_clear_message(call, error, message):
    with pytest.raises(error) as raised:
        call()
    assert type(raised.value) is error
    assert str(raised.value).startswith(message)
