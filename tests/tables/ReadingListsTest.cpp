// The lists of every reading of each character (ReadingLists.cpp): the
// readings of well-known characters of several readings in their order of
// use, the lists' agreement with the reading table, and their shape.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>

#include "pinyin/detail/ReadingLists.h"
#include "tests/tables/TableReadings.h"

namespace {

using IMCode::Detail::ListedReadingCount;
using IMCode::Detail::ListedReadings;
using IMCode::Detail::PieceOf;
using IMCode::Detail::ReadingListOf;
using IMCode::Detail::ToneOf;
using IMCode::Detail::TReadingList;
using IMCode::Detail::TTonedReading;
using TableTests::Hex;
using TableTests::SyllableNumberOf;
using TableTests::TCode;

static_assert(IMCode::Detail::ReadingListCount == IMCode::GBKIndexSize);

// The syllables numbered after the slots of PinyinSyllables
// (tools/data/extra_syllables.txt), by number from 408.
constexpr std::string_view ExtraSyllables[] = {
    "ng",  "hm",   "hng", "den",  "dei", "kei", "shei", "zhei",
    "tei", "chua", "rua", "fiao", "eng", "nun", "len",  "lo"};
constexpr int FirstExtra = IMCode::SyllableSlotCount + 1;
constexpr int LastSyllable = FirstExtra + std::size(ExtraSyllables) - 1;

std::string_view SyllableTextOf(int Number) {
  return Number >= FirstExtra ? ExtraSyllables[Number - FirstExtra]
                              : IMCode::SyllableText(Number);
}

const TReadingList& ListOf(TCode Code) {
  return ReadingListOf[IMCode::GBKIndexOf(TableTests::LeadOf(Code),
                                          TableTests::TrailOf(Code))];
}

std::span<const TTonedReading> Modern(TCode Code) {
  const TReadingList& List = ListOf(Code);
  return {ListedReadings + List.First, List.Modern};
}

std::span<const TTonedReading> Classical(TCode Code) {
  const TReadingList& List = ListOf(Code);
  return {ListedReadings + List.First + List.Modern, List.Classical};
}

// "zhong4 chong2": each reading with its tone as a digit.
std::string Spelled(std::span<const TTonedReading> Readings) {
  std::string Text;
  for (const TTonedReading Reading : Readings) {
    if (!Text.empty()) Text += ' ';
    Text += SyllableTextOf(PieceOf(Reading));
    Text += std::to_string(ToneOf(Reading));
  }
  return Text;
}

struct TListCase {
  TCode Code;
  const char* Character;
  const char* Modern;     // in order of use
  const char* Classical;  // kHanyuPinyin's that no modern field gives
};

// kHanyuPinlu's counted readings lead, the most frequent first (得 de before
// dé, 谁 shuí before shéi); the readings it lacks follow in field order (行
// héng, hàng, xìng after xíng and háng). shei and dei are syllables of the
// extra list; kHanyuPinlu's r for 儿 is in neither list and is left out.
const TListCase Lists[] = {
    {0xD6D8, "重", "zhong4 chong2", "tong2"},
    {0xB3A4, "长", "zhang3 chang2", ""},
    {0xE94C, "長, its own list: zhàng is classical here", "zhang3 chang2",
     "zhang4"},
    {0xD0D0, "行", "xing2 hang2 heng2 hang4 xing4", ""},
    {0xBBE1, "会", "hui4 kuai4", ""},
    {0xCBAD, "谁", "shui2 shei2", ""},
    {0xBBB9, "还", "hai2 huan2", "fu2"},
    {0xC0D6, "乐", "le4 yue4", ""},
    {0xB5C3, "得", "de5 de2 dei3", ""},
    {0xB6F9, "儿", "er2", "ren2"},
    {0xE0C5, "嗯", "n2 n3 n4 ng2 ng3 ng4", ""},
};

TEST(ReadingLists, CharactersOfSeveralReadingsInOrderOfUse) {
  for (const auto& Case : Lists) {
    SCOPED_TRACE(Hex(Case.Code) + " " + Case.Character);
    EXPECT_EQ(Spelled(Modern(Case.Code)), Case.Modern);
    EXPECT_EQ(Spelled(Classical(Case.Code)), Case.Classical);
  }
}

// The cells whose own syllable no field of Unihan gives the character: the
// table took it from a variant or from its list of fixed readings.
const TCode WithoutOwnSyllable[] = {
    0x8BAF,  // 嫰 ruan
    0x97D8,  // 椮 shen
    0xC47E,  // 膥 cen
    0xE0C5,  // 嗯 en; Unihan has n and ng
    0xFD9B,  // 龥 yue
};

// The conversion writes the cell's own syllable first and skips it in the
// list: a list that lacked it would show a table and lists that disagree.
TEST(ReadingLists, OwnSyllableIsListedWithSomeTone) {
  const std::set<TCode> Exceptions(std::begin(WithoutOwnSyllable),
                                   std::end(WithoutOwnSyllable));
  std::set<TCode> Missing;
  TableTests::ForEachCode([&](TCode Code) {
    const int Own = SyllableNumberOf(Code);
    if (Own == 0) return;
    const TReadingList& List = ListOf(Code);
    const std::span<const TTonedReading> All(ListedReadings + List.First,
                                             List.Modern + List.Classical);
    bool Found = false;
    for (const TTonedReading Reading : All)
      Found = Found || static_cast<int>(PieceOf(Reading)) == Own;
    if (!Found) Missing.insert(Code);
  });
  EXPECT_EQ(Missing, Exceptions);
}

TEST(ReadingLists, EveryReadingIsAKnownSyllableWithATone) {
  ASSERT_GT(ListedReadingCount, 0u);
  for (std::uint32_t At = 0; At < ListedReadingCount; ++At) {
    const int Syllable = PieceOf(ListedReadings[At]);
    SCOPED_TRACE(At);
    EXPECT_GE(Syllable, 1);
    EXPECT_LE(Syllable, LastSyllable);
    EXPECT_FALSE(SyllableTextOf(Syllable).empty());  // not the empty slot
    EXPECT_GE(ToneOf(ListedReadings[At]), 1);
    EXPECT_LE(ToneOf(ListedReadings[At]), 5);
  }
}

TEST(ReadingLists, EachListLiesInsideTheArrayAndHoldsEachReadingOnce) {
  int Characters = 0;
  TableTests::ForEachCode([&](TCode Code) {
    const TReadingList& List = ListOf(Code);
    SCOPED_TRACE(Hex(Code));
    ASSERT_LE(List.First + List.Modern + List.Classical, ListedReadingCount);
    const std::span<const TTonedReading> All(ListedReadings + List.First,
                                             List.Modern + List.Classical);
    EXPECT_EQ(std::set<TTonedReading>(All.begin(), All.end()).size(),
              All.size());
    Characters += !All.empty();
  });
  // Every character of the table and a few that it leaves without reading.
  EXPECT_GE(Characters, 20745);
}

// The symbol rows that never reach the reading table, the trail byte GBK
// never uses, the end of level 1 and the user-defined areas hold no
// character, and so no readings.
TEST(ReadingLists, SymbolsAndEmptyCodesHaveNone) {
  const TableTests::TArea UserDefined[] = {{"AAA1-AFFE", 0xAAA1, 0xAFFE},
                                           {"F8A1-FEFE", 0xF8A1, 0xFEFE},
                                           {"A140-A7A0", 0xA140, 0xA7A0}};
  std::set<TCode> Empty;
  for (const auto& Area : UserDefined)
    Area.ForEach([&](TCode Code) { Empty.insert(Code); });
  TableTests::TArea{"D7FA-D7FE", 0xD7FA, 0xD7FE}.ForEach(
      [&](TCode Code) { Empty.insert(Code); });
  TableTests::ForEachCode([&](TCode Code) {
    const int Lead = TableTests::LeadOf(Code);
    const bool NoCharacter = Lead == 0xA2 || Lead == 0xA3 || Lead == 0xA6 ||
                             TableTests::TrailOf(Code) == 0x7F ||
                             Empty.count(Code) != 0;
    if (!NoCharacter) return;
    SCOPED_TRACE(Hex(Code));
    EXPECT_EQ(ListOf(Code).Modern, 0);
    EXPECT_EQ(ListOf(Code).Classical, 0);
  });
}

}  // namespace
