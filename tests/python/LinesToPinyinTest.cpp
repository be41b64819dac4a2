// TLinesToPinyin, the module's line-by-line conversion, against the filter's
// own (TPinyinFilter) on the same text: the same pinyin, less the line feed
// that the filter adds to a last line without one, however the text is cut
// into blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cli/PinyinFilter.h"
#include "python/TextConversion.h"

namespace {

using MivoraPython::TLinesToPinyin;

using IMCode::TReadings;

std::string FilterOutput(const std::string& Utf8, int Mode, std::int64_t MaxLen,
                         TReadings Readings) {
  Cli::TFilterSettings Settings;
  Settings.Mode = Mode;
  Settings.MaxLen = MaxLen;
  Settings.Readings = Readings;
  std::string Output;
  Cli::TPinyinFilter Filter(
      Settings, [&Output](std::string_view Piece) { Output += Piece; });
  Filter.Feed(Utf8);
  Filter.Finish();
  return Output;
}

// Cuts Utf8 at the given offsets (which never fall inside a leading byte
// order mark: the module's blocks hold whole characters).
std::string ModuleOutput(const std::string& Utf8, int Mode, std::int64_t MaxLen,
                         TReadings Readings,
                         const std::vector<std::size_t>& Cuts) {
  std::string Output;
  TLinesToPinyin Lines(
      Mode, MaxLen, [&Output](std::string_view Piece) { Output += Piece; },
      Readings);
  std::size_t At = 0;
  for (const std::size_t Cut : Cuts) {
    Lines.Feed(std::string_view(Utf8).substr(At, Cut - At));
    At = Cut;
  }
  Lines.Feed(std::string_view(Utf8).substr(At));
  Lines.Finish();
  return Output;
}

std::string FilterLessAddedLineFeed(const std::string& Utf8, int Mode,
                                    std::int64_t MaxLen, TReadings Readings) {
  std::string Expected = FilterOutput(Utf8, Mode, MaxLen, Readings);
  if (!Utf8.empty() && Utf8.back() != '\n' && !Expected.empty())
    Expected.pop_back();
  return Expected;
}

struct TEdge {
  const char* Id;
  std::string Utf8;
};

const TEdge Edges[] = {
    {"empty", ""},
    {"one line", "汉字转拼音"},
    {"line feed only", "\n"},
    {"no final line feed", "中国\n汉字"},
    {"CR LF", "中国\r\n汉字\r\n"},
    {"lone CR", "中\r国\n汉\r"},
    {"byte order mark", "\xEF\xBB\xBF汉字\n"},
    {"byte order mark alone", "\xEF\xBB\xBF"},
    {"outside GBK", "汉😀字\n"},
    {"mixed", "Hello, 世界! Ａ①Θ︵。\n\t 汉 \n"},
    // Words of the phrase table, whole and cut by what ends them.
    {"words", "银行 行走 重庆\n這個會議很重要"},
    {"words cut by line breaks", "银\n行\r\n走重\r庆"},
    {"word at the start after a mark", "\xEF\xBB\xBF重庆"},
};

const TReadings BothReadings[] = {TReadings::Table, TReadings::Phrases};

TEST(LinesToPinyin, EqualsTheFilterOnEdgeTextsInEveryMode) {
  for (const TEdge& Edge : Edges) {
    SCOPED_TRACE(Edge.Id);
    for (const TReadings Readings : BothReadings)
      for (int Mode = 0; Mode < 8; ++Mode)
        for (const std::int64_t MaxLen :
             {MivoraPython::NoMaxLen, std::int64_t{0}, std::int64_t{5}}) {
          SCOPED_TRACE(testing::Message()
                       << "mode " << Mode << ", cut " << MaxLen << ", phrases "
                       << (Readings == TReadings::Phrases));
          EXPECT_EQ(ModuleOutput(Edge.Utf8, Mode, MaxLen, Readings, {}),
                    FilterLessAddedLineFeed(Edge.Utf8, Mode, MaxLen, Readings));
        }
  }
}

TEST(LinesToPinyin, EqualsTheFilterWhereverBlocksCutTheText) {
  // Blocks cut characters, CR LF pairs and lines; the slices inside are of
  // 256 KiB, so the text is long enough for those to cut it too.
  // Blocks cut words of the phrase table too.
  const std::vector<std::string> Alphabet = {
      "汉", "字", "中国", "，", "。", "a",  "Z", "1", " ",
      "\r", "\n", "\r\n", "Ａ", "①",  "Θ",  "😀", "é", "\t",
      "银", "行", "走",   "重", "庆", "銀", "長"};
  std::mt19937 Random(14);
  std::string Text = "\xEF\xBB\xBF";
  while (Text.size() < 600 * 1024) Text += Alphabet[Random() % Alphabet.size()];
  for (const TReadings Readings : BothReadings)
    for (const int Mode : {1, 0, 7}) {
      SCOPED_TRACE(testing::Message() << "mode " << Mode << ", phrases "
                                      << (Readings == TReadings::Phrases));
      std::vector<std::size_t> Cuts;
      for (std::size_t At = 3; At < Text.size(); At += 1 + Random() % 70000)
        Cuts.push_back(At);
      const std::string Expected =
          FilterLessAddedLineFeed(Text, Mode, MivoraPython::NoMaxLen, Readings);
      EXPECT_EQ(
          ModuleOutput(Text, Mode, MivoraPython::NoMaxLen, Readings, Cuts),
          Expected);
      EXPECT_EQ(ModuleOutput(Text, Mode, MivoraPython::NoMaxLen, Readings, {}),
                Expected);
    }
}

// The whole options value, as to_pinyin(keep_text=..., style=...) and
// slug() give it: the filter's output with the same settings, however the
// text is cut into blocks.
struct TLayoutSettings {
  const char* Id;
  IMCode::TStyle Style;
  IMCode::TLayout Layout;
  TReadings Readings;
  bool JoinWords;
  bool AllReadings;
  const char* Separator;
};

const TLayoutSettings LayoutSettings[] = {
    {"marks", IMCode::TStyle::Marks, IMCode::TLayout::Pinyin,
     TReadings::Phrases, false, false, " "},
    {"text", IMCode::TStyle::Plain, IMCode::TLayout::Text, TReadings::Table,
     false, false, " "},
    {"text of joined words in zhuyin", IMCode::TStyle::Zhuyin,
     IMCode::TLayout::Text, TReadings::Phrases, true, false, "_"},
    {"slug", IMCode::TStyle::Numbers, IMCode::TLayout::Slug, TReadings::Phrases,
     false, false, "-"},
    {"every reading", IMCode::TStyle::Marks, IMCode::TLayout::Text,
     TReadings::Table, false, true, " "},
};

TEST(LinesToPinyin, TakesTheWholeOptionsAsTheFilterDoes) {
  const std::vector<std::string> Alphabet = {
      "汉", "字", "中国", "，", "。", "“", "”",  "a",  "Z",  "1",
      " ",  "\r", "\n",   "Ａ", "①",  "😀", "银", "行", "重", "庆"};
  std::mt19937 Random(20);
  std::string Text;
  while (Text.size() < 300 * 1024) Text += Alphabet[Random() % Alphabet.size()];
  for (const TLayoutSettings& Settings : LayoutSettings) {
    SCOPED_TRACE(Settings.Id);
    Cli::TFilterSettings Filter;
    Filter.Style = Settings.Style;
    Filter.Layout = Settings.Layout;
    Filter.Readings = Settings.Readings;
    Filter.JoinWords = Settings.JoinWords;
    Filter.AllReadings = Settings.AllReadings;
    Filter.Separator = Settings.Separator;
    std::string Expected;
    Cli::TPinyinFilter Reference(
        Filter, [&Expected](std::string_view Piece) { Expected += Piece; });
    Reference.Feed(Text);
    Reference.Finish();
    if (Text.back() != '\n') Expected.pop_back();

    IMCode::TOptions Options;
    Options.Style = Settings.Style;
    Options.Layout = Settings.Layout;
    Options.Readings = Settings.Readings;
    Options.JoinWords = Settings.JoinWords;
    Options.AllReadings = Settings.AllReadings;
    Options.Separator = Settings.Separator;
    std::string Output;
    TLinesToPinyin Lines(
        Options, [&Output](std::string_view Piece) { Output += Piece; });
    for (std::size_t At = 0; At < Text.size();) {
      const std::size_t Size =
          std::min<std::size_t>(1 + Random() % 50000, Text.size() - At);
      Lines.Feed(std::string_view(Text).substr(At, Size));
      At += Size;
    }
    Lines.Finish();
    EXPECT_EQ(Output, Expected);
  }
}

}  // namespace
