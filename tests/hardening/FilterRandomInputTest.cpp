// 10 MB of random bytes through the filter in each encoding: it must not
// crash, must exit as its input deserves (1 with one warning for bytes of no
// character: invalid UTF-8, not GBK as glibc's iconv reads CP936, not
// GB18030), must give output that is valid in its encoding, and must give for
// each line what the core gives for that line's bytes; in GBK, the bytes
// that TextToPinyin gives, whatever the warning.
#include <gtest/gtest.h>
#include <iconv.h>
#include <utf8.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "pinyin/GBKEncoding.h"
#include "pinyin/IMCode.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SameBytes.h"
#include "tests/support/SanitizedBuild.h"
#include "tests/support/TempFolder.h"

namespace {

// AddressSanitizer's iconv interceptor checks the whole rest of the input on
// every call, and random UTF-8 makes one call per invalid byte: the time of
// a read block grows with its square, and ThreadSanitizer slows every access.
// The sanitizer runs take 1 MB, which still spans several read blocks.
constexpr std::size_t RandomBytes =
    Hardening::Sanitized ? 1000 * 1000 : 10 * 1000 * 1000;

std::string RandomText(std::uint64_t Seed, bool WithLineFeeds) {
  std::mt19937_64 Generator(Seed);
  std::string Text(RandomBytes, '\0');
  for (std::size_t At = 0; At < Text.size(); At += 8) {
    const std::uint64_t Word = Generator();
    for (std::size_t I = 0; I < 8 && At + I < Text.size(); ++I)
      Text[At + I] = static_cast<char>(Word >> (8 * I));
  }
  if (!WithLineFeeds) std::replace(Text.begin(), Text.end(), '\n', 'x');
  return Text;
}

struct TSettings {
  const char* Id;
  std::vector<std::string> Args;
  bool Utf8;
  bool Whole;
  int Mode;
  IMCode::TReadings Readings = IMCode::TReadings::Table;
  bool Gb18030 = false;  // GB18030 input (Utf8 is false)
};

// Test listings name a case by its Id, not by a dump of its bytes.
void PrintTo(const TSettings& Case, std::ostream* Out) { *Out << Case.Id; }

// The output made from the core's whole-text helpers and the line rules
// alone: a line ends at LF, a CR before it belongs to the line break, a
// last line without LF is still a line; in whole mode the input is one text.
std::string ExpectedOutput(std::string_view Input, const TSettings& Settings) {
  const auto Convert = [&Settings](std::string_view Text) {
    if (Settings.Gb18030) {
      // As the filter reads GB18030: each byte of no character an invalid
      // byte of UTF-8.
      std::string Utf8;
      IMCode::Encoding::TGb18030ToUtf8("\xFF").Convert(Text, Utf8, true);
      const std::string Gbk = IMCode::Encoding::Utf8ToGbk(Utf8);
      return IMCode::Encoding::Utf8ToGb18030(
                 IMCode::Encoding::GbkToUtf8(IMCode::TextToPinyin(
                     Gbk, Settings.Mode, INT_MAX, Settings.Readings))) +
             "\n";
    }
    if (!Settings.Utf8)
      return IMCode::TextToPinyin(Text, Settings.Mode, INT_MAX,
                                  Settings.Readings) +
             "\n";
    const std::string Gbk = IMCode::Encoding::Utf8ToGbk(Text);
    return IMCode::Encoding::GbkToUtf8(IMCode::TextToPinyin(
               Gbk, Settings.Mode, INT_MAX, Settings.Readings)) +
           "\n";
  };
  if (Settings.Utf8 && Input.starts_with("\xEF\xBB\xBF"))
    Input.remove_prefix(3);
  if (Settings.Gb18030 && Input.starts_with("\x84\x31\x95\x33"))
    Input.remove_prefix(4);
  if (Input.empty()) return {};
  if (Settings.Whole) return Convert(Input);
  std::string Output;
  while (!Input.empty()) {
    const std::size_t Lf = std::min(Input.find('\n'), Input.size());
    std::string_view Line = Input.substr(0, Lf);
    if (Lf < Input.size() && Line.ends_with('\r')) Line.remove_suffix(1);
    Output += Convert(Line);
    Input.remove_prefix(std::min(Lf + 1, Input.size()));
  }
  return Output;
}

// The offset of the first byte at which glibc's iconv stops reading Input
// as Charset, or Input's size.
std::size_t FirstIconvFault(std::string_view Input, const char* Charset) {
  const iconv_t Converter = iconv_open("UTF-8", Charset);
  EXPECT_NE(Converter, reinterpret_cast<iconv_t>(-1)) << Charset;
  char* In = const_cast<char*>(Input.data());
  std::size_t InLeft = Input.size();
  std::string Out(64 * 1024, '\0');
  for (;;) {
    char* OutAt = Out.data();
    std::size_t OutLeft = Out.size();
    if (iconv(Converter, &In, &InLeft, &OutAt, &OutLeft) !=
            static_cast<std::size_t>(-1) ||
        errno != E2BIG)
      break;
  }
  iconv_close(Converter);
  return Input.size() - InLeft;
}

// The warning for the first line that holds bytes of no character, if any.
std::string ExpectedWarning(std::string_view Input, const std::string& Name,
                            const TSettings& Settings) {
  std::size_t Fault = 0;
  const char* What = "";
  if (Settings.Utf8) {
    Fault = static_cast<std::size_t>(
        utf8::find_invalid(Input.begin(), Input.end()) - Input.begin());
    What = "invalid UTF-8";
  } else if (Settings.Gb18030) {
    Fault = FirstIconvFault(Input, "GB18030");
    What = "not GB18030";
  } else {
    Fault = FirstIconvFault(Input, "CP936");
    What = "not GBK";
  }
  if (Fault == Input.size()) return {};
  const auto Line = 1 + std::count(Input.begin(), Input.begin() + Fault, '\n');
  return "pinyin: " + Name + ":" + std::to_string(Line) + ": " + What + "\n";
}

class FilterRandomInput : public testing::TestWithParam<TSettings> {};

TEST_P(FilterRandomInput, ConvertsEveryLineAndGivesValidOutput) {
  const TSettings& Settings = GetParam();
  for (const bool WithLineFeeds : {true, false}) {
    SCOPED_TRACE(WithLineFeeds ? "lines of random bytes"
                               : "one line of random bytes");
    const std::string Input = RandomText(WithLineFeeds ? 6 : 7, WithLineFeeds);
    TestSupport::TTempFolder Folder;
    Folder.Write("random.txt", Input);
    std::vector<std::string> Args = Settings.Args;
    Args.push_back("random.txt");

    const TestSupport::TChildRun Run = TestSupport::RunChild(
        {.Program = PINYIN_BINARY, .Args = Args, .Folder = Folder.Path()});

    ASSERT_EQ(Run.Signal, 0);
    const std::string Warning = ExpectedWarning(Input, "random.txt", Settings);
    EXPECT_EQ(Run.Stderr, Warning);
    EXPECT_EQ(Run.ExitStatus, Warning.empty() ? 0 : 1);
    if (Settings.Utf8) {
      EXPECT_TRUE(utf8::is_valid(Run.Stdout.begin(), Run.Stdout.end()));
    } else if (Settings.Gb18030) {
      EXPECT_EQ(FirstIconvFault(Run.Stdout, "GB18030"), Run.Stdout.size());
    } else if (!(Settings.Mode & IMCode::pyKeepNonAlnum)) {
      // Without kept bytes the GBK output is plain ASCII.
      EXPECT_TRUE(std::all_of(
          Run.Stdout.begin(), Run.Stdout.end(),
          [](char Byte) { return static_cast<unsigned char>(Byte) < 0x80; }));
    }
    EXPECT_TRUE(
        Hardening::SameBytes(Run.Stdout, ExpectedOutput(Input, Settings)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachEncoding, FilterRandomInput,
    testing::Values(
        TSettings{"Utf8Lines", {"-u"}, true, false, 3},
        TSettings{"Utf8WholeKept", {"-w", "-k", "-u"}, true, true, 7},
        TSettings{"GbkLines", {"-e", "gbk", "-u"}, false, false, 3},
        TSettings{"GbkWholeKept", {"-e", "gbk", "-w", "-k"}, false, true, 5},
        // Random GBK pairs now and then form words of the phrase table.
        TSettings{"GbkLinesPhrases",
                  {"-e", "gbk", "-u", "-p"},
                  false,
                  false,
                  3,
                  IMCode::TReadings::Phrases},
        TSettings{"Gb18030LinesKept",
                  {"-e", "gb18030", "-u", "-k"},
                  false,
                  false,
                  7,
                  IMCode::TReadings::Table,
                  true},
        TSettings{"Gb18030WholePhrases",
                  {"-e", "gb18030", "-w", "-p"},
                  false,
                  true,
                  1,
                  IMCode::TReadings::Phrases,
                  true}),
    [](const testing::TestParamInfo<TSettings>& Info) {
      return Info.param.Id;
    });

}  // namespace
