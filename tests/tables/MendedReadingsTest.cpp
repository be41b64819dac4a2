// The cells whose reading in the original table was plainly wrong in ordinary
// text, mended by tools/data/mended_readings.txt: each reads as mended, the
// traditional ones as their simplified forms do, and the syllables fo and gei,
// added for them, belong to them alone.
#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include "tests/tables/TableReadings.h"

namespace {

using TableTests::Hex;
using TableTests::ReadingOf;
using TableTests::SyllableNumberOf;
using TableTests::TCode;

struct TMendCase {
  TCode Code;
  std::string_view Reading;
  TCode Simplified;  // the simplified form, which reads the same; 0 if none
  const char* Why;
};

const TMendCase Mends[] = {
    {0xB7F0, "fo", 0, "佛, no reading before"},
    {0xB8F8, "gei", 0, "给, no reading before"},
    {0xDF40, "zhe", 0xD5E2, "這 as 这, no reading before"},
    {0xE95F, "kai", 0xBFAA, "開 as 开, qian before"},
    {0x95FE, "hui", 0xBBE1, "會 as 会, kuo before"},
    {0xEA50, "guan", 0xB9D8, "關 as 关, wan before"},
    {0xD566, "shuo", 0xCBB5, "說 as 说, yue before"},
    {0xBD6F, "gei", 0xB8F8, "給 as 给, xia before"},
};

TEST(MendedReadings, EachCellReadsAsMended) {
  for (const auto& Mend : Mends) {
    SCOPED_TRACE(Hex(Mend.Code) + " " + Mend.Why);
    EXPECT_EQ(ReadingOf(Mend.Code), Mend.Reading);
    if (Mend.Simplified != 0) {
      EXPECT_EQ(ReadingOf(Mend.Simplified), Mend.Reading);
    }
  }
}

// fo and gei were appended to the list for these cells; a rule that gave them
// to another character (仸 has fo among its readings in Unihan) would change a
// cell that keeps its original value.
TEST(MendedReadings, FoAndGeiOnlyInTheMendedCells) {
  const std::map<TCode, int> Expected = {
      {0xB7F0, 406}, {0xB8F8, 407}, {0xBD6F, 407}};
  std::map<TCode, int> Found;
  TableTests::ForEachCode([&](TCode Code) {
    const int Number = SyllableNumberOf(Code);
    if (Number == 406 || Number == 407) Found[Code] = Number;
  });
  EXPECT_EQ(Found, Expected);
}

}  // namespace
