// The layouts of readable text and every reading: the rows of the shared
// case file in UTF-8 and in GBK, and the same bytes whatever the blocks the
// input comes in and however small the window (the general render holds
// its state across both).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pinyin/BlockConverter.h"
#include "pinyin/GBKEncoding.h"
#include "pinyin/IMCode.h"
#include "pinyin/PinyinScanner.h"
#include "pinyin/Styles.h"

namespace {

using IMCode::TLayout;
using IMCode::TOptions;
using IMCode::TTextEncoding;

// One row of the layout case file. Options is assembled from the layout, style and option columns.
struct TLayoutCase {
  std::string Id;
  TOptions Options;
  std::string Input;
  std::string Expected;
};

// Splits with getline, so "a\t\tb" gives "a", "", "b", while a trailing separator adds no empty
// field: "a\t" gives only "a".
std::vector<std::string> Split(const std::string& Line, char Separator) {
  std::vector<std::string> Fields;
  std::stringstream Stream(Line);
  for (std::string Field; std::getline(Stream, Field, Separator);)
    Fields.push_back(Field);
  return Fields;
}

// \n and \\ of the file's fields.
std::string Unescaped(std::string_view Field) {
  std::string Text;
  // A backslash before n becomes a line feed, and before any other character becomes that
  // character, so "\\\\" gives one backslash. A lone backslash at the end is kept as is.
  for (std::size_t At = 0; At < Field.size(); ++At) {
    if (Field[At] == '\\' && At + 1 < Field.size()) {
      Text += Field[++At] == 'n' ? '\n' : Field[At];
      continue;
    }
    Text += Field[At];
  }
  return Text;
}

std::vector<TLayoutCase> ReadLayoutCases() {
  // The path comes from the build. EXPECT rather than ASSERT lets the function return an empty
  // list, which the check at its end then reports.
  std::ifstream File(TEXT_LAYOUT_CASES);
  EXPECT_TRUE(File) << TEXT_LAYOUT_CASES;
  std::vector<TLayoutCase> Cases;
  for (std::string Line; std::getline(File, Line);) {
    if (Line.empty() || Line[0] == '#') continue;
    const std::vector<std::string> Fields = Split(Line, '\t');
    // Columns: id, layout, style, options, input, expected.
    if (Fields.size() != 6) {
      ADD_FAILURE() << "malformed row: " << Line;
      continue;
    }
    TLayoutCase Case;
    Case.Id = Fields[0];
    // Any layout word other than "slug" reads as the text layout.
    const bool Slug = Fields[1] == "slug";
    Case.Options.Layout = Slug ? TLayout::Slug : TLayout::Text;
    // The default separator is set first so that a separator= option can replace it.
    Case.Options.Separator.assign(1, Slug ? '-' : ' ');
    // An unknown style name falls back to Plain silently.
    Case.Options.Style =
        IMCode::StyleNamed(Fields[2]).value_or(IMCode::TStyle::Plain);
    // "-" stands for no options.
    if (Fields[3] != "-") {
      for (const std::string& Option : Split(Fields[3], ',')) {
        if (Option == "phrases")
          Case.Options.Readings = IMCode::TReadings::Phrases;
        else if (Option == "join")
          Case.Options.JoinWords = true;
        else if (Option == "sandhi")
          Case.Options.ToneSandhi = true;
        else if (Option.starts_with("separator="))
          Case.Options.Separator = Option.substr(10);
        else
          ADD_FAILURE() << "unknown option " << Option;
      }
    }
    Case.Input = Unescaped(Fields[4]);
    Case.Expected = Unescaped(Fields[5]);
    Cases.push_back(Case);
  }
  EXPECT_FALSE(Cases.empty());
  return Cases;
}

// Converts Input a line at a time, as the filter and to_pinyin do, through a
// block converter fed in blocks of Block bytes, with a window of Window;
// the last line ends as the input does.
std::string ByLines(std::string_view Input, TTextEncoding Encoding,
                    TOptions Options, std::size_t Block = 1 << 16,
                    std::size_t Window = 1 << 16) {
  // Each line is converted as its own text, followed by a line feed.
  Options.TextPerLine = true;
  Options.LineFeedAfterText = true;
  std::string Out;
  IMCode::TBlockConverter Converter(
      Encoding, Options, [&Out](std::string_view P) { Out += P; }, nullptr,
      Window);
  // The last block may be shorter than Block. substr clamps it to the end.
  for (std::size_t At = 0; At < Input.size(); At += Block)
    Converter.Feed(Input.substr(At, Block));
  // Finish writes out whatever the converter still holds.
  Converter.Finish();
  // The added line feed is dropped only when the input did not end in one. "a" compares as "a",
  // and "a\n" keeps its line feed.
  if (!Input.empty() && Input.back() != '\n' && !Out.empty() &&
      Out.back() == '\n')
    Out.pop_back();
  return Out;
}

TEST(TextLayout, GivesTheResultOfEachCaseInBothEncodings) {
  for (const TLayoutCase& Case : ReadLayoutCases()) {
    SCOPED_TRACE(Case.Id);
    EXPECT_EQ(ByLines(Case.Input, TTextEncoding::Utf8, Case.Options),
              Case.Expected);
    IMCode::Encoding::TConversionReport Report;
    const std::string Gbk = IMCode::Encoding::Utf8ToGbk(Case.Input, &Report);
    // Cases whose text has no GBK form are checked in UTF-8 only.
    if (!Report.Clean()) continue;  // emoji: GBK has no code for them
    // The GBK output is turned back into UTF-8 so that both encodings share one expected string.
    EXPECT_EQ(IMCode::Encoding::GbkToUtf8(
                  ByLines(Gbk, TTextEncoding::Gbk, Case.Options)),
              Case.Expected);
  }
}

TEST(TextLayout, EveryBlockAndWindowGivesTheSameBytes) {
  const std::string Text =
      "Hello 世界！汉字转拼音 iPhone手机3个人\n"
      "他说：“你好。”……——《书》（注）😀\xFF\n"
      "  西安 一个 不是 重庆\r\n\n银行行长";
  for (const TLayout Layout : {TLayout::Text, TLayout::Slug, TLayout::Pinyin}) {
    for (const bool All : {false, true}) {
      for (const bool Join : {false, true}) {
        // Slug is checked without all readings.
        if (Layout == TLayout::Slug && All) continue;
        TOptions Options;
        Options.Layout = Layout;
        Options.Separator = Layout == TLayout::Slug ? "-" : " ";
        Options.Style = IMCode::TStyle::Marks;
        Options.Readings = IMCode::TReadings::Phrases;
        Options.AllReadings = All;
        Options.JoinWords = Join;
        for (const TTextEncoding Encoding :
             {TTextEncoding::Utf8, TTextEncoding::Gbk}) {
          const std::string Input = Encoding == TTextEncoding::Utf8
                                        ? Text
                                        : IMCode::Encoding::Utf8ToGbk(Text);
          // Whole, made with 64 KiB blocks and window, is the result every smaller block and
          // window must equal.
          const std::string Whole = ByLines(Input, Encoding, Options);
          // Each block size from 1 to 7 bytes, with the smallest window the scanner allows.
          for (std::size_t Block = 1; Block <= 7; ++Block)
            ASSERT_EQ(ByLines(Input, Encoding, Options, Block,
                              IMCode::TPinyinScanner::MinLayoutWindow),
                      Whole)
                << "layout " << static_cast<int>(Layout) << ", every " << All
                << ", join " << Join << ", block " << Block;
          // The cut counts bytes written and keeps characters whole.
          for (std::int64_t MaxLen = 0; MaxLen < 40; ++MaxLen) {
            TOptions Cut = Options;
            Cut.MaxLen = MaxLen;
            const std::string Lines = ByLines(Input, Encoding, Cut);
            for (std::size_t Block : {std::size_t{1}, std::size_t{5}})
              ASSERT_EQ(ByLines(Input, Encoding, Cut, Block), Lines)
                  << "cut " << MaxLen;
          }
        }
      }
    }
  }
}

// With AllReadings each character's readings are joined by '/'.
TEST(TextLayout, EveryReadingInOrderOfUse) {
  TOptions Options;
  Options.AllReadings = true;
  EXPECT_EQ(IMCode::Utf8ToPinyin("重庆行长", Options),
            "zhong/chong qing hang/xing/heng zhang/chang");
  // Mode 0 gives the initials of each reading.
  Options.Mode = 0;
  EXPECT_EQ(IMCode::Utf8ToPinyin("重庆", Options), "z/c q");
  Options.Mode = IMCode::pyFullSyllable;
  Options.Style = IMCode::TStyle::Marks;
  Options.Readings = IMCode::TReadings::Phrases;
  // The word's reading first.
  EXPECT_EQ(IMCode::Utf8ToPinyin("重庆", Options), "chóng/zhòng qìng");
  // Only the start of the result is checked: the classical reading comes first.
  Options.ClassicalReadings = true;
  const std::string Classical = IMCode::Utf8ToPinyin("重", Options);
  EXPECT_TRUE(Classical.starts_with("zhòng/chóng")) << Classical;
}

}  // namespace
