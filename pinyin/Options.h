// The one options value of the conversion: what every entry point, the
// scanner, the stream of readings and every face (the window, the filter,
// the Python module) take. The mode bits are those of TextToPinyin as they
// have always been; the rest says where readings come from, how long a
// result may be, how lines are handled and how a reading is written, and
// the user's words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace IMCode {

class TWordList;  // WordList.h

// Mode bits of TextToPinyin. A negative mode yields the empty result; bits
// other than these three are ignored.
constexpr int pyFullSyllable = 1;  // whole syllables, else first letters only
constexpr int pyMarkUnknown = 2;   // "?" for a character without reading
constexpr int pyKeepNonAlnum = 4;  // keep every single-byte character

// Which readings the characters get. Table gives each character the one
// reading that the tables hold for it. Phrases lets the words of the phrase
// table choose: at each character the longest word that starts there gives
// the readings of its characters (银行 yin hang, 行走 xing zou), also when
// written in traditional characters (銀行); a character inside no word keeps
// its table reading. Only the syllables differ: the spaces, "?", kept bytes,
// the cut and the trim are those of the mode in either.
enum class TReadings { Table, Phrases };

// The encoding of the input, which is also that of the output.
enum class TTextEncoding { Utf8, Gbk };

// How a syllable is written (Styles.h names them). Plain is the tables'
// toneless syllable, the conversion's own text; Marks writes tone marks
// (hàn, lǜ, lüè), Numbers the tone as a digit after the syllable (han4, lv4,
// le5), First its first letter, Initials and Finals the initial (zh; none
// for 鱼 and 我) and the final (ong, v, uo, iou) as the Hanyu Pinyin scheme
// counts them, Zhuyin the bopomofo of Taiwan (ㄏㄢˋ, ˙ㄉㄜ). Characters that
// are no syllables (full-width forms, enumerated numbers, Greek letters)
// give the same text in every style. Without pyFullSyllable a syllable gives
// the first character of its text in the style.
enum class TStyle { Plain, Marks, Numbers, First, Initials, Finals, Zhuyin };

// How the texts of the characters are laid out. Pinyin is the conversion's
// own: every double-byte character gives its text and one space, single
// bytes pass the mode's filter, each text is cut to MaxLen bytes and
// trimmed. Text keeps every character that is no syllable as it stands
// (letters, digits, spaces, emoji, line breaks, punctuation; Chinese
// punctuation becomes its ASCII counterpart as English spaces it: ，
// ", ", “” '"', 《》 '"', …… "...") and puts the separator between two
// syllables and between a syllable and a letter or digit beside it, never
// beside a space the text has: "Hello 世界 iPhone手机" gives "Hello shi jie
// iPhone shou ji"; nothing is trimmed. Slug writes the syllables and the
// letters and digits in lower case and one separator for every run of
// anything else, none at either end: "hello-shi-jie".
enum class TLayout { Pinyin, Text, Slug };

// The longest Separator, in bytes: a character's text and its separator
// must fit the room that the layouts write a step into.
constexpr std::size_t LongestSeparator = 64;

// A MaxLen that never cuts: unlike any int, it also holds for a text whose
// pinyin exceeds 2 GiB.
constexpr std::int64_t NoLimit = INT64_MAX;

struct TOptions {
  int Mode = pyFullSyllable;
  TReadings Readings = TReadings::Table;
  // The bytes of each text's joined pinyin that the cut keeps before the
  // trim, as TextToPinyin's MaxLen; counted in bytes of the GBK pinyin also
  // for UTF-8 text (a tone letter two), and a letter of two bytes is never
  // cut in half. 0 or less gives empty results. In the Text and Slug
  // layouts, with every reading and with a separator other than " ", it
  // counts the bytes of the output as written, and never cuts a character
  // in half.
  std::int64_t MaxLen = NoLimit;
  // Line handling. With TextPerLine a line feed ends a text and is no part
  // of it, so that each line is cut and trimmed on its own; else the whole
  // input is one text.
  bool TextPerLine = false;
  bool LineFeedAfterText = false;  // each text's pinyin ends with a line feed
  // The GBK codes A38A and A38D, which pyKeepNonAlnum would keep as LF and
  // CR, give a space, so that the pinyin of a text holds no line break of
  // its own. Texts then differ from TextToPinyin in those two codes only.
  bool OneLine = false;
  TStyle Style = TStyle::Plain;
  // In the styles with tones: 一 and 不 take the tones they are spoken with
  // before another syllable (一个 yí gè, 一天 yì tiān, 不是 bú shì) instead
  // of their citation tones, which dictionaries write.
  bool ToneSandhi = false;
  TLayout Layout = TLayout::Pinyin;
  // What stands between syllables: in the Pinyin layout where a character's
  // text is followed by a space (a separator of other text than " " is
  // written only between texts, never at either end), in the Text layout
  // between two syllables and a syllable and a letter or digit, in the Slug
  // layout for every run of what is no letter or digit.
  std::string Separator = " ";
  // In phrase mode: the syllables of a word of the phrase table are written
  // together, with an apostrophe before a syllable that starts with a, o or
  // e (hanzi, xi'an), and the separator between words.
  bool JoinWords = false;
  // Every reading of each character, the chosen one first, joined by "/"
  // (zhong/chong); with ClassicalReadings the rare and classical ones of
  // Unihan's kHanyuPinyin too.
  bool AllReadings = false;
  bool ClassicalReadings = false;
  // The user's words (WordList.h): at each character the longest word of
  // the list and of the phrase table wins, the list's at equal length, and
  // a one-character entry sets its character's reading. A list implies
  // Phrases. A list never changes once made, so one may serve any number of
  // conversions at once.
  std::shared_ptr<const TWordList> Words;
  // Each text is a person's name (with TextPerLine, each line): its first
  // character that has a syllable starts it, and a compound surname there
  // (尉迟 yù chí) or a single one (单 shàn, 曾 zēng, 解 xiè) takes its
  // reading as a surname; the given name after it is read as Phrases reads
  // it, with the user's Words if any. Implies Phrases.
  bool Names = false;
  // UTF-8 input only: a byte order mark (U+FEFF) at its very start is no
  // part of the text and is dropped, as text editors write it.
  bool DropByteOrderMark = false;
};

}  // namespace IMCode
