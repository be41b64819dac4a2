// The names of the output styles (TStyle of Options.h), as the faces take
// them: the filter's -s, the Python module's style=, the JavaScript
// package's style; and the spellings of pypinyin's styles, which the Python
// module's functions shaped like that library's write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pinyin/Options.h"

namespace IMCode {

// "plain", "marks", "numbers", "first", "initials", "finals", "zhuyin".
std::string_view StyleName(TStyle Style);

// The style of a name (exactly as StyleName gives it); none for another.
std::optional<TStyle> StyleNamed(std::string_view Name);

// Every name, in order, separated by ", ": for messages that list them.
std::string_view StyleNames();

// Whether the style writes tones (marks, numbers, zhuyin): the only ones
// where ToneSandhi changes anything.
bool StyleWritesTones(TStyle Style);

}  // namespace IMCode

namespace IMCode {

// The styles of pypinyin, the library that most Python code calls for
// pinyin, for the Python module's functions shaped like its own: each
// writes a syllable as that library writes it, also where that differs
// from the styles above (略 is lve in Normal, where Plain writes lue).
// Normal is toneless with u-umlaut written v (lv, lve); Tone has marks
// (zhōng, lǜ); Tone2 a digit right after the letter that carries the mark
// (zho1ng), Tone3 one at the end (zhong1); Initials, FirstLetter and
// Finals the initial, the first letter and the final; FinalsTone,
// FinalsTone2 and FinalsTone3 the final with its mark or digit (ōng, o1ng,
// ong1).
enum class TPypinyinStyle {
  Normal,
  Tone,
  Tone2,
  Tone3,
  Initials,
  FirstLetter,
  Finals,
  FinalsTone,
  FinalsTone2,
  FinalsTone3
};

struct TPypinyinSpelling {
  TPypinyinStyle Style = TPypinyinStyle::Normal;
  // As the Hanyu Pinyin scheme counts initials and finals: y and w are no
  // initials (鱼 has none), and a final is what the scheme writes after an
  // initial (鱼 v, 有 iou, 为 uei). Else y and w count as initials and the
  // final is the rest of the spelling (鱼 y and u, 有 y and ou).
  bool Strict = true;
  // ü wherever the style writes v (lü, lüe).
  bool VToU = false;
  // The neutral tone as 5 where a style writes a digit (le5, le5 in Tone2
  // too); else the neutral tone has no digit (le).
  bool NeutralToneWithFive = false;
};

// The text of a reading in a style of pypinyin, UTF-8: the reading is that
// of a record of the stream of readings read with a style that writes tones
// (ReadingScanner.h), or one of EveryReading's. "" for a syllable that the
// style writes as nothing (the initial of 鱼 when Strict); none for a
// reading that is no syllable (a full-width form, ①, Θ, a character
// without reading), which that library leaves to the text around it.
std::optional<std::string> PypinyinText(std::uint16_t Reading,
                                        const TPypinyinSpelling& Spelling);

}  // namespace IMCode
