// Unit IMCode: turns GBK (code page 936) text into toneless Hanyu Pinyin.
//
// The conversion is one routine, TextToPinyin, over four constant tables that
// tools/generate_tables.py writes into IMCodeTables.cpp (declared in
// IMCodeTables.h), and its form for UTF-8 text, Utf8ToPinyin. Both run on
// the one engine that the scanner and the stream of readings run on; the
// options value (Options.h) says what the conversion does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pinyin/IMCodeTables.h"
#include "pinyin/Options.h"

namespace IMCode {

// Converts a GBK string to its pinyin text: every double-byte character
// gives its character text and one space, ASCII letters and digits pass
// through, the joined text is cut to MaxLen bytes and then trimmed of bytes
// 0x20 and below at both ends. Accepts any bytes; never fails.
std::string TextToPinyin(std::string_view Text, int Mode, int MaxLen,
                         TReadings Readings = TReadings::Table);

// The same for every option: with TextPerLine each line is a text of its
// own; a MaxLen of NoLimit never cuts.
std::string TextToPinyin(std::string_view Text, const TOptions& Options);

// The same conversion for UTF-8 text, giving UTF-8 pinyin: exactly what
// Utf8ToGbk, TextToPinyin and GbkToUtf8 (GBKEncoding.h) give one after the
// other, without their converter. Each character that GBK lacks and each
// byte of invalid UTF-8 is one character without reading; MaxLen counts
// bytes of the GBK pinyin (the same as its UTF-8 bytes unless pyKeepNonAlnum
// keeps U+20AC or a byte of 0x80 and above), and may exceed what an int
// holds. Accepts any bytes; never fails.
//
// Both entries may run in any number of threads at once: they read constant
// tables (prepared once, on first use) and write only their own result.
// Neither keeps memory of its own after it returns. For text that comes in
// blocks, use TBlockConverter (BlockConverter.h) or TPinyinScanner
// (PinyinScanner.h).
std::string Utf8ToPinyin(std::string_view Utf8, int Mode, std::int64_t MaxLen,
                         TReadings Readings = TReadings::Table);
std::string Utf8ToPinyin(std::string_view Utf8, const TOptions& Options);

}  // namespace IMCode
