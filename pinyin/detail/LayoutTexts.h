// Stage 3 of the engine, the texts that the general render (the Text and
// Slug layouts, joined words, every reading, a separator of one's own) needs
// beyond the pieces: what Chinese punctuation becomes in text, and the
// readings of a character joined by "/". Internal to the core.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pinyin/Options.h"
#include "pinyin/detail/Cells.h"

namespace IMCode::Detail {

// How a mark of Chinese punctuation is spaced in text, as English spaces its
// ASCII counterpart: Trailing marks (，。！？：；、) take a space after them
// and none before, Opening marks (“‘（《「『【) one before and none after,
// Closing marks (”’）》」』】) none before and one after; an Ellipsis (…,
// two of which are one) is a trailing mark; a Dash (—) takes none.
enum class TMarkSpacing : std::uint8_t {
  NotAMark,
  Trailing,
  Opening,
  Closing,
  Ellipsis,
  Dash
};

struct TMark {
  TMarkSpacing Spacing;
  std::string_view Ascii;  // what it becomes: ", " is "," and a space after
};

// The mark of a GBK code (lead * 256 + trail); NotAMark for every other.
TMark MarkOfCode(unsigned Code);

// The readings of the character of GBK code Code joined by "/", in UTF-8 or
// GBK: Chosen first (written as Text, the text its piece gives it), then
// its other readings in order of use, each text once (in a style without
// tones, wèi and wéi are one "wei"): the modern ones, and with Classical
// the classical ones too. Under a mode without pyFullSyllable each reading
// is its first letter, once each (z/c). A character without readings of its
// own gives Text alone.
std::string AllReadingsText(unsigned Code, TReading Chosen,
                            std::string_view Text, const TOptions& Options,
                            bool Utf8Output);

}  // namespace IMCode::Detail
