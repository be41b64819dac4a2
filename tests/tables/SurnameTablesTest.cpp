// The surnames that names start with (SurnameTables.cpp): how the well-known
// ones read, in simplified and in traditional characters, which surname a
// name starts with, and the shape of the array the lookup searches.
#include <gtest/gtest.h>

#include <string>

#include "pinyin/IMCode.h"
#include "pinyin/detail/SurnameTables.h"
#include "tests/tables/TableReadings.h"

namespace {

using IMCode::Detail::PieceOf;
using IMCode::Detail::SurnameAt;
using IMCode::Detail::SurnameCount;
using IMCode::Detail::Surnames;
using IMCode::Detail::ToneOf;
using IMCode::Detail::TSurname;
using IMCode::Detail::TTonedReading;
using TableTests::TCode;

std::string Spelled(TTonedReading Reading) {
  return std::string(IMCode::SyllableText(PieceOf(Reading))) +
         std::to_string(ToneOf(Reading));
}

// "shan4" or "yu4 chi2": the readings of a surname; "" for none.
std::string Spelled(const TSurname* Surname) {
  if (Surname == nullptr) return "";
  std::string Text = Spelled(Surname->Readings[0]);
  if (Surname->Second != 0) {
    Text += ' ';
    Text += Spelled(Surname->Readings[1]);
  }
  return Text;
}

struct TNameCase {
  const char* Name;
  TCode First;
  TCode Second;  // the name's second character; 0 for none
  const char* Surname;
};

// The first two characters of a name, and the surname they start it with.
const TNameCase Names[] = {
    {"单雄信", 0xB5A5, 0xD0DB, "shan4"},
    {"曾国藩", 0xD4F8, 0xB9FA, "zeng1"},
    {"尉迟恭", 0xCEBE, 0xB3D9, "yu4 chi2"},
    {"解缙", 0xBDE2, 0xE7C6, "xie4"},
    {"万俟卨", 0xCDF2, 0xD9B9, "mo4 qi2"},
    {"长孙无忌", 0xB3A4, 0xCBEF, "zhang3 sun1"},
    {"长 alone, as a surname", 0xB3A4, 0, "chang2"},
    {"任弼时: the tone alone differs", 0xC8CE, 0xE5F6, "ren2"},
    {"單雄信, traditional", 0x86CE, 0xD0DB, "shan4"},
    {"尉遲恭, traditional", 0xCEBE, 0xDF74, "yu4 chi2"},
    {"歐陽修, traditional", 0x9A57, 0xEA96, "ou1 yang2"},
    {"諸葛亮, traditional", 0xD654, 0xB8F0, "zhu1 ge3"},
    // 尉 alone is the surname wei, as the table reads it: no entry.
    {"尉缭", 0xCEBE, 0xE7D4, ""},
    // 万 alone reads wan, as the table has it; only 万俟 reads mo.
    {"万里", 0xCDF2, 0xC0EF, ""},
    {"王小明: a surname that reads as its character does", 0xCDF5, 0xD0A1, ""},
};

TEST(SurnameTables, NamesStartWithTheirSurnames) {
  for (const auto& Case : Names) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Spelled(SurnameAt(Case.First, Case.Second)), Case.Surname);
  }
}

TEST(SurnameTables, SortedOnceEachWithAReadingPerCharacter) {
  ASSERT_GT(SurnameCount, 100);
  for (int At = 0; At < SurnameCount; ++At) {
    const TSurname& Surname = Surnames[At];
    SCOPED_TRACE(TableTests::Hex(Surname.First) + " " +
                 TableTests::Hex(Surname.Second));
    if (At > 0) {
      const TSurname& Before = Surnames[At - 1];
      EXPECT_TRUE(
          Before.First < Surname.First ||
          (Before.First == Surname.First && Before.Second < Surname.Second));
    }
    // Each character is one of the reading table's, and each reading a
    // syllable of the list in a tone.
    EXPECT_NE(TableTests::SyllableNumberOf(Surname.First), 0);
    for (int Character = 0; Character < 2; ++Character) {
      const TTonedReading Reading = Surname.Readings[Character];
      if (Character == 1 && Surname.Second == 0) {
        EXPECT_EQ(Reading, 0);
        continue;
      }
      EXPECT_FALSE(IMCode::SyllableText(PieceOf(Reading)).empty());
      EXPECT_GE(ToneOf(Reading), 1);
      EXPECT_LE(ToneOf(Reading), 4);
    }
    if (Surname.Second != 0) {
      EXPECT_NE(TableTests::SyllableNumberOf(Surname.Second), 0);
    }
  }
}

}  // namespace
