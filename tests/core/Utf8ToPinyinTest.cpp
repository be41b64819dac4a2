// Utf8ToPinyin gives exactly what the GBK route gives (Utf8ToGbk, then
// the reference converter, then GbkToUtf8): on every code point of the BMP, on
// random valid and invalid UTF-8, in every mode and at limits that cut
// anywhere.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "pinyin/IMCode.h"
#include "tests/core/GbkRoute.h"

namespace {

using IMCode::Utf8ToPinyin;

constexpr std::int64_t NoLimit = IMCode::NoLimit;

std::string Utf8Of(unsigned CodePoint) {
  std::string Bytes;
  if (CodePoint < 0x80) {
    Bytes += static_cast<char>(CodePoint);
  } else if (CodePoint < 0x800) {
    Bytes += static_cast<char>(0xC0 | CodePoint >> 6);
    Bytes += static_cast<char>(0x80 | (CodePoint & 0x3F));
  } else {
    Bytes += static_cast<char>(0xE0 | CodePoint >> 12);
    Bytes += static_cast<char>(0x80 | (CodePoint >> 6 & 0x3F));
    Bytes += static_cast<char>(0x80 | (CodePoint & 0x3F));
  }
  return Bytes;
}

TEST(Utf8ToPinyin, CasesOfTheWindow) {
  struct TCase {
    const char* Id;
    const char* Text;
    int Mode;
    std::int64_t MaxLen;
    const char* Pinyin;
  } const Cases[] = {
      {"whole syllables", "汉字转拼音", 1, 255, "han zi zhuan pin yin"},
      {"initials", "汉字", 0, 255, "h z"},
      {"letters before and after", "abc汉字abc", 1, 255, "abchan zi abc"},
      {"punctuation kept", "Hello, 世界!", 5, 255, "Hello, shi jie !"},
      {"no reading marked", "汉。字", 3, 255, "han ? zi"},
      {"full width", "ＡＢ１ａ", 1, 255, "A B 1 a"},
      {"emoji is a character without reading", "汉😀字", 3, 255, "han ? zi"},
      {"invalid bytes one by one", "汉\xE6\xB1字", 3, 255, "han ? ? zi"},
      {"euro sign kept", "€5", 5, 255, "€5"},
      {"euro sign dropped", "€5", 1, 255, "5"},
      {"cut inside a syllable", "中中", 1, 8, "zhong zh"},
      {"cut beyond an int", "汉字", 1, NoLimit, "han zi"},
      {"negative mode", "汉字", -1, 255, ""},
      {"limit 0", "汉字", 1, 0, ""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Id);
    EXPECT_EQ(Utf8ToPinyin(Case.Text, Case.Mode, Case.MaxLen), Case.Pinyin);
    EXPECT_EQ(GbkRoute(Case.Text, Case.Mode, Case.MaxLen), Case.Pinyin);
  }
}

TEST(Utf8ToPinyin, MatchesTheGbkRouteOnEveryCodePoint) {
  // 256 code points to a text, each between letters, so that every reading
  // is seen whole and joined to its neighbours.
  for (unsigned First = 0; First < 0x10000; First += 256) {
    std::string Text;
    for (unsigned CodePoint = First; CodePoint < First + 256; ++CodePoint) {
      if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF) continue;
      Text += 'x';
      Text += Utf8Of(CodePoint);
    }
    for (int Mode = 0; Mode < 8; ++Mode) {
      ASSERT_EQ(Utf8ToPinyin(Text, Mode, NoLimit),
                GbkRoute(Text, Mode, NoLimit))
          << "code points from U+" << std::hex << First << ", mode " << Mode;
    }
  }
}

TEST(Utf8ToPinyin, MatchesTheGbkRouteOnRandomText) {
  std::mt19937 Random(20261211);
  std::uniform_int_distribution<int> PickPieces(0, 40);
  std::uniform_int_distribution<int> PickMode(-1, 9);
  std::uniform_int_distribution<int> PickLimit(-1, 120);
  for (int Round = 0; Round < 20000; ++Round) {
    std::string Text = RandomUtf8(Random, PickPieces(Random));
    const int Mode = PickMode(Random);
    const std::int64_t MaxLen = Round % 3 == 0 ? NoLimit : PickLimit(Random);
    // Every other round in phrase mode, with words around the random text.
    const auto Readings =
        Round % 2 ? IMCode::TReadings::Phrases : IMCode::TReadings::Table;
    if (Round % 4 == 1) Text = "重庆" + Text + "銀行行走";
    ASSERT_EQ(Utf8ToPinyin(Text, Mode, MaxLen, Readings),
              GbkRoute(Text, Mode, MaxLen, Readings))
        << "round " << Round << ", mode " << Mode << ", limit " << MaxLen
        << ", phrases " << (Round % 2) << ", text "
        << testing::PrintToString(Text);
  }
}

TEST(Utf8ToPinyin, LongTextsAcrossItsInnerWindow) {
  // Texts far longer than the window the pinyin is made in, with long runs
  // of blanks at the places where the window is drained.
  std::mt19937 Random(7);
  for (const std::string& Unit : {std::string("汉字 "), std::string("。"),
                                  std::string(" \t"), std::string("a，")}) {
    std::string Text;
    for (int I = 0; I < 20000; ++I) Text += Unit;
    Text += RandomUtf8(Random, 50);
    for (int Mode : {1, 3, 5, 7})
      for (std::int64_t MaxLen : {std::int64_t{30000}, NoLimit})
        ASSERT_EQ(Utf8ToPinyin(Text, Mode, MaxLen),
                  GbkRoute(Text, Mode, MaxLen))
            << testing::PrintToString(Unit) << " mode " << Mode;
  }
}

}  // namespace
