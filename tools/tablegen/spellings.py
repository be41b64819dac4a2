"""The spelling catalogue of every syllable number: the toneless spelling of
the tables, the initial and the final as the Hanyu Pinyin scheme counts
them, the forms that pypinyin's non-strict styles take, and for each tone
the spelling with its tone mark, the final with its mark and zhuyin. The
render stage makes every output style of these strings alone.

The rules, each in one function below:
  - initials are zh ch sh b p m f d t n l g k h j q x r z c s; y and w are
    no initials (鱼 yu and 我 wo have the empty initial), nor are m, n and
    ng, which are syllables of a nasal alone (呣 m, 嗯 n); hm and hng are h
    before such a nasal;
  - the final is written as the scheme writes it after an initial: y- and
    w- give back i, u and ü (you iou, wei uei, wen uen, yu ü); -iu is iou,
    -ui uei, -un uen, and after j, q, x the u is ü (ju ü, jun ün); ü is
    spelt v in toneless finals (鱼 v, 略 ve);
  - the mark goes on a, else e, else o; in iu and ui on the second letter;
    else on the one vowel i, u or ü; in the nasal syllables on the m or n;
    ü keeps its dots under the mark (lǜ, lüè) and is written u after j, q,
    x and y (jú, yuè);
  - zhuyin writes the scheme's initial and final, zhi chi shi ri zi ci si
    by their initial alone, the first tone unmarked, the second to fourth
    tones after the syllable and the neutral tone before it (˙ㄉㄜ).
A syllable of the list that these rules cannot split stops the run.
"""

import unicodedata
from dataclasses import dataclass

from .data_files import DataError

INITIALS = ("zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h",
            "j", "q", "x", "r", "z", "c", "s")
# Syllables of a nasal alone, and h before one: their "final" is the nasal.
NASAL_SYLLABLES = {"m": ("", "m"), "n": ("", "n"), "ng": ("", "ng"),
                   "hm": ("h", "m"), "hng": ("h", "ng")}
# y- and w- syllables: the final the scheme writes for them after an initial.
ZERO_INITIAL_FINALS = {
    "yi": "i", "yin": "in", "ying": "ing", "you": "iou",
    "yu": "v", "yue": "ve", "yuan": "van", "yun": "vn",
    "wu": "u", "wei": "uei", "wen": "uen",
}
# Tones: 1 to 4 and NEUTRAL; the combining mark of each marked tone.
TONES = (1, 2, 3, 4, 5)
NEUTRAL = 5
TONE_MARKS = {1: "\u0304", 2: "\u0301", 3: "\u030c", 4: "\u0300"}

# Zhuyin of the scheme's initials and finals (ü spelt v, as in Final).
ZHUYIN_INITIALS = {
    "b": "ㄅ", "p": "ㄆ", "m": "ㄇ", "f": "ㄈ", "d": "ㄉ", "t": "ㄊ", "n": "ㄋ", "l": "ㄌ",
    "g": "ㄍ", "k": "ㄎ", "h": "ㄏ", "j": "ㄐ", "q": "ㄑ", "x": "ㄒ", "zh": "ㄓ", "ch": "ㄔ",
    "sh": "ㄕ", "r": "ㄖ", "z": "ㄗ", "c": "ㄘ", "s": "ㄙ", "": "",
}
ZHUYIN_FINALS = {
    "a": "ㄚ", "o": "ㄛ", "e": "ㄜ", "ai": "ㄞ", "ei": "ㄟ", "ao": "ㄠ", "ou": "ㄡ",
    "an": "ㄢ", "en": "ㄣ", "ang": "ㄤ", "eng": "ㄥ", "er": "ㄦ", "ong": "ㄨㄥ",
    "i": "ㄧ", "ia": "ㄧㄚ", "io": "ㄧㄛ", "ie": "ㄧㄝ", "iao": "ㄧㄠ", "iou": "ㄧㄡ",
    "ian": "ㄧㄢ", "in": "ㄧㄣ", "iang": "ㄧㄤ", "ing": "ㄧㄥ", "iong": "ㄩㄥ",
    "u": "ㄨ", "ua": "ㄨㄚ", "uo": "ㄨㄛ", "uai": "ㄨㄞ", "uei": "ㄨㄟ", "uan": "ㄨㄢ",
    "uen": "ㄨㄣ", "uang": "ㄨㄤ", "ueng": "ㄨㄥ",
    "v": "ㄩ", "ve": "ㄩㄝ", "van": "ㄩㄢ", "vn": "ㄩㄣ",
    # The nasal syllables: m, n; ng is ㄫ, the letter that Taiwan's
    # dictionaries write for 嗯 ng.
    "m": "ㄇ", "n": "ㄋ", "ng": "ㄫ",
}
# Initials whose -i is no vowel of its own: zhuyin writes the initial alone.
BUZZING_INITIALS = ("zh", "ch", "sh", "r", "z", "c", "s")
ZHUYIN_TONES = {1: "", 2: "ˊ", 3: "ˇ", 4: "ˋ"}
ZHUYIN_NEUTRAL = "˙"


@dataclass(frozen=True)
class Spelling:
    """Every form of one syllable; see pinyin/detail/SpellingTables.h."""

    plain: str  # the tables' spelling: zhong, lue, lv
    ascii: str  # ü as v everywhere: lve, lv, ju
    initial: str  # the scheme's: zh, "" for yu and wo
    final: str  # the scheme's, ü as v: ong, v, uo, iou, ve
    loose_initial: str  # y and w count: y, w
    loose_final: str  # the spelling after loose_initial, ü as v: u (yu), o (wo), iu (liu)
    mark_at: int  # offset in ascii just past the letter that carries the mark
    final_mark_at: int
    loose_final_mark_at: int
    marked: tuple  # by tone 1..5: zhōng ... zhong; lüè ... lüe
    final_marked: tuple  # iǒu, uéi, ǘ
    loose_final_marked: tuple  # ū (yu), ǜ (lv)
    zhuyin: tuple  # ㄓㄨㄥ, ㄓㄨㄥˊ, ... ˙ㄓㄨㄥ


def split_syllable(text):
    """(initial, final) as the scheme counts them, ü spelt v in the final;
    None for a text that is no syllable of these rules."""
    if text in NASAL_SYLLABLES:
        return NASAL_SYLLABLES[text]
    if text in ZERO_INITIAL_FINALS:
        return "", ZERO_INITIAL_FINALS[text]
    if text[0] == "y":
        final = "i" + text[1:]
        return ("", final) if final in ZHUYIN_FINALS else None
    if text[0] == "w":
        final = "u" + text[1:]
        return ("", final) if final in ZHUYIN_FINALS else None
    initial = next((i for i in INITIALS if text.startswith(i)), "")
    rest = text[len(initial):]
    if initial in ("j", "q", "x") and rest.startswith("u"):
        rest = "v" + rest[1:]
    elif initial in ("l", "n") and rest == "ue":
        rest = "ve"  # lue, nue: the tables spell this ü as u
    elif rest == "iu":
        rest = "iou"
    elif rest == "ui":
        rest = "uei"
    elif rest == "un":
        rest = "uen"
    if rest not in ZHUYIN_FINALS or rest in NASAL_SYLLABLES:
        return None
    return initial, rest


def ascii_spelling(text):
    """The spelling with every ü written v: the tables write lue and nue
    for lüe and nüe; ju, qu, xu and yu keep their u."""
    return text[0] + "ve" if text in ("lue", "nue") else text


def mark_position(letters):
    """Index of the letter of LETTERS (ü spelt v) that carries the mark."""
    for vowel in "aeo":
        if vowel in letters:
            return letters.index(vowel)
    for pair in ("iu", "ui"):
        if pair in letters:
            return letters.index(pair) + 1
    for index, letter in enumerate(letters):
        if letter in "iuv":
            return index
    for index, letter in enumerate(letters):
        if letter in "mn":
            return index  # the nasal syllables: m, n, ng, hm, hng
    return None


def with_mark(letters, tone):
    """LETTERS (ü spelt v) with the mark of TONE, ü written with its dots;
    precomposed where Unicode has the letter (ǘ, ń), else with the
    combining mark (m̄)."""
    at = mark_position(letters)
    text = letters.replace("v", "ü")
    if tone == NEUTRAL or at is None:
        return text
    return unicodedata.normalize("NFC", text[: at + 1] + TONE_MARKS[tone] + text[at + 1:])


def zhuyin(initial, final, tone):
    if initial in BUZZING_INITIALS and final == "i":
        letters = ZHUYIN_INITIALS[initial]
    else:
        letters = ZHUYIN_INITIALS[initial] + ZHUYIN_FINALS[final]
    return ZHUYIN_NEUTRAL + letters if tone == NEUTRAL else letters + ZHUYIN_TONES[tone]


def spelling_of(text):
    """The Spelling of a syllable text of the list; None for a text the
    rules cannot split."""
    split = split_syllable(text)
    if split is None:
        return None
    initial, final = split
    ascii_text = ascii_spelling(text)
    if text in NASAL_SYLLABLES or text[0] not in "yw":
        loose_initial = initial
    else:
        loose_initial = text[0]
    loose_final = ascii_text[len(loose_initial):]
    # The tables spell ü as u after j, q, x and y, as it is written, so the
    # marks go on the letters as spelt: jú, yuè, lǜ, lüè.
    marked = tuple(with_mark(ascii_text, tone) for tone in TONES)
    return Spelling(
        plain=text,
        ascii=ascii_text,
        initial=initial,
        final=final,
        loose_initial=loose_initial,
        loose_final=loose_final,
        mark_at=mark_position(ascii_text) + 1,
        final_mark_at=mark_position(final) + 1,
        loose_final_mark_at=mark_position(loose_final) + 1,
        marked=marked,
        final_marked=tuple(with_mark(final, tone) for tone in TONES),
        loose_final_marked=tuple(m[len(loose_initial):] for m in marked),
        zhuyin=tuple(zhuyin(initial, final, tone) for tone in TONES),
    )


def build_spellings(slots):
    """The Spelling of every syllable number: 0 and empty slots get None.
    SLOTS is [(text, where)] by number from 1; a text that the rules cannot
    split stops the run, naming where it is."""
    spellings = [None]
    for text, where in slots:
        if not text:
            spellings.append(None)
            continue
        spelling = spelling_of(text)
        if spelling is None:
            raise DataError(f"{where}: {text!r} splits into no initial and final of the scheme")
        spellings.append(spelling)
    return spellings


# The count of syllable numbers, 0 included, that pinyin/detail/
# SpellingTables.h declares: a change of the extra list must change both.
SPELLING_COUNT = 424
# Two letters that GBK's row A8 holds but that Python's gbk codec and
# glibc's iconv (GBK and CP936) do not decode: their codes in Windows' code
# page 936 and in GB18030 since its 2005 edition (whose first edition, and
# Python's gb18030 codec, put ḿ at the four-byte code 8135F437).
ROW_A8_ONLY_IN_NEWER_TABLES = {"ḿ": 0xA8BC, "ǹ": 0xA8BF}


@dataclass(frozen=True)
class SpellingCharacter:
    text: str
    gbk: int  # its two-byte code, 0 where GBK has none
    gb18030: int  # its bytes as a number, lead byte first (two or four bytes)
    shown: str  # for the comment of its row


def code_of(text, codec):
    try:
        return int.from_bytes(text.encode(codec), "big")
    except UnicodeEncodeError:
        return 0


def spelling_characters(spellings):
    """Every character outside ASCII that a spelling uses, in code point
    order, with its codes."""
    characters = set()
    for spelling in spellings:
        if spelling:
            for texts in (spelling.marked, spelling.final_marked, spelling.zhuyin):
                characters.update(c for text in texts for c in text if ord(c) >= 0x80)
    result = []
    for text in sorted(characters):
        gbk = ROW_A8_ONLY_IN_NEWER_TABLES.get(text) or code_of(text, "gbk")
        gb18030 = ROW_A8_ONLY_IN_NEWER_TABLES.get(text) or code_of(text, "gb18030")
        shown = unicodedata.name(text).lower() if unicodedata.combining(text) else text
        result.append(SpellingCharacter(text, gbk, gb18030, shown))
    return result
