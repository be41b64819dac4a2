// The filter's own path (byte order mark, line cutting, CR before LF, UTF-8
// to GBK and back, GB18030 to UTF-8 and back, the core's stream) gives the
// same output however its input is cut into blocks, and that output is, line
// by line, TextToPinyin of the line's GBK bytes, as the core's whole-text
// helpers make them. The first line with bytes of no character is found
// wherever a block cuts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/FilterSettings.h"
#include "cli/PinyinFilter.h"
#include "pinyin/GBKEncoding.h"
#include "pinyin/IMCode.h"

namespace {

using namespace std::string_literals;
using Cli::TEncoding;
using Cli::TFilterSettings;

struct TFiltered {
  std::string Output;
  std::uint64_t InvalidLine = 0;

  bool operator==(const TFiltered&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TFiltered& Filtered) {
  return Out << testing::PrintToString(Filtered.Output) << ", invalid line "
             << Filtered.InvalidLine;
}

// Feeds Input to a filter in pieces that end at the offsets of Ends.
TFiltered FilterPieces(std::string_view Input, const TFilterSettings& Settings,
                       const std::vector<std::size_t>& Ends) {
  TFiltered Result;
  Cli::TPinyinFilter Filter(
      Settings, [&Result](std::string_view Piece) { Result.Output += Piece; });
  std::size_t At = 0;
  for (const std::size_t End : Ends) {
    Filter.Feed(Input.substr(At, End - At));
    At = End;
  }
  Filter.Feed(Input.substr(At));
  Filter.Finish();
  Result.InvalidLine = Filter.FirstInvalidLine();
  return Result;
}

std::vector<std::size_t> BlockEnds(std::size_t Length, std::size_t Block) {
  std::vector<std::size_t> Ends;
  for (std::size_t End = Block; End < Length; End += Block) Ends.push_back(End);
  return Ends;
}

// A line of GB18030 in UTF-8 as the filter reads it: each byte of no
// character an invalid byte 0xFF; and what was replaced.
IMCode::Encoding::TConversionReport Gb18030Line(std::string_view Line,
                                                std::string& Utf8) {
  Utf8.clear();
  return IMCode::Encoding::TGb18030ToUtf8("\xFF").Convert(Line, Utf8, true);
}

// Whether a line of GBK holds bytes that glibc's iconv does not read as
// CP936: it replaces them.
bool NotGbk(std::string_view Line) {
  std::string Utf8;
  return !IMCode::Encoding::TGbkToUtf8().Convert(Line, Utf8, true).Clean();
}

// What the filter must give, made without any of the filter's code: the
// lines cut by hand, each converted on its own by the whole-text helpers.
TFiltered Expected(std::string_view Input, const TFilterSettings& Settings) {
  const bool Gb18030 = Settings.Encoding == TEncoding::Gb18030;
  const bool Utf8 = Settings.Encoding == TEncoding::Utf8 || Gb18030;
  if (Settings.Encoding == TEncoding::Utf8 && Input.starts_with("\xEF\xBB\xBF"))
    Input.remove_prefix(3);
  if (Gb18030 && Input.starts_with("\x84\x31\x95\x33")) Input.remove_prefix(4);
  TFiltered Result;
  std::vector<std::string_view> Texts;
  std::vector<std::string_view> RawLines;  // each with its line feed
  for (std::string_view Rest = Input; !Rest.empty();) {
    const std::size_t Lf = Rest.find('\n');
    std::string_view Line = Rest.substr(0, Lf);
    RawLines.push_back(Rest.substr(0, Lf == Rest.npos ? Lf : Lf + 1));
    if (Lf != Rest.npos && Line.ends_with('\r')) Line.remove_suffix(1);
    Texts.push_back(Line);
    Rest.remove_prefix(Lf == Rest.npos ? Rest.size() : Lf + 1);
  }
  if (Settings.Whole && !Input.empty()) Texts = {Input};

  std::string Decoded;
  for (std::string_view Text : Texts) {
    if (Gb18030) {
      Gb18030Line(Text, Decoded);
      Text = Decoded;
    }
    const std::string Gbk =
        Utf8 ? IMCode::Encoding::Utf8ToGbk(Text) : std::string(Text);
    // The texts here are short: no cut at all is a cut at the largest int.
    const int MaxLen =
        static_cast<int>(std::min<std::int64_t>(Settings.MaxLen, INT_MAX));
    const std::string Pinyin =
        IMCode::TextToPinyin(Gbk, Settings.Mode, MaxLen, Settings.Readings) +
        "\n";
    Result.Output += Gb18030 ? IMCode::Encoding::Utf8ToGb18030(
                                   IMCode::Encoding::GbkToUtf8(Pinyin))
                     : Utf8 ? IMCode::Encoding::GbkToUtf8(Pinyin)
                            : Pinyin;
  }
  for (std::size_t Line = 0; Line < RawLines.size(); ++Line) {
    IMCode::Encoding::TConversionReport Report;
    bool Bad = false;
    if (Gb18030)
      Bad = !Gb18030Line(RawLines[Line], Decoded).Clean();
    else if (Utf8)
      Bad = (IMCode::Encoding::Utf8ToGbk(RawLines[Line], &Report),
             Report.InvalidBytes > 0);
    else
      Bad = NotGbk(RawLines[Line]);
    if (Bad) {
      Result.InvalidLine = Line + 1;
      break;
    }
  }
  return Result;
}

std::vector<TFilterSettings> AllSettings(TEncoding Encoding) {
  std::vector<TFilterSettings> All;
  for (const bool Whole : {false, true})
    for (const int Mode : {1, 0, 3, 7, -1})
      for (const std::int64_t MaxLen :
           {Cli::NoMaxLen, std::int64_t{0}, std::int64_t{5}})
        for (const auto Readings :
             {IMCode::TReadings::Table, IMCode::TReadings::Phrases})
          All.push_back({Encoding, Mode, MaxLen, Whole, Readings});
  return All;
}

std::string Describe(const TFilterSettings& Settings) {
  return std::string(Settings.Whole ? "whole" : "lines") + ", mode " +
         std::to_string(Settings.Mode) + ", limit " +
         std::to_string(Settings.MaxLen) +
         (Settings.Readings == IMCode::TReadings::Phrases ? ", phrases" : "");
}

// Every block size from 1 byte up, and every cut into two pieces.
void ExpectSameForEveryCut(const std::string& Input, TEncoding Encoding) {
  for (const TFilterSettings& Settings : AllSettings(Encoding)) {
    SCOPED_TRACE(Describe(Settings));
    const TFiltered Want = Expected(Input, Settings);
    for (std::size_t Block = 1; Block <= Input.size(); ++Block)
      ASSERT_EQ(FilterPieces(Input, Settings, BlockEnds(Input.size(), Block)),
                Want)
          << "blocks of " << Block;
    for (std::size_t Cut = 0; Cut <= Input.size(); ++Cut)
      ASSERT_EQ(FilterPieces(Input, Settings, {Cut}), Want) << "cut at " << Cut;
  }
}

const std::string Utf8Inputs[] = {
    "",
    "汉字\r\n中国\n\nabc汉字\r\r\n  ,\r",
    "Hello, 世界!\r\n€ ＡＢ１ａ，Θ⑩\n",
    "\xEF\xBB\xBF汉\n字",  // a byte order mark
    "\xEF\xBB\xBF",        // nothing but the mark
    "\xEF\xBB"
    "x\n",  // a mark begun and not finished
    "\xEF",
    // Invalid UTF-8, and sequences cut by a line break or the end.
    "a\n汉\xFF字\n\xE6\xB1\n\xE6\xB1\x89\n\xE6",
    // Characters outside GBK on line 4 and invalid bytes on line 5: the line
    // of the first invalid byte is found within a run of lines.
    "a\nb\n\nc😀\n汉\xC0\xAF\n",
    "\r",
    "\r\r\n\n\r",
    "a\0b\n\0"s,
    // Words of the phrase table, cut by blocks, and broken by line breaks.
    "中国银行行长\r\n重\n庆銀行重",
};

const std::string GbkInputs[] = {
    "\xBA\xBA\xD7\xD6\r\n\xD6\xD0\xB9\xFA\n",
    // Lead bytes before a line break, before a lone CR and at the end.
    "\xBA\n\xBA\r\n\xBA\r\xBA\xBA\n\xBA",
    "\xEF\xBB\xBF\n",  // no byte order mark in GBK
    "\xA3\x80x\xA3\xA0\n\x81\x40\xFF\xFF\x80\xA6\xA8\xA2\xE2",
    "  \r\n\r",
    // 重庆 and 行走, then 重 before a line break and a lone lead byte.
    "\xD6\xD8\xC7\xEC\xD0\xD0\xD7\xDF\n\xD6\xD8\r\n\xC7\xEC\xBA",
    // Not GBK on line 3 only: a four-byte form of GB18030 (94 39 FC 36), a
    // trail 7F, a lead FF, a user-defined code AAA1, then a valid 0x80.
    "\xBA\xBA\n\x80\n\xCD\xF5\x94\x39\xFC\x36\xB7\xBD\n\xBA\x7F\xFF\xA1\xAA"
    "\xA1\n",
};

// GB18030: 王😀方 with the emoji in four bytes, its byte order mark, the
// euro sign A2E3, bytes of no character (0x80, 0xFF, a form of no character
// 84 31 A5 30, forms cut by a line break and by the end), and words.
const std::string Gb18030Inputs[] = {
    "\xCD\xF5\x94\x39\xFC\x36\xB7\xBD\r\n\x84\x31\x95\x33\xA2\xE3 a\n",
    "\x84\x31\x95\x33\xBA\xBA\n\xD6\xD0",
    "\x84\x31\x95",  // a mark begun and not finished
    "a\x80\n\xFF\x84\x31\xA5\x30\x81\x30\n\x81\x30\x81\x41\r\n\x81",
    "\xD6\xD8\xC7\xEC\x90\x30\x81\x30\xD0\xD0\xD7\xDF\n\xD6\xD8\x81\x30\x86"
    "\x30",
};

TEST(FilterBlocks, Utf8InputGivesTheSameForEveryCut) {
  for (const std::string& Input : Utf8Inputs) {
    SCOPED_TRACE(testing::PrintToString(Input));
    ExpectSameForEveryCut(Input, TEncoding::Utf8);
  }
}

TEST(FilterBlocks, GbkInputGivesTheSameForEveryCut) {
  for (const std::string& Input : GbkInputs) {
    SCOPED_TRACE(testing::PrintToString(Input));
    ExpectSameForEveryCut(Input, TEncoding::Gbk);
  }
}

TEST(FilterBlocks, Gb18030InputGivesTheSameForEveryCut) {
  for (const std::string& Input : Gb18030Inputs) {
    SCOPED_TRACE(testing::PrintToString(Input));
    ExpectSameForEveryCut(Input, TEncoding::Gb18030);
  }
}

// A line far longer than what the filter keeps of an unfinished line goes
// through the decoder as it comes; a sequence cut by a block stays whole,
// and its invalid bytes are still put on the right line.
TEST(FilterBlocks, LongLineGivesTheSameForBlocksAroundItsLimits) {
  std::string Long;
  while (Long.size() < 60 * 1024) Long += "汉字ab，";
  Long += "😀";
  while (Long.size() < 100 * 1024) Long += "汉字ab，";
  Long += "\xFF";
  while (Long.size() < 200 * 1024) Long += "中国 Θ ";
  const std::string Input = "first\n" + Long + "\r\nlast\xE6\n";

  for (const bool Whole : {false, true}) {
    for (const std::int64_t MaxLen : {Cli::NoMaxLen, std::int64_t{70000}}) {
      const TFilterSettings Settings{TEncoding::Utf8, 3, MaxLen, Whole};
      SCOPED_TRACE(Describe(Settings));
      const TFiltered Want = Expected(Input, Settings);
      ASSERT_EQ(Want.InvalidLine, 2u);
      for (const std::size_t Block :
           {1, 2, 3, 5, 4095, 4096, 65535, 65536, 65537, 100000, 300000})
        ASSERT_EQ(FilterPieces(Input, Settings, BlockEnds(Input.size(), Block)),
                  Want)
            << "blocks of " << Block;
    }
  }
}

// The same in GB18030, which reaches the scanner and the phrase filter as
// UTF-8: a line of 200 KiB with a four-byte character and a byte of no
// character far into it, and a lead byte that nothing completes at the end
// of the last line.
TEST(FilterBlocks, LongGb18030LineGivesTheSameForBlocksAroundItsLimits) {
  std::string Head, Tail;
  while (Head.size() < 60 * 1024) Head += "汉字ab，银行";
  Head += "😀";
  while (Tail.size() < 100 * 1024) Tail += "中国 Θ 重庆";
  const std::string Input =
      IMCode::Encoding::Utf8ToGb18030("first\n" + Head) + "\x80" +
      IMCode::Encoding::Utf8ToGb18030(Tail + "\r\nlast") + "\x81\n";

  for (const bool Whole : {false, true}) {
    for (const auto Readings :
         {IMCode::TReadings::Table, IMCode::TReadings::Phrases}) {
      const TFilterSettings Settings{TEncoding::Gb18030, 3, Cli::NoMaxLen,
                                     Whole, Readings};
      SCOPED_TRACE(Describe(Settings));
      const TFiltered Want = Expected(Input, Settings);
      ASSERT_EQ(Want.InvalidLine, 2u);
      for (const std::size_t Block :
           {1, 2, 3, 5, 4095, 4096, 65535, 65536, 65537, 100000, 300000})
        ASSERT_EQ(FilterPieces(Input, Settings, BlockEnds(Input.size(), Block)),
                  Want)
            << "blocks of " << Block;
    }
  }
}

}  // namespace
