// Search by pinyin: the query's rule and its errors from a table of cases,
// and the matcher against the plain reference matcher on random texts and
// queries drawn from the texts' own readings, for every cut of the text into
// two blocks and byte by byte, in UTF-8 and GBK.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "pinyin/GBKEncoding.h"
#include "pinyin/Matcher.h"
#include "pinyin/detail/QueryPlan.h"
#include "pinyin/detail/SpellingTables.h"
#include "tests/reference/ReferenceMatcher.h"

namespace {

using IMCode::TMatchSpan;
using IMCode::TPinyinMatcher;
using IMCode::TPinyinQuery;
using IMCode::TQueryError;
using IMCode::TTextEncoding;

// The matched text of each span, for cases that read as text.
std::vector<std::string> MatchedTexts(std::string_view Text,
                                      std::string_view Query,
                                      bool Classical = false) {
  std::vector<std::string> Texts;
  for (const TMatchSpan& Span : IMCode::FindMatches(
           Text, TPinyinQuery(Query, Classical), TTextEncoding::Utf8))
    Texts.emplace_back(Text.substr(Span.Begin, Span.End - Span.Begin));
  return Texts;
}

struct TCase {
  const char* Id;
  const char* Text;
  const char* Query;
  std::vector<std::string> Matches;
};

const TCase Cases[] = {
    // The examples that search by pinyin is for.
    {"initials of a name", "胡长治", "hcz", {"胡长治"}},
    {"initials of a university", "我在北京大学", "bjdx", {"北京大学"}},
    {"one reading of 会", "会计", "kuaiji", {"会计"}},
    {"the other reading of 会", "会计", "huiji", {"会计"}},
    {"chong of 重", "重庆", "chongqing", {"重庆"}},
    {"zhong of 重", "重庆", "zhongqing", {"重庆"}},
    {"zhang of 长", "胡长治", "huzhangzhi", {"胡长治"}},
    {"no match", "胡长治\n北京大学\n会计\n重庆\n", "xyz", {}},
    // Pieces: whole syllables and first letters mixed, a last start.
    {"mixed pieces", "北京大学", "beijdx", {"北京大学"}},
    {"last piece a start of a syllable",
     "北京大学 北京东",
     "beijingd",
     {"北京大", "北京东"}},
    {"a start only at the end", "北京", "beijin", {"北京"}},
    {"a start inside the query reads nothing", "北京", "beijinj", {}},
    {"initial of two letters is no piece but at the end", "中国", "zhg", {}},
    {"zh as the start of the last syllable", "中", "zh", {"中"}},
    // Blanks, apostrophes and case in the query.
    {"spaces ignored", "北京", "bei jing", {"北京"}},
    {"apostrophe ignored", "西安", "xi'an", {"西安"}},
    {"upper case query", "北京", "BeiJing", {"北京"}},
    // u-umlaut written v, u:, ü, and u where the tables write it.
    {"lv", "绿色", "lvse", {"绿色"}},
    {"lü", "绿色", "lüse", {"绿色"}},
    {"lu:", "绿色", "lu:se", {"绿色"}},
    {"lue as the tables write it", "略", "lue", {"略"}},
    {"lve", "略", "lve", {"略"}},
    {"ju", "局", "ju", {"局"}},
    {"jv", "局", "jv", {"局"}},
    {"lu is no lv", "绿", "lu", {"绿"}},  // 绿 also reads lù
    // Characters of the query match themselves.
    {"a character in the query", "北京大学", "北jing", {"北京"}},
    {"only the character itself", "南京", "北jing", {}},
    {"a character without readings", "「北京」", "「bj", {"「北京"}},
    // ASCII letters of the text match themselves, whatever their case.
    {"ASCII letters", "Hello World", "world", {"World"}},
    {"ASCII and Chinese mixed", "A股市场", "ags", {"A股市"}},
    {"digits and punctuation stop a span", "北1京 北,京", "bj", {}},
    {"a line feed stops a span", "北\n京", "bj", {}},
    // Which spans: leftmost, then longest, never overlapping.
    {"longest span from the leftmost start", "西安", "xian", {"西安"}},
    {"one character when that is all", "先生", "xian", {"先"}},
    {"leftmost wins over longer", "xxa", "xa", {"xa"}},
    {"non-overlapping", "aaaaa", "aa", {"aa", "aa"}},
    {"the longer of two ends", "哈啊", "ha", {"哈啊"}},
};

TEST(MatcherTest, Cases) {
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Id);
    EXPECT_EQ(MatchedTexts(Case.Text, Case.Query), Case.Matches);
  }
}

TEST(MatcherTest, QueryErrors) {
  const struct {
    std::string Query;
    TQueryError Error;
  } Rows[] = {
      {"", TQueryError::Empty},
      {" ' ", TQueryError::Empty},
      {"xq9", TQueryError::NotPinyin},
      {"bei-jing", TQueryError::NotPinyin},
      {"iii", TQueryError::NotPinyin},
      {"v", TQueryError::NotPinyin},
      {"\xFF", TQueryError::InvalidUtf8},
      {std::string(64, 'a'), TQueryError::None},
      {std::string(65, 'a'), TQueryError::TooLong},
      {"北京", TQueryError::None},
      {"zhuang", TQueryError::None},
      {"xi'an", TQueryError::None},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Query);
    const TPinyinQuery Query(Row.Query);
    EXPECT_EQ(Query.Error(), Row.Error);
    if (!Query.Valid()) {
      EXPECT_TRUE(
          IMCode::FindMatches("aaa北京", Query, TTextEncoding::Utf8).empty());
    }
  }
}

TEST(MatcherTest, EverySpellingFitsThePieceLimit) {
  for (int Syllable = 1; Syllable < 424; ++Syllable)
    for (const std::string& Spelling : IMCode::Detail::SpellingsOf(Syllable))
      EXPECT_LE(Spelling.size(), std::size_t{IMCode::Detail::MaxPieceLength})
          << Spelling;
}

TEST(MatcherTest, InvalidBytesNeverMatchAndAreCounted) {
  const std::string Text =
      "a\xFF"
      "b\xE5\x8C\x97\xFF\xE4\xBA\xAC";
  TPinyinMatcher Matcher(TPinyinQuery("ab"), TTextEncoding::Utf8);
  std::vector<TMatchSpan> Spans;
  Matcher.Feed(Text, Spans);
  Matcher.Finish(Spans);
  EXPECT_TRUE(Spans.empty());
  EXPECT_EQ(Matcher.InvalidBytes(), 2u);
  EXPECT_EQ(Matcher.FirstInvalidOffset(), 1u);
  // A sequence that the text ends in is invalid too.
  TPinyinMatcher Cut(TPinyinQuery("b"), TTextEncoding::Utf8);
  Cut.Feed("\xE5\x8C", Spans);
  Cut.Finish(Spans);
  EXPECT_EQ(Cut.InvalidBytes(), 2u);
}

TEST(MatcherTest, GbkText) {
  // 北京 in GBK, then a pair that CP936 lacks, then 重庆.
  const std::string Text = IMCode::Encoding::Utf8ToGbk("北京") + "\xA2\xA0" +
                           IMCode::Encoding::Utf8ToGbk("重庆");
  const auto Spans =
      IMCode::FindMatches(Text, TPinyinQuery("bj"), TTextEncoding::Gbk);
  ASSERT_EQ(Spans.size(), 1u);
  EXPECT_EQ(Spans[0], (TMatchSpan{0, 4}));
  EXPECT_EQ(IMCode::FindMatches(Text, TPinyinQuery("重q"), TTextEncoding::Gbk),
            (std::vector<TMatchSpan>{{6, 10}}));
  TPinyinMatcher Matcher(TPinyinQuery("jz"), TTextEncoding::Gbk);
  std::vector<TMatchSpan> None;
  Matcher.Feed(Text, None);
  Matcher.Finish(None);
  EXPECT_TRUE(None.empty());  // the pair between them stops the span
  EXPECT_EQ(Matcher.InvalidBytes(), 2u);
  EXPECT_EQ(Matcher.FirstInvalidOffset(), 4u);
}

TEST(MatcherTest, SettledOffsetTrailsOpenSpans) {
  TPinyinMatcher Matcher(TPinyinQuery("beijing"), TTextEncoding::Utf8);
  std::vector<TMatchSpan> Spans;
  Matcher.Feed("ab北", Spans);
  EXPECT_EQ(Matcher.Settled(), 2u);  // 北 may start a span
  Matcher.Feed("京x", Spans);
  EXPECT_EQ(Spans, (std::vector<TMatchSpan>{{2, 8}}));
  EXPECT_EQ(Matcher.Settled(), 9u);
}

// A character of GBK whose classical readings give a syllable that its
// modern ones do not, found in the tables; the classical option finds it by
// that syllable.
TEST(MatcherTest, ClassicalReadingsOnlyWithTheOption) {
  bool Found = false;
  for (char32_t CodePoint = 0x4E00; CodePoint < 0x9FA6 && !Found; ++CodePoint) {
    std::string Text;
    Text += static_cast<char>(0xE0 | CodePoint >> 12);
    Text += static_cast<char>(0x80 | (CodePoint >> 6 & 0x3F));
    Text += static_cast<char>(0x80 | (CodePoint & 0x3F));
    const auto Modern =
        Reference::TextCharacters(Text, TTextEncoding::Utf8, false)[0]
            .Spellings;
    const auto All =
        Reference::TextCharacters(Text, TTextEncoding::Utf8, true)[0].Spellings;
    for (const std::string& Spelling : All) {
      bool Other = true;
      for (const std::string& Known : Modern)
        if (Known.compare(0, Spelling.size(), Spelling) == 0) Other = false;
      if (!Other) continue;
      SCOPED_TRACE(Text + " " + Spelling);
      EXPECT_TRUE(MatchedTexts(Text, Spelling).empty());
      EXPECT_EQ(MatchedTexts(Text, Spelling, true),
                std::vector<std::string>{Text});
      Found = true;
      break;
    }
  }
  EXPECT_TRUE(Found);
}

TEST(MatcherTest, OffsetsInCodePointsAndUtf16) {
  const std::string Text = "a😀北京\xFF北京";
  const TPinyinQuery Query("bj");
  auto Spans = IMCode::FindMatches(Text, Query, TTextEncoding::Utf8);
  ASSERT_EQ(Spans.size(), 2u);
  auto InCodePoints = Spans;
  IMCode::ConvertSpanOffsets(Text, IMCode::TTextUnit::CodePoint, InCodePoints);
  EXPECT_EQ(InCodePoints, (std::vector<TMatchSpan>{{2, 4}, {5, 7}}));
  IMCode::ConvertSpanOffsets(Text, IMCode::TTextUnit::Utf16, Spans);
  EXPECT_EQ(Spans, (std::vector<TMatchSpan>{{3, 5}, {6, 8}}));
}

// Random texts and queries against the reference.

// Characters that random texts are made of: many readings (长 重 会 行 乐
// 朝 还 都 觉 得), one reading, ü readings (绿 略 女 局 学), two syllables in a
// row that read as one (西安, 先), letters of both cases, what stops a span,
// and a character beyond the BMP.
const char* const Pool[] = {
    "长", "重", "会", "行", "乐", "朝", "还", "都", "觉", "得", "北",
    "京", "大", "学", "西", "安", "先", "绿", "略", "女", "局", "胡",
    "治", "庆", "中", "国", "a",  "b",  "X",  "J",  "q",  " ",  "\n",
    "1",  "，", "「", "😀",  "啊", "阿", "爱", "恩", "嗯", "儿", "hm"};

std::string RandomText(std::mt19937& Random, int Characters) {
  std::string Text;
  std::uniform_int_distribution<std::size_t> Pick(0, std::size(Pool) - 1);
  for (int I = 0; I < Characters; ++I) Text += Pool[Pick(Random)];
  return Text;
}

// A query that some span of the text matches, or nearly: the pieces of a
// run of its characters, each chosen at random (a whole spelling, a first
// letter, the character itself; the last piece maybe cut short), with now
// and then a letter changed.
std::string QueryFromText(std::mt19937& Random, std::string_view Text) {
  const auto Characters =
      Reference::TextCharacters(Text, TTextEncoding::Utf8, true);
  std::uniform_int_distribution<std::size_t> Start(0, Characters.size() - 1);
  std::size_t At = Start(Random);
  const std::size_t Run = 1 + Random() % 4;
  std::string Query;
  for (std::size_t I = 0; I < Run && At < Characters.size(); ++I, ++At) {
    const auto& Character = Characters[At];
    const std::string Bytes(
        Text.substr(Character.Begin, Character.End - Character.Begin));
    if (Character.Spellings.empty() || Random() % 8 == 0) {
      Query += Bytes;
      continue;
    }
    const std::string& Spelling =
        Character.Spellings[Random() % Character.Spellings.size()];
    switch (Random() % 3) {
      case 0:
        Query += Spelling;
        break;
      case 1:
        Query += Spelling.substr(0, 1);
        break;
      default:
        Query += Spelling.substr(0, 1 + Random() % Spelling.size());
    }
    if (Random() % 4 == 0) Query += ' ';
  }
  if (!Query.empty() && Random() % 6 == 0)
    Query[Random() % Query.size()] = static_cast<char>('a' + Random() % 26);
  return Query;
}

std::vector<TMatchSpan> ReferenceSpans(std::string_view Text,
                                       TTextEncoding Encoding,
                                       const TPinyinQuery& Query,
                                       std::string_view QueryText) {
  std::vector<TMatchSpan> Spans;
  std::u32string Letters;
  if (!Query.Valid() || !Reference::QueryLetters(QueryText, &Letters))
    return Spans;
  for (const auto& [Begin, End] :
       Reference::FindMatches(Text, Encoding, Letters, Query.Classical()))
    Spans.push_back({Begin, End});
  return Spans;
}

std::vector<TMatchSpan> SpansInBlocks(std::string_view Text,
                                      TTextEncoding Encoding,
                                      const TPinyinQuery& Query,
                                      const std::vector<std::size_t>& Cuts) {
  TPinyinMatcher Matcher(Query, Encoding);
  std::vector<TMatchSpan> Spans;
  std::size_t At = 0;
  for (const std::size_t Cut : Cuts) {
    Matcher.Feed(Text.substr(At, Cut - At), Spans);
    At = Cut;
  }
  Matcher.Feed(Text.substr(At), Spans);
  Matcher.Finish(Spans);
  return Spans;
}

TEST(MatcherTest, SameAsReferenceForEveryCut) {
  std::mt19937 Random(2024);
  int Matched = 0;
  for (int Round = 0; Round < 300; ++Round) {
    const std::string Utf8 = RandomText(Random, 1 + Random() % 24);
    const std::string QueryText = QueryFromText(Random, Utf8);
    const TPinyinQuery Query(QueryText, Random() % 4 == 0);
    SCOPED_TRACE("text '" + Utf8 + "' query '" + QueryText + "'");
    for (const TTextEncoding Encoding :
         {TTextEncoding::Utf8, TTextEncoding::Gbk}) {
      // GBK lacks the emoji: iconv makes it a pair without reading.
      const std::string Text = Encoding == TTextEncoding::Utf8
                                   ? Utf8
                                   : IMCode::Encoding::Utf8ToGbk(Utf8);
      const auto Expected = ReferenceSpans(Text, Encoding, Query, QueryText);
      Matched += !Expected.empty();
      ASSERT_EQ(IMCode::FindMatches(Text, Query, Encoding), Expected);
      for (std::size_t Cut = 0; Cut <= Text.size(); ++Cut)
        ASSERT_EQ(SpansInBlocks(Text, Encoding, Query, {Cut}), Expected)
            << "cut at " << Cut;
      std::vector<std::size_t> EveryByte;
      for (std::size_t Cut = 1; Cut < Text.size(); ++Cut)
        EveryByte.push_back(Cut);
      ASSERT_EQ(SpansInBlocks(Text, Encoding, Query, EveryByte), Expected);
    }
  }
  // The queries come from the texts: most of them must find something,
  // or the comparison says little.
  EXPECT_GT(Matched, 300);
}

// Random bytes, not text: invalid sequences, cut pairs, lone lead bytes.
TEST(MatcherTest, SameAsReferenceOnRandomBytes) {
  std::mt19937 Random(7);
  const char* const Queries[] = {"a", "ab", "bj", "zhong", "北a", "xian"};
  for (int Round = 0; Round < 400; ++Round) {
    std::string Text;
    const int Size = 1 + Random() % 32;
    for (int I = 0; I < Size; ++I) {
      // Mostly bytes of Han characters and a few letters.
      const unsigned Byte =
          Random() % 3 == 0 ? "abAB\n"[Random() % 5] : 0x80 + Random() % 0x80;
      Text += static_cast<char>(Byte);
    }
    const char* QueryText = Queries[Random() % std::size(Queries)];
    const TPinyinQuery Query(QueryText);
    for (const TTextEncoding Encoding :
         {TTextEncoding::Utf8, TTextEncoding::Gbk}) {
      SCOPED_TRACE(QueryText);
      const auto Expected = ReferenceSpans(Text, Encoding, Query, QueryText);
      for (std::size_t Cut = 0; Cut <= Text.size(); ++Cut)
        ASSERT_EQ(SpansInBlocks(Text, Encoding, Query, {Cut}), Expected);
    }
  }
}

}  // namespace
