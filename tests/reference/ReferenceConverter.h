// The conversion written straight from the table rules, one character at a
// time, with no prepared tables and no speed tricks: the oracle that the
// engine is tested and fuzzed against. It is deliberately kept plain; a
// change here is a change of what the conversion means, never of how fast
// it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pinyin/Options.h"

namespace Reference {

// The pinyin of GBK Text under Options (its Mode, Readings, MaxLen, OneLine,
// Style, ToneSandhi, Words and Names; the whole text is one text), in GBK:
// every double-byte character (a byte 0x81 or above and the next byte, if
// 0x40 or above) gives its character text and one space, single bytes pass
// the mode's filter, the joined text is cut to MaxLen bytes (a letter of two
// bytes is never cut in half: it goes whole) and trimmed of bytes 0x20 and
// below. With Phrases the longest word of the phrase table that starts at a
// character gives the readings of its characters; with the user's Words the
// longest of theirs and the table's, theirs at equal length; with Names the
// text's first character with a syllable starts a surname.
std::string Convert(std::string_view Text, const IMCode::TOptions& Options);

// The same for UTF-8 text by the GBK route: iconv's UTF-8 to GBK, Convert,
// and back to UTF-8 (iconv, and the two tone letters of row A8 that
// glibc's GBK lacks, ḿ and ǹ, by hand).
std::string ConvertUtf8(std::string_view Utf8, const IMCode::TOptions& Options);

// Convert and ConvertUtf8 with only the mode, the cut, the readings and
// OneLine given.
std::string TextToPinyin(std::string_view Text, int Mode, std::int64_t MaxLen,
                         IMCode::TReadings Readings = IMCode::TReadings::Table,
                         bool OneLine = false);
std::string Utf8ToPinyin(std::string_view Utf8, int Mode, std::int64_t MaxLen,
                         IMCode::TReadings Readings = IMCode::TReadings::Table);

}  // namespace Reference
