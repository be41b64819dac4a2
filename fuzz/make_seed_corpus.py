#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/.

The conversion seeds are the rows of the case file that the core's tests read
(tests/data/text_to_pinyin_cases.txt); the others come from the UTF-8/GBK
cases and the word lists below. Each seed carries the settings header its target reads
(FuzzInput.h): mode byte, 16-bit limit, and for the stream a split choice and
a block size. A seed is named for its row's ID. Findings kept as regression
cases are named regression-* and are not touched here; every other seed this
script no longer makes is removed, so the corpus is what the script says.
"""
import pathlib
import re
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "data"))
from text_to_pinyin_cases import read_cases  # noqa: E402

NO_LIMIT = 0x7FFF  # stands for INT_MAX
MIN_LIMIT = -0x8000  # stands for INT_MIN
INT_MAX = 2**31 - 1
INT_MIN = -(2**31)

# Seeds that were named before the case file fed the corpus keep their names.
SEED_NAMES = {
    "only characters without reading": "only-no-reading",
    "lone lead byte kept": "lone-lead-kept",
    "lead byte before a digit, kept": "lead-before-digit",
    "byte 0x80 kept": "byte-80",
    "kept spaces trimmed": "kept-spaces",
    "cut inside a syllable": "cut-inside-syllable",
    "cut at a space, then trimmed": "cut-at-space",
    "leading spaces count against the cut": "leading-spaces-count",
    "largest limit": "no-limit",
    "bit 3 ignored with full": "ignored-bit",
    "trail byte is never a lead byte": "trail-never-lead",
    "level 2 and the extension rows": "level2-and-extensions",
    "phrase-table words, one reading each": "words",
    "phrase-table words in initials, cut": "words-cut",
}


def seed_name(ident):
    return SEED_NAMES.get(ident) or re.sub(r"[^a-z0-9]+", "-", ident.lower()).strip("-")


def seed_limit(max_len):
    """The 16-bit limit of the header that the fuzz targets read as max_len."""
    if max_len == INT_MAX:
        return NO_LIMIT
    if max_len == INT_MIN:
        return MIN_LIMIT
    if not MIN_LIMIT < max_len < NO_LIMIT:
        raise ValueError(f"a limit of {max_len} has no 16-bit form")
    return max_len


def gbk(hex_text):
    return bytes.fromhex(hex_text)


# (name, UTF-8 bytes) from the encoding cases.
ENCODINGS = [
    ("round-trip", "汉字转拼音 abc 123\r\n開會說話ＡＢ１，。、①Ⅻα€ ぁア".encode()),
    ("emoji", "汉😀字".encode()),
    ("extension-b", b"\xF0\xA0\x80\x80a"),
    ("replacement-character", b"\xEF\xBF\xBD"),
    ("truncated-at-end", b"a\xE6\xB1"),
    ("truncated-before-ascii", b"\xE6\xB1b"),
    ("overlong", b"\xC0\xAFc\xE0\x80\x80"),
    ("surrogate", b"\xED\xA0\x80d"),
    ("above-max", b"\xF4\x90\x80\x80"),
    ("lone-continuation", b"\x80" + "汉".encode()),
    ("byte-ff", b"\xFF"),
    ("mixed", "a汉😀".encode() + b"\xE6\xB1b" + "€".encode() + b"\xED\xA0\x80" + "字".encode()
     + b"\xC0\xAF" + "說".encode() + b"\xF0\x9F"),
    ("gbk-bytes", gbk("BABAFF61BA3161BAC020")),
]

# Texts of several lines for the UTF-8 entry, and the settings its seeds
# take in turn.
UTF8_LINES = [
    ("lines", "汉字\r\n。。\n\n  Hello, 世界!\n€ａ".encode()),
    ("blanks-across-lines", "汉".encode() + b" " * 300 + "。\n字".encode()),
]
UTF8_SETTINGS = [(1, NO_LIMIT), (3, 255), (5, NO_LIMIT), (7, 9), (0, 4), (-1, 255)]

# Texts full of words of the phrase table, for the UTF-8 entry in phrase
# mode (bit 4 of its mode byte), with the mode bits and limit of each.
PHRASE_MODE = 16
UTF8_WORDS = [
    ("words", "银行行走重庆\n重要的音乐中华人民共和国长江".encode(), 1, NO_LIMIT),
    ("traditional-words", "這個會議很重要，銀行行長\r\n重\n慶".encode(), 3, 40),
]

TARGETS = [
    "text_to_pinyin_fuzzer",
    "stream_split_fuzzer",
    "encoding_round_trip_fuzzer",
    "utf8_to_pinyin_fuzzer",
    "match_fuzzer",
    "word_list_fuzzer",
]

# Search by pinyin: (name, flags, query, text); flags bit 0 classical
# readings, bit 1 GBK text. The text is split in the middle, then read in
# blocks of 3.
MATCHES = [
    ("initials", 0, "bjdx", "我在北京大学\n北京东"),
    ("two readings", 0, "zhongqing", "重庆 chongqing 重慶"),
    ("last piece cut short", 0, "beijingd", "北京大学 北京东"),
    ("u-umlaut", 0, "lu:se lve", "绿色略"),
    ("character in the query", 0, "北jing", "南京北京"),
    ("classical", 1, "zhang", "长張"),
    ("gbk", 2, "hcz", "胡长治\n"),
    ("invalid bytes", 0, "bj", "北\udcff京北京"),
    ("not pinyin", 0, "xq9", "xq9"),
]

# The word list fuzzer: (name, settings byte, list, text); bit 0 of the
# settings asks for names, bit 1 for tone marks with the sandhi, bit 2 reads
# the text as GBK.
WORD_LISTS = [
    ("precedence", 0, "行 hang\n银行行长 yin2 hang2 xing2 zhang3\n", "行 银行 银行行长\n"),
    ("names-and-marks", 3, "# given names\n雄信 xiong1 shen1\n", "单雄信\n曾国藩\n尉遲恭\n一个不是\n"),
    ("traditional-in-gbk", 4, "银行 yin xing\n長江 chang2 jiang1\n", "銀行 长江 長江\n"),
    ("sixteen-characters", 2,
     "中华人民共和国中央人民政府门户网 zhong hua ren min gong he guo zhong yang ren min"
     " zheng fu men hu wang\n", "中华人民共和国中央人民政府门户网站\n"),
    ("umlauts", 2, "女 nu:3\n略 lüè\n绿 LV4\n", "女绿略\n"),
    ("error-count", 0, "词语 ci yu\n词语 ci\n", "词语\n"),
    ("error-character", 0, "a ci\n", ""),
    ("error-syllable", 0, "词语 ci yx\n", ""),
]


def limit_bytes(limit):
    return struct.pack("<h", limit)


def clear(target):
    """Removes the target's seeds but its regression cases."""
    folder = HERE / "corpus" / target
    for seed in folder.glob("*"):
        if not seed.name.startswith("regression-"):
            seed.unlink()


def write(target, name, data):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    if (folder / name).exists():
        raise ValueError(f"two seeds of {target} are named {name}")
    (folder / name).write_bytes(data)


def main():
    for target in TARGETS:
        clear(target)
    for case in read_cases():
        name, text = seed_name(case.ident), case.text
        header = struct.pack("<b", case.mode) + limit_bytes(seed_limit(case.max_len))
        write("text_to_pinyin_fuzzer", name, header + text)
        # Split in the middle, the rest in blocks of 3 (a pair cut apart).
        write("stream_split_fuzzer", name,
              header + struct.pack("<HB", len(text) // 2 + 1, 2) + text)
    for name, text in ENCODINGS:
        write("encoding_round_trip_fuzzer", name, struct.pack("<H", len(text) // 2) + text)
    # The UTF-8 entry: each encoding case in lines, under a mode and limit of
    # its own; split in the middle, blocks of 2, a window of 64 + 16 bytes.
    for number, (name, text) in enumerate(ENCODINGS + UTF8_LINES):
        mode, limit = UTF8_SETTINGS[number % len(UTF8_SETTINGS)]
        header = struct.pack("<b", mode) + limit_bytes(limit)
        write("utf8_to_pinyin_fuzzer", name,
              header + struct.pack("<HBB", len(text) // 2 + 1, 1, 16) + text)
    for name, flags, query, text in MATCHES:
        encoded = text.encode("gbk" if flags & 2 else "utf-8", "surrogateescape")
        query_bytes = query.encode()
        write("match_fuzzer", name.replace(" ", "-"),
              struct.pack("<BBHB", flags, len(query_bytes), len(encoded) // 2, 2)
              + query_bytes + encoded)
    for name, text, mode, limit in UTF8_WORDS:
        header = struct.pack("<b", mode | PHRASE_MODE) + limit_bytes(limit)
        write("utf8_to_pinyin_fuzzer", name,
              header + struct.pack("<HBB", len(text) // 2 + 1, 1, 16) + text)
    # The list, a NUL byte and the text, split in its middle.
    for name, settings, words, text in WORD_LISTS:
        encoded = text.encode("cp936" if settings & 4 else "utf-8")
        write("word_list_fuzzer", name,
              struct.pack("<BH", settings, len(encoded) // 2)
              + words.encode("utf-8") + b"\0" + encoded)


if __name__ == "__main__":
    main()
