// The UTF-8/GBK/GB18030 layer: round trips, and text that GBK, GB18030 or
// UTF-8 cannot hold replaced one character at a time without losing what
// follows; and the check of GBK text against glibc's iconv.
#include <gtest/gtest.h>
#include <iconv.h>

#include "pinyin/GBKEncoding.h"
#include "pinyin/IMCode.h"
#include "tests/core/HexBytes.h"

namespace {

using IMCode::Encoding::GbkToUtf8;
using IMCode::Encoding::NoReadingCharacter;
using IMCode::Encoding::TConversionReport;
using IMCode::Encoding::Utf8ToGbk;

const std::string Unknown(NoReadingCharacter);

TEST(GBKEncoding, RoundTripsTextThatGbkHolds) {
  for (const char* Text : {"", "abc 123\r\n", "汉字转拼音", "開會說話",
                           "ＡＢ１，。、①Ⅻα", "€ 5", "ぁ ア"}) {
    TConversionReport Report, BackReport;
    const std::string Gbk = Utf8ToGbk(Text, &Report);
    EXPECT_TRUE(Report.Clean()) << Text;
    EXPECT_EQ(GbkToUtf8(Gbk, &BackReport), Text);
    EXPECT_TRUE(BackReport.Clean()) << Text;
  }
  EXPECT_EQ(Utf8ToGbk("汉字"), HexBytes("BA BA D7 D6"));
}

TEST(GBKEncoding, TheEuroSignIsTheSingleByte80) {
  EXPECT_EQ(Utf8ToGbk("€"), "\x80");
  EXPECT_EQ(GbkToUtf8("\x80"), "€");
}

struct TReplacementCase {
  const char* Id;
  std::string Utf8;
  std::string Gbk;
  std::size_t Invalid, Unrepresentable;
};

TEST(GBKEncoding, ReplacesEachFaultAndGoesOn) {
  const TReplacementCase Cases[] = {
      {"emoji in the middle", "汉😀字",
       HexBytes("BA BA") + Unknown + HexBytes("D7 D6"), 0, 1},
      {"ideograph of extension B",
       "\xF0\xA0\x80\x80"
       "a",
       Unknown + "a", 0, 1},
      {"character GBK lacks (U+FFFD)", "\xEF\xBF\xBD", Unknown, 0, 1},
      {"tag characters, which iconv would drop",
       "a\xF3\xA0\x80\x81\xF3\xA0\x81\xBF"
       "b",
       "a" + Unknown + Unknown + "b", 0, 2},
      {"sequence cut by a tag character",
       "\xE6\xB1\xF3\xA0\x80\x80"
       "c",
       Unknown + Unknown + Unknown + "c", 2, 1},
      {"truncated at the end", "a\xE6\xB1", "a" + Unknown + Unknown, 2, 0},
      {"truncated before ASCII",
       "\xE6\xB1"
       "b",
       Unknown + Unknown + "b", 2, 0},
      {"overlong slash",
       "\xC0\xAF"
       "c",
       Unknown + Unknown + "c", 2, 0},
      {"overlong three-byte NUL", "\xE0\x80\x80", Unknown + Unknown + Unknown,
       3, 0},
      {"encoded surrogate",
       "\xED\xA0\x80"
       "d",
       Unknown + Unknown + Unknown + "d", 3, 0},
      {"above U+10FFFF", "\xF4\x90\x80\x80", Repeated(Unknown, 4), 4, 0},
      {"lone continuation byte",
       "\x80"
       "汉",
       Unknown + HexBytes("BA BA"), 1, 0},
      {"byte FF", "\xFF", Unknown, 1, 0},
  };
  for (const TReplacementCase& Case : Cases) {
    SCOPED_TRACE(Case.Id);
    TConversionReport Report;
    EXPECT_EQ(Utf8ToGbk(Case.Utf8, &Report), Case.Gbk);
    EXPECT_EQ(Report.InvalidBytes, Case.Invalid);
    EXPECT_EQ(Report.Unrepresentable, Case.Unrepresentable);
  }
}

TEST(GBKEncoding, ReplacedTextIsOneCharacterWithoutReading) {
  const std::string Gbk = Utf8ToGbk(
      "汉😀字\xFF"
      "abc");
  EXPECT_EQ(IMCode::TextToPinyin(Gbk, 3, 255), "han ? zi ? abc");
  EXPECT_EQ(IMCode::TextToPinyin(Gbk, 1, 255), "han  zi  abc");
}

TEST(GBKEncoding, BytesThatFormNoGbkCharacterBecomeReplacementCharacters) {
  const struct {
    std::string Gbk;
    std::string Utf8;
    std::size_t Invalid;
  } Cases[] = {
      {HexBytes("BA BA FF 61"),
       "汉\xEF\xBF\xBD"
       "a",
       1},
      {HexBytes("BA 31"),
       "\xEF\xBF\xBD"
       "1",
       1},
      {HexBytes("61 BA"), "a\xEF\xBF\xBD", 1},
      {HexBytes("C0 20"), "\xEF\xBF\xBD ", 1},
      {HexBytes("FF FF 80 FF"), "\xEF\xBF\xBD\xEF\xBF\xBD€\xEF\xBF\xBD", 3},
  };
  for (const auto& Case : Cases) {
    TConversionReport Report;
    EXPECT_EQ(GbkToUtf8(Case.Gbk, &Report), Case.Utf8);
    EXPECT_EQ(Report.InvalidBytes, Case.Invalid) << Case.Utf8;
    EXPECT_EQ(Report.Unrepresentable, 0u) << Case.Utf8;
  }
}

TEST(GBKEncoding, BlocksCutAnywhereGiveTheWholeTextResult) {
  // Faults of every kind, the old five- and six-byte forms among them (which
  // iconv reads as far as six bytes before it rejects them), a tag character
  // (which iconv drops unless it is kept from it), and a sequence cut by the
  // end of the text.
  const std::string Utf8 =
      "a汉😀\xE6\xB1"
      "b€\xED\xA0\x80字\xC0\xAF說\xF8\x88\x80\x80\x80"
      "c\xFC\x84\x80\x80\x80\x80"
      "d\xF3\xA0\x80\xA0\xE6\xF3\xA0\x81\x80"
      "e\xF3\xA0\x80";
  TConversionReport WholeReport, WholeBackReport;
  const std::string WholeGbk = Utf8ToGbk(Utf8, &WholeReport);
  const std::string GbkPlusLead = WholeGbk + "\xBA";
  const std::string WholeBack = GbkToUtf8(GbkPlusLead, &WholeBackReport);
  // The stand-ins (FF FF) and the lead byte at the end form no GBK character.
  ASSERT_EQ(WholeBackReport.InvalidBytes,
            2 * (WholeReport.InvalidBytes + WholeReport.Unrepresentable) + 1);
  for (std::size_t Block = 1; Block <= Utf8.size(); ++Block) {
    IMCode::Encoding::TUtf8ToGbk ToGbk;
    IMCode::Encoding::TGbkToUtf8 ToUtf8;
    std::string Gbk, Back;
    TConversionReport Report, BackReport;
    // Each block is a string of its own, so that a converter that reads
    // before the start of a block cannot find the right bytes there.
    for (std::size_t At = 0; At < Utf8.size(); At += Block) {
      const std::string Piece = Utf8.substr(At, Block);
      Report += ToGbk.Convert(Piece, Gbk, At + Block >= Utf8.size());
    }
    for (std::size_t At = 0; At < GbkPlusLead.size(); At += Block) {
      const std::string Piece = GbkPlusLead.substr(At, Block);
      BackReport +=
          ToUtf8.Convert(Piece, Back, At + Block >= GbkPlusLead.size());
    }
    ASSERT_EQ(Gbk, WholeGbk) << "block " << Block;
    ASSERT_EQ(Report.InvalidBytes, WholeReport.InvalidBytes)
        << "block " << Block;
    ASSERT_EQ(Report.Unrepresentable, WholeReport.Unrepresentable);
    ASSERT_EQ(Back, WholeBack) << "block " << Block;
    ASSERT_EQ(BackReport.InvalidBytes, WholeBackReport.InvalidBytes)
        << "block " << Block;
  }
}

TEST(GBKEncoding, ManyFaultsInOneLargeTextAreEachReplaced) {
  // iconv is given large texts in windows; faults near window ends and
  // sequences cut by them must come out as in a text of one window.
  std::string Utf8, Expected;
  for (int I = 0; I < 20000; ++I) {
    Utf8 += I % 3 ? "汉😀" : "字\xC0";
    Expected +=
        I % 3 ? HexBytes("BA BA") + Unknown : HexBytes("D7 D6") + Unknown;
  }
  TConversionReport Report;
  EXPECT_EQ(Utf8ToGbk(Utf8, &Report), Expected);
  EXPECT_EQ(Report.Unrepresentable + Report.InvalidBytes, 20000u);
}

// GB18030 holds all of Unicode: 😀 in four bytes, the euro sign in A2E3,
// the byte order mark in four bytes.
TEST(GBKEncoding, Gb18030RoundTripsAllOfUnicode) {
  for (const char* Text : {"", "abc\r\n", "汉字转拼音", "王😀方", "€ ＡＢ",
                           "\xEF\xBB\xBF", "𠀀à"}) {
    const std::string Gb18030 = IMCode::Encoding::Utf8ToGb18030(Text);
    EXPECT_EQ(IMCode::Encoding::Gb18030ToUtf8(Gb18030), Text);
  }
  EXPECT_EQ(IMCode::Encoding::Utf8ToGb18030("王😀方"),
            HexBytes("CD F5 94 39 FC 36 B7 BD"));
  EXPECT_EQ(IMCode::Encoding::Utf8ToGb18030("𠀀"), HexBytes("95 32 82 36"));
  EXPECT_EQ(IMCode::Encoding::Utf8ToGb18030("€"), HexBytes("A2 E3"));
  EXPECT_EQ(IMCode::Encoding::Utf8ToGb18030("\xEF\xBB\xBF"),
            HexBytes("84 31 95 33"));
}

struct TGb18030Case {
  const char* Id;
  std::string Gb18030;
  std::string Utf8;  // with "!" for each byte replaced
  std::size_t Replaced;
};

TEST(GBKEncoding, Gb18030FaultsAreReplacedByteForByte) {
  const TGb18030Case Cases[] = {
      {"0x80 and 0xFF", HexBytes("61 80 62 FF 63"), "a!b!c", 2},
      {"a four-byte form of no character", HexBytes("84 31 A5 30 61"), "!!!!a",
       4},
      {"beyond the last code", HexBytes("E3 32 9A 36 61"), "!!!!a", 4},
      {"the last code", HexBytes("E3 32 9A 35"), "\xF4\x8F\xBF\xBF", 0},
      {"a form broken after three bytes: 8141 is a character",
       HexBytes("81 30 81 41"), "!0丄", 1},
      {"a form broken by a line feed", HexBytes("81 30 0A"), "!0\n", 1},
      {"a lead byte before ASCII and before 7F", HexBytes("81 20 81 7F"),
       "! !\x7F", 2},
      {"a form cut by the end", HexBytes("BA BA 94 39 FC"), "汉!9!", 2},
      {"a lead byte at the end", HexBytes("BA BA BA"), "汉!", 1},
  };
  for (const TGb18030Case& Case : Cases) {
    SCOPED_TRACE(Case.Id);
    std::string Utf8;
    EXPECT_EQ(IMCode::Encoding::TGb18030ToUtf8("!")
                  .Convert(Case.Gb18030, Utf8, true)
                  .InvalidBytes,
              Case.Replaced);
    EXPECT_EQ(Utf8, Case.Utf8);
  }
  // By default each such byte is U+FFFD.
  EXPECT_EQ(IMCode::Encoding::Gb18030ToUtf8(HexBytes("80 61")),
            "\xEF\xBF\xBD"
            "a");
  // Invalid UTF-8, and what glibc's GB18030 has no code for (U+E78D), become
  // U+FFFD of GB18030.
  std::string Gb18030;
  const IMCode::Encoding::TConversionReport Report =
      IMCode::Encoding::TUtf8ToGb18030().Convert("a\xFF\xEE\x9E\x8D", Gb18030,
                                                 true);
  EXPECT_EQ(Report.InvalidBytes, 1u);
  EXPECT_EQ(Report.Unrepresentable, 1u);
  EXPECT_EQ(Gb18030, HexBytes("61 84 31 A4 37 84 31 A4 37"));
}

TEST(GBKEncoding, Gb18030BlocksCutAnywhereGiveTheWholeTextResult) {
  const std::string Gb18030 =
      HexBytes("61 BA BA 94 39 FC 36 80 84 31 A5 30 81 30 81 41 FF") +
      HexBytes("81 30 0A A2 E3 84 31 95 33 90 30 81 30 81 20 94 39 FC");
  std::string WholeUtf8;
  const std::size_t WholeReplaced = IMCode::Encoding::TGb18030ToUtf8("!")
                                        .Convert(Gb18030, WholeUtf8, true)
                                        .InvalidBytes;
  const std::string Utf8 = "a汉😀€𐀀\xE6\xB1";
  const std::string WholeBack = IMCode::Encoding::Utf8ToGb18030(Utf8);
  for (std::size_t Block = 1; Block <= Gb18030.size(); ++Block) {
    IMCode::Encoding::TGb18030ToUtf8 ToUtf8("!");
    IMCode::Encoding::TUtf8ToGb18030 ToGb18030;
    std::string Decoded, Back;
    std::size_t Replaced = 0;
    for (std::size_t At = 0; At < Gb18030.size(); At += Block) {
      const std::string Piece = Gb18030.substr(At, Block);
      Replaced += ToUtf8.Convert(Piece, Decoded, At + Block >= Gb18030.size())
                      .InvalidBytes;
    }
    for (std::size_t At = 0; At < Utf8.size(); At += Block) {
      const std::string Piece = Utf8.substr(At, Block);
      ToGb18030.Convert(Piece, Back, At + Block >= Utf8.size());
    }
    ASSERT_EQ(Decoded, WholeUtf8) << "block " << Block;
    ASSERT_EQ(Replaced, WholeReplaced) << "block " << Block;
    ASSERT_EQ(Back, WholeBack) << "block " << Block;
  }
}

// The check of GBK finds, for every pair of bytes in every place, the byte at
// which glibc's iconv stops reading CP936, also where a block cuts the pair.
}  // namespace
