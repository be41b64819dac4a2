// The output styles: the rows of the shared case file in UTF-8 and in GBK,
// and the engine against the reference converter in every style, with and
// without words and the tone sandhi, at every cut and for every cut of the
// input into blocks (where a letter of two bytes may be cut in half); and
// the spellings of pypinyin's styles and every reading of a character.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pinyin/GBKEncoding.h"
#include "pinyin/IMCode.h"
#include "pinyin/PinyinScanner.h"
#include "pinyin/ReadingScanner.h"
#include "pinyin/Styles.h"
#include "tests/reference/ReferenceConverter.h"

namespace {

using IMCode::TOptions;
using IMCode::TStyle;
using IMCode::TTextEncoding;

// One row of the shared case file. Input and Expected are both UTF-8, and the GBK check converts
// them at each end. Options start from TOptions' defaults, and only Style, Readings, ToneSandhi
// and the full-syllable bit of Mode are changed by the row.
struct TStyleCase {
  std::string Id;
  TOptions Options;
  std::string Input;
  std::string Expected;
};

// Fields come from std::getline, so an empty field between two separators is kept, but a trailing
// separator adds nothing. For example "a\t\tb" gives {"a", "", "b"}, while "a\tb\t" gives {"a",
// "b"} and an empty line gives no fields.
std::vector<std::string> Split(const std::string& Line, char Separator) {
  std::vector<std::string> Fields;
  std::stringstream Stream(Line);
  for (std::string Field; std::getline(Stream, Field, Separator);)
    Fields.push_back(Field);
  return Fields;
}

// Each row not blank and not starting with '#' must hold five tab-separated fields: id, style
// name, options joined by commas or "-" for none, input, expected. A row whose expected text is
// empty has only four fields after Split, so it counts as malformed. Bad rows, unknown styles and
// unknown options record a failure, but reading goes on, so one run reports every bad row.
std::vector<TStyleCase> ReadStyleCases() {
  std::ifstream File(STYLE_CASES);
  // A missing file fails here but still returns an empty list; the check at the end then fails as
  // well.
  EXPECT_TRUE(File) << STYLE_CASES;
  std::vector<TStyleCase> Cases;
  for (std::string Line; std::getline(File, Line);) {
    if (Line.empty() || Line[0] == '#') continue;
    const std::vector<std::string> Fields = Split(Line, '\t');
    if (Fields.size() != 5) {
      ADD_FAILURE() << "malformed row: " << Line;
      continue;
    }
    TStyleCase Case;
    Case.Id = Fields[0];
    Case.Input = Fields[3];
    Case.Expected = Fields[4];
    // When the name is unknown, the case still runs with Plain after the failure, so its other
    // rows are not lost.
    const auto Style = IMCode::StyleNamed(Fields[1]);
    EXPECT_TRUE(Style) << Fields[1];
    Case.Options.Style = Style.value_or(TStyle::Plain);
    if (Fields[2] != "-") {
      for (const std::string& Option : Split(Fields[2], ',')) {
        // "initials" clears pyFullSyllable from the default Mode and leaves the other mode bits as
        // they are.
        if (Option == "phrases")
          Case.Options.Readings = IMCode::TReadings::Phrases;
        else if (Option == "sandhi")
          Case.Options.ToneSandhi = true;
        else if (Option == "initials")
          Case.Options.Mode &= ~IMCode::pyFullSyllable;
        else
          ADD_FAILURE() << "unknown option " << Option;
      }
    }
    Cases.push_back(Case);
  }
  // A file holding only comments would otherwise let every test over the cases pass with nothing
  // checked.
  EXPECT_FALSE(Cases.empty());
  return Cases;
}

// Each case runs twice. It goes straight from UTF-8, then through GBK, where the output is turned
// back into UTF-8 before the comparison.
TEST(Styles, GiveTheResultOfEachCaseInBothEncodings) {
  for (const TStyleCase& Case : ReadStyleCases()) {
    SCOPED_TRACE(Case.Id);
    EXPECT_EQ(IMCode::Utf8ToPinyin(Case.Input, Case.Options), Case.Expected);
    // In GBK the same letters, by their codes of row A8.
    const std::string Gbk = IMCode::TextToPinyin(
        IMCode::Encoding::Utf8ToGbk(Case.Input), Case.Options);
    // Letters outside ASCII, such as tone marks, come out as GBK row A8 codes, so they must
    // survive GbkToUtf8 to match.
    EXPECT_EQ(IMCode::Encoding::GbkToUtf8(Gbk), Case.Expected);
  }
}

// Every style name maps back to its own style and appears in the list. Lookup is by exact
// lowercase name, so "Marks" is not found.
TEST(Styles, NamesGoBothWays) {
  for (const TStyle Style :
       {TStyle::Plain, TStyle::Marks, TStyle::Numbers, TStyle::First,
        TStyle::Initials, TStyle::Finals, TStyle::Zhuyin}) {
    EXPECT_EQ(IMCode::StyleNamed(IMCode::StyleName(Style)), Style);
    EXPECT_NE(IMCode::StyleNames().find(IMCode::StyleName(Style)),
              std::string_view::npos);
  }
  EXPECT_FALSE(IMCode::StyleNamed("bogus"));
  EXPECT_FALSE(IMCode::StyleNamed("Marks"));
  EXPECT_EQ(IMCode::StyleNames(),
            "plain, marks, numbers, first, initials, finals, zhuyin");
}

// Feeds Input to a scanner cut at Cut, into a small window.
std::string ScanInTwo(std::string_view Input, TTextEncoding Encoding,
                      const TOptions& Options, std::size_t Cut) {
  // The window holds only 40 bytes past MinRoom, so longer outputs must cross several drains. Scan
  // returns how many bytes it took, and a drain follows only when the block is not used up.
  IMCode::TPinyinScanner Scanner(Encoding, Options);
  std::vector<char> Memory(IMCode::TPinyinScanner::MinRoom + 40);
  IMCode::TOutputWindow Window{Memory.data(), Memory.data(),
                               Memory.data() + Memory.size()};
  std::string Out;
  const IMCode::TPinyinSink Sink = [&Out](std::string_view P) { Out += P; };
  // A cut of 0 makes the first block empty, and the while loop skips it.
  for (std::string_view Block : {Input.substr(0, Cut), Input.substr(Cut)}) {
    while (!Block.empty()) {
      Block.remove_prefix(Scanner.Scan(Block, Window));
      if (!Block.empty()) Scanner.Drain(Window, Sink);
    }
  }
  while (!Scanner.Finish(Window)) Scanner.Drain(Window, Sink);
  Scanner.Drain(Window, Sink);
  return Out;
}

// Every style except First is crossed with four modes, words and sandhi. Each pairing is checked
// under every limit on both whole-text entries, and then at every cut of the input with no limit.
TEST(Styles, MatchTheReferenceAtEveryCutAndForEveryBlock) {
  const std::string Texts[] = {
      "为了银行行长爱好，一个一天不是。",
      "绿女略嗯呣①Θ Ａ汉€字\xF0\x9F\x98\x80一",
      "重庆 這個會議 不要一样 統一",
  };
  for (const std::string& Utf8 : Texts) {
    const std::string Gbk = IMCode::Encoding::Utf8ToGbk(Utf8);
    for (const TStyle Style :
         {TStyle::Plain, TStyle::Marks, TStyle::Numbers, TStyle::Initials,
          TStyle::Finals, TStyle::Zhuyin}) {
      for (const int Mode : {1, 0, 3, 5}) {
        for (const bool Phrases : {false, true}) {
          for (const bool Sandhi : {false, true}) {
            TOptions Options;
            Options.Style = Style;
            Options.Mode = Mode;
            Options.ToneSandhi = Sandhi;
            if (Phrases) Options.Readings = IMCode::TReadings::Phrases;
            SCOPED_TRACE(testing::Message()
                         << IMCode::StyleName(Style) << ", mode " << Mode
                         << ", phrases " << Phrases << ", sandhi " << Sandhi
                         << ", text " << Utf8);
            // The limits run from 0 to two past the full output. If the reference gives 30 bytes,
            // limits 0 through 32 are tried, covering every possible cut and limits that cut
            // nothing.
            const std::size_t Longest =
                Reference::ConvertUtf8(Utf8, Options).size() + 2;
            for (std::size_t MaxLen = 0; MaxLen <= Longest; ++MaxLen) {
              Options.MaxLen = static_cast<std::int64_t>(MaxLen);
              ASSERT_EQ(IMCode::Utf8ToPinyin(Utf8, Options),
                        Reference::ConvertUtf8(Utf8, Options))
                  << "limit " << MaxLen;
              ASSERT_EQ(IMCode::TextToPinyin(Gbk, Options),
                        Reference::Convert(Gbk, Options))
                  << "limit " << MaxLen;
            }
            // With no limit, the block tests differ from the reference only by where the input is
            // cut.
            Options.MaxLen = IMCode::NoLimit;
            const std::string WantUtf8 = Reference::ConvertUtf8(Utf8, Options);
            // Every byte offset is tried, so cuts fall inside the three- and four-byte UTF-8
            // characters, and in the GBK loop between lead and trail bytes.
            for (std::size_t Cut = 0; Cut <= Utf8.size(); ++Cut)
              ASSERT_EQ(ScanInTwo(Utf8, TTextEncoding::Utf8, Options, Cut),
                        WantUtf8)
                  << "cut at " << Cut;
            const std::string WantGbk = Reference::Convert(Gbk, Options);
            for (std::size_t Cut = 0; Cut <= Gbk.size(); ++Cut)
              ASSERT_EQ(ScanInTwo(Gbk, TTextEncoding::Gbk, Options, Cut),
                        WantGbk)
                  << "cut at " << Cut;
          }
        }
      }
    }
  }
}

// The spellings of pypinyin's styles and every reading of a character, on
// the records of the stream of readings as the Python module reads them.
std::vector<IMCode::TCharacterReading> RecordsOf(const std::string& Utf8) {
  // Feed may keep a character back until later input decides it, so Finish must follow to flush
  // the last records.
  TOptions Options;
  Options.Style = TStyle::Marks;  // records with tones
  IMCode::TReadingScanner Scanner(TTextEncoding::Utf8, Options);
  std::vector<IMCode::TCharacterReading> Records;
  Scanner.Feed(Utf8, Records);
  Scanner.Finish(Records);
  return Records;
}

// Records are joined by single spaces, and a reading with no spelling shows as "(none)". An empty
// spelling, as strict Initials gives for syllables starting with y, therefore leaves runs of
// spaces, as in "l   l".
std::string PypinyinSpelled(const std::string& Utf8,
                            const IMCode::TPypinyinSpelling& Spelling) {
  std::string Joined;
  for (const IMCode::TCharacterReading& Record : RecordsOf(Utf8)) {
    if (!Joined.empty()) Joined += ' ';
    Joined += IMCode::PypinyinText(Record.Reading, Spelling).value_or("(none)");
  }
  return Joined;
}

TEST(Styles, PypinyinStylesSpellAsThatLibrary) {
  using IMCode::TPypinyinStyle;
  // Strict, VToU and Five set the spelling's Strict, VToU and NeutralToneWithFive flags.
  struct TCase {
    TPypinyinStyle Style;
    bool Strict, VToU, Five;
    const char* Expected;
  };
  // 略 lüè, 有 yǒu, 鱼 yú, 了 le, and ① (no syllable).
  const TCase Cases[] = {
      {TPypinyinStyle::Normal, true, false, false, "lve you yu le (none)"},
      {TPypinyinStyle::Normal, true, true, false, "lüe you yu le (none)"},
      {TPypinyinStyle::Tone, true, false, false, "lüè yǒu yú le (none)"},
      {TPypinyinStyle::Tone2, true, false, true, "lve4 yo3u yu2 le5 (none)"},
      {TPypinyinStyle::Tone3, true, false, false, "lve4 you3 yu2 le (none)"},
      {TPypinyinStyle::Initials, true, false, false, "l   l (none)"},
      {TPypinyinStyle::Initials, false, false, false, "l y y l (none)"},
      {TPypinyinStyle::FirstLetter, true, false, false, "l y y l (none)"},
      {TPypinyinStyle::Finals, true, false, false, "ve iou v e (none)"},
      {TPypinyinStyle::Finals, false, true, false, "üe ou u e (none)"},
      {TPypinyinStyle::FinalsTone, true, false, false, "üè iǒu ǘ e (none)"},
      {TPypinyinStyle::FinalsTone2, true, false, true, "ve4 io3u v2 e5 (none)"},
      {TPypinyinStyle::FinalsTone3, false, false, false, "ve4 ou3 u2 e (none)"},
  };
  // Every case spells the same five characters, so the columns of Expected line up across styles.
  for (const TCase& Case : Cases) {
    IMCode::TPypinyinSpelling Spelling;
    Spelling.Style = Case.Style;
    Spelling.Strict = Case.Strict;
    Spelling.VToU = Case.VToU;
    Spelling.NeutralToneWithFive = Case.Five;
    EXPECT_EQ(PypinyinSpelled("略有鱼了①", Spelling), Case.Expected)
        << static_cast<int>(Case.Style) << " strict " << Case.Strict;
  }
}

// EveryReading takes a code, the chosen reading and a flag for classical readings. The chosen
// reading comes first, whether a character or a word picked it.
TEST(Styles, EveryReadingOfACharacterStartsWithTheChosenOne) {
  IMCode::TPypinyinSpelling Tone;
  Tone.Style = IMCode::TPypinyinStyle::Tone;
  const auto Spelled = [&Tone](const std::vector<std::uint16_t>& Readings) {
    std::string Joined;
    for (const std::uint16_t Reading : Readings) {
      if (!Joined.empty()) Joined += '/';
      Joined += IMCode::PypinyinText(Reading, Tone).value_or("(none)");
    }
    return Joined;
  };
  // at(0) throws if the scanner gave no record, so an empty result fails the test rather than
  // reading past the end.
  const auto Zhong = RecordsOf("重").at(0);
  EXPECT_EQ(Spelled(IMCode::EveryReading(Zhong.Code, Zhong.Reading, false)),
            "zhòng/chóng");
  // A word's choice first, then the character's own reading.
  TOptions Phrases;
  Phrases.Style = TStyle::Marks;
  Phrases.Readings = IMCode::TReadings::Phrases;
  IMCode::TReadingScanner Scanner(TTextEncoding::Utf8, Phrases);
  std::vector<IMCode::TCharacterReading> Records;
  Scanner.Feed("重庆", Records);
  Scanner.Finish(Records);
  // In phrase mode the word 重庆 picks chóng for 重, so chóng leads, followed by the character's own
  // zhòng.
  EXPECT_EQ(Spelled(IMCode::EveryReading(Records.at(0).Code,
                                         Records.at(0).Reading, false)),
            "chóng/zhòng");
  // The classical readings come after the modern ones.
  EXPECT_EQ(Spelled(IMCode::EveryReading(Zhong.Code, Zhong.Reading, true))
                .rfind("zhòng/chóng/", 0),
            0u);
  // A character without readings of its own: the chosen reading alone.
  const auto Circled = RecordsOf("①").at(0);
  EXPECT_EQ(IMCode::EveryReading(Circled.Code, Circled.Reading, false),
            std::vector<std::uint16_t>{Circled.Reading});
  // Even with code 0 and classical readings asked for, only the chosen reading comes back.
  EXPECT_EQ(IMCode::EveryReading(0, Circled.Reading, true).size(), 1u);
}

}  // namespace
