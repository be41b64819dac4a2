// TextToPinyin on the cases that show each rule of the scan, the dispatch by
// row, the mode bits, the cut and the trim: the rows of the case file that the
// Python tests and the fuzz seeds read too, and what a row cannot say.
#include <gtest/gtest.h>

#include <climits>

#include "pinyin/IMCode.h"
#include "tests/core/HexBytes.h"
#include "tests/core/TextToPinyinCaseFile.h"

namespace {

using IMCode::TextToPinyin;

TEST(TextToPinyin, GivesTheResultOfEachCase) {
  for (const TTextToPinyinCase& Case :
       ReadTextToPinyinCases(TEXT_TO_PINYIN_CASES)) {
    SCOPED_TRACE(Case.Id);
    EXPECT_EQ(TextToPinyin(Case.Text, Case.Mode, Case.MaxLen), Case.Expected);
  }
}

TEST(TextToPinyin, NegativeModeOverridesEveryOtherBit) {
  const std::string Text = HexBytes("BA BA D7 D6");
  for (int Mode : {-1, -2, -8, INT_MIN, INT_MIN | 7})
    EXPECT_EQ(TextToPinyin(Text, Mode, 255), "") << Mode;
}

TEST(TextToPinyin, DoesNotReadPastTheTextItIsGiven) {
  // A view that ends in a lead byte inside a longer buffer: the byte after
  // the view's end must count as 0x00, not as the buffer's next byte.
  const std::string Buffer = HexBytes("BA BA BA BA");
  EXPECT_EQ(TextToPinyin(std::string_view(Buffer).substr(0, 3), 5, 255),
            "han \xBA");
}

TEST(TextToPinyin, StopsAtTheCutOnAHugeText) {
  // The cut bounds the result whatever the input's size; the scan stops there.
  const std::string Huge = Repeated(HexBytes("D6 D0"), 4 << 20);
  const std::string Result = TextToPinyin(Huge, 1, 255);
  EXPECT_EQ(Result.size(), 255u);
  EXPECT_EQ(Result.substr(250), "g zho");
}

}  // namespace
