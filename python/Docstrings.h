// The docstrings of the module mivora_pinyin._core, whose names the package
// mivora_pinyin gives. Each function's first lines are its signature, which
// inspect.signature and help() read.
#pragma once

namespace MivoraPython {

constexpr const char* ModuleDoc =
    R"(Hanyu Pinyin of Chinese text: "汉字转拼音" gives "han zi zhuan pin yin".

The conversion is Mivora Pinyin's core, the same as the command-line filter
`pinyin` and the desktop window use. By default each Chinese character
becomes one lower-case syllable without tone marks, syllables are separated
by single spaces (two where a character has no reading), ASCII letters and
digits pass through, and other single-byte characters are dropped unless
kept.

to_pinyin, syllables and slug are the filter's conversion with its options;
style= writes tone marks, tone numbers, initials, finals or zhuyin. Beside
them, lazy_pinyin, pinyin, slug with a Style, and Style are shaped like
pypinyin's functions and give its strings.

Every function is safe to call from several threads at once, and releases the
GIL while a long text converts.)";

constexpr const char* ToPinyinDoc =
    R"(to_pinyin($module, /, text, *, initials=False, mark_unknown=False, keep=False, max_len=None, phrases=False, style='plain', tone_sandhi=False, keep_text=False, join_words=False, separator=None, all_readings=False, classical=False)
--

The pinyin of text, exactly as the filter `pinyin` writes it.

Each line of text (ended by "\n" or "\r\n") gives one line of pinyin; the
result ends with a line feed exactly when text does. A leading byte order
mark is dropped. Characters that GBK cannot hold count as characters without
reading, and so does a lone surrogate (with a UnicodeWarning).

initials      the first letter of each syllable only (the filter's -i)
mark_unknown  "?" for a character without reading (-u)
keep          keep punctuation, spaces and every other single-byte
              character (-k)
max_len       cut the pinyin of each line to this many bytes before it is
              trimmed (-n); None for no cut
phrases       let words choose the readings (-p): at each character the
              longest word of the phrase table that starts there gives the
              readings of its characters; only the syllables change
style         how a syllable is written (-s): 'plain' (han), 'marks' (hàn),
              'numbers' (han4, le5), 'first' (h), 'initials' (h; none for
              鱼 and 我), 'finals' (an, v, uo) or 'zhuyin' (ㄏㄢˋ)
tone_sandhi   一 and 不 as spoken before another syllable (一个 yí gè), in
              a style that writes tones (--tone-sandhi)
keep_text     keep the rest of the text as it stands (-t): letters,
              digits, spaces, emoji; Chinese punctuation becomes its ASCII
              counterpart as English spaces it (，→ ", "); no cut unless
              max_len is given
join_words    write the syllables of a word together, with an apostrophe
              before a, o or e (hanzi, xi'an); needs phrases
              (--join-words)
separator     what keep_text puts between syllables (--separator; default
              one space)
all_readings  every reading of a character joined by "/", the chosen one
              first (zhong/chong) (-a)
classical     every reading, the rare and classical ones too (--classical)

Raises TypeError for an argument of the wrong type, and ValueError for an
unknown style, a max_len below 0 and each combination that makes no sense,
with the filter's reason (join_words without phrases, tone_sandhi with a
style without tones, separator without keep_text).

>>> to_pinyin("汉字转拼音")
'han zi zhuan pin yin'
>>> to_pinyin("中国\n汉字", initials=True)
'z g\nh z'
>>> to_pinyin("银行 行走", phrases=True)
'yin hang xing zou'
>>> to_pinyin("银行行长", phrases=True, style="marks")
'yín háng háng zhǎng'
>>> to_pinyin("Hello 世界 iPhone手机", keep_text=True)
'Hello shi jie iPhone shou ji')";

constexpr const char* SyllablesDoc =
    R"(syllables($module, /, text, *, initials=False, phrases=False, style='plain', tone_sandhi=False, all_readings=False, classical=False)
--

One entry for each character of text that is a double-byte character in GBK
terms (a Chinese character, a full-width form, a symbol), in order: its
syllable (or, with initials, the syllable's first letter), the digits of an
enumerated number, the Latin letters of a Greek letter, the ASCII form of a
full-width letter or digit, or None where it has no reading. ASCII
characters have no entry; a character that GBK cannot hold has one, None.
With phrases, a character inside a word of the phrase table has the
syllable that the word gives it, as in to_pinyin(text, phrases=True); words
never reach across other characters. style and tone_sandhi are
to_pinyin's.

With all_readings (or classical), each entry is a list of every reading of
the character, each text once, the chosen one first; [] where it has none.

Raises TypeError for an argument of the wrong type, and ValueError as
to_pinyin does.

>>> syllables("王小明")
['wang', 'xiao', 'ming']
>>> syllables("A座，①号", initials=True)
['z', None, '1', 'h']
>>> syllables("重庆", phrases=True)
['chong', 'qing']
>>> syllables("重庆", all_readings=True)
[['zhong', 'chong'], ['qing']])";

constexpr const char* SlugDoc =
    R"(slug($module, /, text, separator='-', *, style='plain', phrases=False, join_words=False, tone_sandhi=False, heteronym=False, errors='default', strict=True)
--

A slug of text: its syllables, letters and digits in lower case, and one
separator for every run of anything else, none at either end, each line of
text one line of slug (the filter's --slug).

style, phrases, join_words and tone_sandhi are to_pinyin's.

Given a Style as style, or heteronym, errors or strict, it is pypinyin's
slug instead: the items of lazy_pinyin(text, style, errors, strict) joined
by separator, with words choosing readings (with heteronym, every reading
of each character is an item). The keywords of the two cannot be mixed.

Raises TypeError for an argument of the wrong type, and ValueError for an
unknown style, an empty separator (of the text's slug) and keywords of both
slugs.

>>> slug("Hello 世界！汉字转拼音")
'hello-shi-jie-han-zi-zhuan-pin-yin'
>>> slug("汉字转拼音", "_", phrases=True, join_words=True)
'hanzi_zhuan_pinyin'
>>> slug("中国人", style=Style.TONE)
'zhōng-guó-rén')";

constexpr const char* LazyPinyinDoc =
    R"(lazy_pinyin($module, /, text, style=Style.NORMAL, errors='default', strict=True, v_to_u=False, neutral_tone_with_five=False, tone_sandhi=False)
--

The pinyin of text as pypinyin's lazy_pinyin gives it: a list with one str
for each Chinese character, written in style (a member of Style), and one
for each run of the rest of the text. Words choose the readings of their
characters (银行 yin hang).

A character is Chinese when it has a syllable; the rest (ASCII, full-width
forms, ①, Θ, punctuation, emoji, characters without reading) belongs to
the runs.

errors        what a run gives: 'default' the run as it stands, 'ignore'
              nothing, 'replace' the lower-case hex of each character
              joined ('abc' gives '616263'), or a callable that receives
              the run and returns a str (one item), a list of str (one item
              each) or None or '' (nothing)
strict        initials and finals as the Hanyu Pinyin scheme counts them:
              y and w are no initials (鱼 has the initial ''), and finals
              are spelt as after an initial (鱼 v, 有 iou); else y and w
              are initials and the final is the rest (鱼 y and u)
v_to_u        ü where the style writes v (lü, lüe)
neutral_tone_with_five
              5 for the neutral tone where a style writes a digit (le5)
tone_sandhi   一 and 不 as spoken before another syllable (一个 yí gè)

Raises TypeError for an argument of the wrong type and ValueError for an
unknown style or errors.

>>> lazy_pinyin("你好abc")
['ni', 'hao', 'abc']
>>> lazy_pinyin("中国", Style.TONE2)
['zho1ng', 'guo2']
>>> lazy_pinyin("战略", v_to_u=True)
['zhan', 'lüe'])";

constexpr const char* PinyinDoc =
    R"(pinyin($module, /, text, style=Style.TONE, heteronym=False, errors='default', strict=True, v_to_u=False, neutral_tone_with_five=False, *, tone_sandhi=False)
--

The pinyin of text as pypinyin's pinyin gives it: a list of lists, one for
each Chinese character holding its reading in style (with heteronym every
reading of the character, the one chosen first, each text once), and one
for each item of a run of the rest of the text. The other arguments are
lazy_pinyin's.

Raises TypeError for an argument of the wrong type and ValueError for an
unknown style or errors.

>>> pinyin("中心")
[['zhōng'], ['xīn']]
>>> pinyin("重", heteronym=True)
[['zhòng', 'chóng']])";

constexpr const char* StyleDoc =
    R"(The styles of lazy_pinyin, pinyin and slug, with pypinyin's names and
numbers. 中国 in each: NORMAL zhong guo, TONE zhōng guó, TONE2 zho1ng guo2,
TONE3 zhong1 guo2, INITIALS zh g, FIRST_LETTER z g, FINALS ong uo,
FINALS_TONE ōng uó, FINALS_TONE2 o1ng uo2, FINALS_TONE3 ong1 uo2.)";

constexpr const char* TextToPinyinDoc =
    R"(text_to_pinyin($module, /, data, mode, max_len)
--

The conversion routine itself, byte for byte: GBK (code page 936) bytes in,
GBK pinyin out. The whole data is one text, whose line breaks and other
single-byte characters are dropped unless kept.

data     any bytes-like object of GBK text
mode     the mode bits: 1 whole syllables (else first letters), 2 "?" for a
         character without reading, 4 keep every single-byte character;
         other bits are ignored and a negative mode gives b""
max_len  the bytes of joined text kept before the final trim; 0 or less
         gives b""

Raises TypeError for an argument of the wrong type and OverflowError for a
mode beyond 32 bits.

>>> text_to_pinyin("汉字".encode("gbk"), 1, 255)
b'han zi')";

}  // namespace MivoraPython
