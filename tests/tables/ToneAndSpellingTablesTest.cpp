// What the tone table and the spelling catalogue hold, against the reading
// table they serve: a tone for exactly the cells that have a syllable, a
// catalogue whose toneless spelling is the syllable list's, and the forms
// of a few syllables as the styles will write them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pinyin/IMCode.h"
#include "pinyin/detail/PhraseTables.h"
#include "pinyin/detail/SpellingTables.h"
#include "pinyin/detail/ToneTables.h"

namespace {

using IMCode::Detail::GBKToneIndex;
using IMCode::Detail::Spellings;

int NumberOf(std::string_view Syllable) {
  for (int Number = 1; Number <= IMCode::SyllableSlotCount; ++Number)
    if (IMCode::SyllableText(Number) == Syllable) return Number;
  return 0;
}

int CellOf(unsigned Code) { return IMCode::GBKIndexOf(Code >> 8, Code & 0xFF); }

// A toned style can never change a syllable or leave one without tone.
TEST(ToneTable, ATone1To5ExactlyWhereACellHasASyllable) {
  for (int Cell = 0; Cell < IMCode::GBKIndexSize; ++Cell) {
    const int Lead = 0x81 + Cell / IMCode::GBKTrailCount;
    SCOPED_TRACE(std::to_string(Cell));
    if (IMCode::GBKPinyinIndex[Cell] == 0 || Lead == 0xA2 || Lead == 0xA3 ||
        Lead == 0xA6) {
      ASSERT_EQ(GBKToneIndex[Cell], IMCode::Detail::NoTone);
    } else {
      ASSERT_GE(GBKToneIndex[Cell], 1);
      ASSERT_LE(GBKToneIndex[Cell], IMCode::Detail::NeutralTone);
    }
  }
}

TEST(ToneTable, CharactersAloneAndHandWrittenTones) {
  struct TCase {
    const char* What;
    unsigned Code;
    int Tone;
  } const Cases[] = {
      {"为 wei: wèi, more frequent in running text than wéi", 0xCEAA, 4},
      {"好 hao: hǎo", 0xBAC3, 3},
      {"种 zhong: zhǒng", 0xD6D6, 3},
      {"了 le: the neutral tone", 0xC1CB, 5},
      {"的 de: the neutral tone", 0xB5C4, 5},
      {"息 xi: xī, not the neutral tone of 消息", 0xCFA2, 1},
      {"一 yi: yī", 0xD2BB, 1},
      {"不 bu: bù", 0xB2BB, 4},
      {"嫰 ruan: hand-written", 0x8BAF, 3},
      {"嗯 en: hand-written", 0xE0C5, 2},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(GBKToneIndex[CellOf(Case.Code)], Case.Tone) << Case.What;
  }
}

TEST(SpellingCatalogue, PlainIsTheSyllableList) {
  EXPECT_STREQ(Spellings[0].Plain, "");
  for (int Number = 1; Number <= IMCode::SyllableSlotCount; ++Number) {
    EXPECT_EQ(std::string_view(Spellings[Number].Plain),
              IMCode::SyllableText(Number))
        << Number;
  }
  EXPECT_STREQ(Spellings[408].Plain, "ng");
  EXPECT_STREQ(Spellings[IMCode::Detail::SpellingCount - 1].Plain, "lo");
}

TEST(SpellingCatalogue, FormsOfTheStyles) {
  const IMCode::Detail::TSpelling& Zhong = Spellings[NumberOf("zhong")];
  EXPECT_STREQ(Zhong.Marked[0], "zhōng");
  EXPECT_STREQ(Zhong.Initial, "zh");
  EXPECT_STREQ(Zhong.Final, "ong");
  EXPECT_STREQ(Zhong.Zhuyin[0], "ㄓㄨㄥ");
  EXPECT_EQ(Zhong.MarkAt, 3);  // zho1ng
  const IMCode::Detail::TSpelling& Lue = Spellings[NumberOf("lue")];
  EXPECT_STREQ(Lue.Ascii, "lve");
  EXPECT_STREQ(Lue.Marked[3], "lüè");
  const IMCode::Detail::TSpelling& Yu = Spellings[NumberOf("yu")];
  EXPECT_STREQ(Yu.Initial, "");
  EXPECT_STREQ(Yu.LooseInitial, "y");
  EXPECT_STREQ(Yu.FinalMarked[1], "ǘ");
  EXPECT_STREQ(Spellings[NumberOf("de")].Zhuyin[4], "˙ㄉㄜ");
}

// Every letter of a toned spelling can be written in GBK output, through
// the catalogue's own table of codes.
TEST(SpellingCatalogue, EveryCharacterOfTheReadingsHasAGbkCode) {
  for (int Number = 1; Number <= IMCode::SyllableSlotCount; ++Number) {
    for (int Tone = 0; Tone < IMCode::Detail::SpellingToneCount; ++Tone) {
      for (const char* Form :
           {Spellings[Number].Marked[Tone], Spellings[Number].Zhuyin[Tone]}) {
        for (std::string_view Rest = Form; !Rest.empty();) {
          if (static_cast<unsigned char>(Rest[0]) < 0x80) {
            Rest.remove_prefix(1);
            continue;
          }
          bool Found = false;
          for (int At = 0; At < IMCode::Detail::SpellingCharacterCount; ++At) {
            const auto& Character = IMCode::Detail::SpellingCharacters[At];
            const std::string_view Utf8 = Character.Utf8;
            if (Rest.substr(0, Utf8.size()) == Utf8) {
              if (Character.Gbk == 0 && Number != NumberOf("m") &&
                  Number != NumberOf("n"))
                ADD_FAILURE() << Form << " has no GBK code";
              Rest.remove_prefix(Utf8.size());
              Found = true;
              break;
            }
          }
          ASSERT_TRUE(Found) << Form << " uses a character outside the table";
        }
      }
    }
  }
}

// A word stores its syllables and tones together; the syllable is the one
// the trie's readers mask out.
TEST(PhraseTones, SyllableAndToneShareAWord) {
  for (std::uint32_t Slot = 0; Slot < IMCode::PhraseTrieSize; ++Slot) {
    if (!IMCode::PhraseTrie[Slot].WordEnds) continue;
    for (const std::uint16_t Stored : IMCode::PhraseReadingAt[Slot].Syllables) {
      if (Stored == 0) continue;
      ASSERT_LE(IMCode::Detail::ToneOf(Stored), 5u) << Slot;
      ASSERT_FALSE(
          IMCode::SyllableText(IMCode::Detail::PieceOf(Stored)).empty())
          << Slot;
    }
  }
}

}  // namespace
