// The conversion written straight from the table rules, one byte at a time,
// with no prepared tables and no speed tricks: the oracle that the engine is
// tested and fuzzed against. It is deliberately kept plain; a change here is
// a change of what the conversion means, never of how fast it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pinyin/Options.h"

namespace Reference {

// TextToPinyin of GBK Text: every double-byte character (a byte 0x81 or
// above and the next byte, if 0x40 or above) gives its character text and one
// space, single bytes pass the mode's filter, the joined text is cut to
// MaxLen bytes and trimmed of bytes 0x20 and below. With Phrases the longest
// word of the phrase table that starts at a character gives the readings of
// its characters. With OneLine the codes A38A and A38D, which a kept row A3
// gives as LF and CR, give a space.
std::string TextToPinyin(std::string_view Text, int Mode, std::int64_t MaxLen,
                         IMCode::TReadings Readings = IMCode::TReadings::Table,
                         bool OneLine = false);

// The GBK route for UTF-8 text: iconv's UTF-8 to GBK, TextToPinyin above,
// iconv's GBK back to UTF-8 (GBKEncoding.h).
std::string Utf8ToPinyin(std::string_view Utf8, int Mode, std::int64_t MaxLen,
                         IMCode::TReadings Readings = IMCode::TReadings::Table);

}  // namespace Reference
