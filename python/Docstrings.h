// The docstrings of the module mivora_pinyin._core, whose names the package
// mivora_pinyin gives. Each function's first lines are its signature, which
// inspect.signature and help() read.
#pragma once

namespace MivoraPython {

// A plain docstring with no signature line, which help() shows for the module. It splits the
// functions into the filter's conversion and pypinyin's shapes, the same split ReadCall makes
// before it goes on to CheckTextCall or to SetPypinyinOptions.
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
pypinyin's functions and give its strings. Words holds the user's own
words for words= of every function, names=True reads a text as a person's
name, and match() searches by pinyin.

Every function is safe to call from several threads at once, and releases the
GIL while a long text converts.)";

// The line before "--" is the text signature that CPython's inspect reads: $module stands for the
// module object, and the "/" after it keeps that object out of the parameters shown. The fourteen
// keywords listed are exactly the KeywordRows rows that name ToPinyinFunction. The ValueError
// cases listed are CheckTextCall's and ReadMaxLen's. A keyword added there needs its line here, or
// help() and inspect.signature will not show it. max_len=None maps to ReadMaxLen's NoLimit.
constexpr const char* ToPinyinDoc =
    R"(to_pinyin($module, /, text, *, initials=False, mark_unknown=False, keep=False, max_len=None, phrases=False, style='plain', tone_sandhi=False, keep_text=False, join_words=False, separator=None, all_readings=False, classical=False, words=None, names=False)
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
words         the user's words (-d): a Words, or a list of Words of which
              the later wins for a word that two give; at each character
              the longest word of the list and of the phrase table wins,
              the user's at equal length. Implies phrases
names         each line is a person's name (-N): a surname at its start
              takes its reading as a surname (单 shàn, 尉迟 yù chí), the
              rest is read as phrases reads it. Implies phrases

Raises TypeError for an argument of the wrong type (words that are no
Words, too), and ValueError for an unknown style, a max_len below 0 and each combination that makes no sense,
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
'Hello shi jie iPhone shou ji'
>>> to_pinyin("单雄信", names=True, style="marks")
'shàn xióng xìn')";

// Its eight keywords are the rows of KeywordRows that include SyllablesFunction. mark_unknown,
// keep, max_len, keep_text, join_words and separator belong to to_pinyin alone, and ReadCall
// rejects them here as invalid keyword arguments. words and names turn phrase readings on here
// too, since ReadCall sets Readings to Phrases when either is given.
constexpr const char* SyllablesDoc =
    R"(syllables($module, /, text, *, initials=False, phrases=False, style='plain', tone_sandhi=False, all_readings=False, classical=False, words=None, names=False)
--

One entry for each character of text that is a double-byte character in GBK
terms (a Chinese character, a full-width form, a symbol), in order: its
syllable (or, with initials, the syllable's first letter), the digits of an
enumerated number, the Latin letters of a Greek letter, the ASCII form of a
full-width letter or digit, or None where it has no reading. ASCII
characters have no entry; a character that GBK cannot hold has one, None.
With phrases, a character inside a word of the phrase table has the
syllable that the word gives it, as in to_pinyin(text, phrases=True); words
never reach across other characters. style, tone_sandhi, words and names
are to_pinyin's (with names, the whole text is one name).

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

// separator sits before "*" because Signatures lets slug take it by position, and its default '-'
// is the one SetDefaults writes. The rule against mixing is ReadCall's test of TextSlugAsked and
// PypinyinSlugAsked. That test looks at which keywords came, not at their values, so slug(t,
// phrases=False, strict=True) still raises ValueError. ReadStyle counts an int style as a Style
// and a str as a style name.
constexpr const char* SlugDoc =
    R"(slug($module, /, text, separator='-', *, style='plain', phrases=False, join_words=False, tone_sandhi=False, heteronym=False, errors='default', strict=True, words=None, names=False)
--

A slug of text: its syllables, letters and digits in lower case, and one
separator for every run of anything else, none at either end, each line of
text one line of slug (the filter's --slug).

style, phrases, join_words, tone_sandhi, words and names are to_pinyin's.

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

// The seven parameters before "*" are, in order, the Positional row that Signatures gives
// lazy_pinyin; words and names come only by keyword. A word given both by words= and by
// load_phrases_dict is read as words= gives it, because SetPypinyinOptions joins LoadedWords()
// first and the call's words after, and the later list wins.
constexpr const char* LazyPinyinDoc =
    R"(lazy_pinyin($module, /, text, style=Style.NORMAL, errors='default', strict=True, v_to_u=False, neutral_tone_with_five=False, tone_sandhi=False, *, words=None, names=False)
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
words         the user's words, to_pinyin's; over those of
              load_phrases_dict and load_single_dict, which these
              functions read too (a word that both give is read as words
              gives it)
names         the text is a person's name (to_pinyin's names)

Raises TypeError for an argument of the wrong type and ValueError for an
unknown style or errors.

>>> lazy_pinyin("你好abc")
['ni', 'hao', 'abc']
>>> lazy_pinyin("中国", Style.TONE2)
['zho1ng', 'guo2']
>>> lazy_pinyin("战略", v_to_u=True)
['zhan', 'lüe'])";

// Here heteronym takes the third place and tone_sandhi becomes keyword-only, following the
// Positional row of pinyin in Signatures, which holds seven names as the row of lazy_pinyin does.
// style=Style.TONE is the default that SetDefaults writes for PinyinFunction.
constexpr const char* PinyinDoc =
    R"(pinyin($module, /, text, style=Style.TONE, heteronym=False, errors='default', strict=True, v_to_u=False, neutral_tone_with_five=False, *, tone_sandhi=False, words=None, names=False)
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

// The names and numbers follow StyleMembers, where TONE3 is 8 and FINALS_TONE3 is 9, after the
// FINALS group. ReadPypinyinStyle accepts either a member or its bare number, and lists these
// names in its ValueError.
constexpr const char* StyleDoc =
    R"(The styles of lazy_pinyin, pinyin and slug, with pypinyin's names and
numbers. 中国 in each: NORMAL zhong guo, TONE zhōng guó, TONE2 zho1ng guo2,
TONE3 zhong1 guo2, INITIALS zh g, FIRST_LETTER z g, FINALS ong uo,
FINALS_TONE ōng uó, FINALS_TONE2 o1ng uo2, FINALS_TONE3 ong1 uo2.)";

// The errors described are the kinds that TBytesArgument and Int32Argument raise. A str given as
// data is a TypeError with a hint toward to_pinyin, and a mode of 2**31 is an OverflowError that
// names the value. In the example, max_len 255 leaves room for "han zi", which is six bytes.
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

// A class docstring: its first line shows the constructor's call, and unlike the functions' docs
// no "--" line follows it. In the example a one-character word sets the reading of 行 even outside
// 银行, and words= alone turns phrase readings on, as ReadCall does for any words.
constexpr const char* WordsDoc =
    R"(Words(mapping=None)

The user's own words: a list of words with their readings, which the
conversions prefer to their own (words= of every function). A list never
changes once made; one list may serve any number of calls in any number of
threads at once. len() is its number of entries. A Words pickles as the
text it was read from, so a Dask task or a process of a pool gets the list
without its file.

mapping gives the words and their syllables, one syllable for each
character, as a str ("ci yu") or a list (["cí", "yǔ"]): toneless, with
tone numbers (ci2 yu3, 5 for the neutral tone) or with marks; ü as ü, v or
u:. A one-character word sets that character's reading. A word in
simplified characters also matches its traditional form. Of two lists given
together, the later wins for a word that both give.

Raises ValueError for an entry that cannot be read, naming it ("Words():
'词语': 3 syllables for 2 characters"), and TypeError for keys or values of
the wrong type.

>>> to_pinyin("行 银行", words=Words({"行": "hang"}))
'hang yin hang')";

// There is no signature line, so the text begins with its description. The form "<name>:<line>:
// <reason>" is shared with WordsFromFileDoc, where the name is the path instead of "<text>".
constexpr const char* WordsFromTextDoc =
    R"(The list of text, in the format of the filter's word files: one entry a
line, the word, blanks, then its syllables separated by blanks; '#' starts
a comment, blank lines are skipped. Raises ValueError with the list's name
and the line at fault ("<text>:2: unknown syllable \"hx\"").)";

// A failure has two kinds: reading the file gives OSError, and reading its lines gives ValueError
// in from_text's form, with the path as the name.
constexpr const char* WordsFromFileDoc =
    R"(The list in the file at path (str, bytes or os.PathLike), in from_text's
format, UTF-8. Raises OSError (FileNotFoundError, PermissionError ...)
naming the path for a file that cannot be read, and ValueError with the
path and the line at fault ("words.txt:12: 3 syllables for 2 characters").)";

// These loads reach only the pypinyin-shaped calls. SetPypinyinOptions is the one place in
// ReadCall that adds LoadedWords(), and it puts them under the call's own words, so to_pinyin,
// syllables and the text's slug never see them. The style values 'default' and 'tone2' are this
// function's own names, not members of Style.
constexpr const char* LoadPhrasesDictDoc =
    R"(load_phrases_dict($module, /, phrases_dict, style='default')
--

Adds words for lazy_pinyin, pinyin and pypinyin's slug, as pypinyin's
load_phrases_dict does: phrases_dict maps a word to a list of the readings
of each character ({"桔子": [["jú"], ["zǐ"]]}), the first reading of each
counting; style 'default' for readings with tone marks, 'tone2' for
pypinyin's TONE2 (jú as ju2). A later load adds to the earlier ones, and
wins for a word that both give. to_pinyin, syllables and the slug of the
text do not read these words: pass words= there.

Safe from any thread: a call that is converting keeps the words it began
with. Raises ValueError for an entry that cannot be read, naming it, and
TypeError for keys or values of the wrong type.)";

// Its keys are int code points, not one-character strs. The values are a single comma-separated
// str, not a list as in load_phrases_dict.
constexpr const char* LoadSingleDictDoc =
    R"(load_single_dict($module, /, pinyin_dict, style='default')
--

Sets readings of single characters for lazy_pinyin, pinyin and pypinyin's
slug, as pypinyin's load_single_dict does: pinyin_dict maps a code point
to its readings, comma-separated, of which the first counts
({0x4E2D: "zhōng,zhòng"}); style as load_phrases_dict's. Loads add up as
load_phrases_dict's do, into the same list.)";

// classical=False has no "*" before it, so it may come by position as the third argument. Spans
// index the str by characters, not bytes: (5, 8) in the first example covers 北京东.
constexpr const char* MatchDoc =
    R"(match($module, /, text, query, classical=False)
--

Where text matches a pinyin query, as pinyin-grep finds it: a list of
(start, end) spans, indices into text (text[start:end] is the match),
leftmost first, each as long as it can be, none overlapping.

The query is lower-cased; spaces and apostrophes are no part of it; ü, u:
and v are one letter. A span of characters matches when the query can be
cut into pieces, one for each character: a whole toneless syllable of any
of the character's readings or its first letter (the last piece may be any
start of a syllable), a character of the query matching itself, an ASCII
letter matching itself in either case. classical adds the classical and
rare readings.

Raises ValueError for a query that cannot be searched with (empty, not
pinyin, longer than 64 letters and characters), in pinyin-grep's words.

>>> match("北京大学和北京东站", "bjd")
[(0, 3), (5, 8)]
>>> match("会计", "kuaiji")
[(0, 2)])";

}  // namespace MivoraPython
