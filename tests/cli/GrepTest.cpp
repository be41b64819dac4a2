// pinyin-grep as a user meets it: command lines run against the built
// binary, each with its standard input, and the expected standard output,
// standard error and exit status; and over inputs larger than its read
// block, the lines that the library's matcher finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "pinyin/GBKEncoding.h"
#include "pinyin/Matcher.h"
#include "tests/support/FilterCase.h"
#include "tests/support/TempFolder.h"

namespace {

using TestSupport::TFilterPlace;
using TestSupport::TTempFolder;
using TCase = TestSupport::TFilterCase;

// Second line of every usage error: each bad query or option case appends it after its own message
// and expects exit status 2.
const std::string TryHelp = "Try 'pinyin-grep --help' for more information.\n";
const std::string Names = "胡长治\n北京大学\n会计\n重庆\n";

// Lines come out in the encoding they went in, so GBK cases pass both their standard input and
// their expected output through this, keeping the texts readable.
std::string Gbk(std::string_view Utf8) {
  return IMCode::Encoding::Utf8ToGbk(Utf8);
}

// Files in the folder the binary runs in.
void WriteInputFiles(const TTempFolder& Folder) {
  // Same text as the standard input of the other cases, so cases that name names.txt expect the
  // same line numbers, for example names.txt:4:重庆.
  Folder.Write("names.txt", Names);
  Folder.Write("gbk.txt", Gbk("北京\n重庆\n"));
  Folder.Write("bad.txt", "ok\n北\xFF京\n北京\n");
  Folder.Write("plain.txt", "no chinese here\n");
  // Makes tree and tree/sub before files are written into them. The recursive case expects
  // tree/a.txt before tree/sub/b.txt, and the case without -r expects tree to be refused as a
  // directory.
  std::filesystem::create_directories(Folder.Path() / "tree/sub");
  Folder.Write("tree/a.txt", "重庆\n");
  Folder.Write("tree/sub/b.txt", "成都\n重庆火锅\n");
}

// GNU grep's colours.
const std::string Match = "\33[01;31m\33[K", End = "\33[m\33[K";
// Colours around a file name and a line number, and the coloured colon after each; the colour of
// name and number case chains them as name, colon, number, colon, match.
const std::string Name = "\33[35m\33[K", Number = "\33[32m\33[K",
                  Separator = "\33[36m\33[K:\33[m\33[K";

// Each case runs the binary in the suite's folder with Args and Stdin, then checks Stdout, Stderr
// and Status. Relative names such as names.txt refer to files WriteInputFiles wrote there.
// missing.txt is never written, so naming it gives No such file or directory. With more than one
// file, each output line starts with its file name, and - stands for standard input, shown as
// (standard input).
const TCase Cases[] = {
    // What search by pinyin is for.
    {.Id = "initials",
     .Args = {"-n", "hcz"},
     .Stdin = Names,
     .Stdout = "1:胡长治\n"},
    {.Id = "initials of four characters",
     .Args = {"-n", "bjdx"},
     .Stdin = Names,
     .Stdout = "2:北京大学\n"},
    {.Id = "kuaiji",
     .Args = {"-n", "kuaiji"},
     .Stdin = Names,
     .Stdout = "3:会计\n"},
    {.Id = "huiji",
     .Args = {"-n", "huiji"},
     .Stdin = Names,
     .Stdout = "3:会计\n"},
    {.Id = "chongqing",
     .Args = {"-n", "chongqing"},
     .Stdin = Names,
     .Stdout = "4:重庆\n"},
    {.Id = "zhongqing",
     .Args = {"-n", "zhongqing"},
     .Stdin = Names,
     .Stdout = "4:重庆\n"},
    {.Id = "no match exits 1", .Args = {"xyz"}, .Stdin = Names, .Status = 1},
    {.Id = "a query of several words",
     .Args = {"bei jing"},
     .Stdin = Names,
     .Stdout = "北京大学\n"},

    // Output forms.
    {.Id = "only the matches",
     .Args = {"-o", "j"},
     .Stdin = Names,
     .Stdout = "京\n计\n"},
    {.Id = "every match of a line",
     .Args = {"-on", "bj"},
     .Stdin = "北京 and 北京\n",
     .Stdout = "1:北京\n1:北京\n"},
    {.Id = "count", .Args = {"-c", "j"}, .Stdin = Names, .Stdout = "2\n"},
    {.Id = "count of lines, not of matches",
     .Args = {"-c", "bj"},
     .Stdin = "北京北京\n",
     .Stdout = "1\n"},
    {.Id = "count of nothing",
     .Args = {"-c", "xyz"},
     .Stdin = Names,
     .Stdout = "0\n",
     .Status = 1},
    {.Id = "max count",
     .Args = {"-m", "1", "j"},
     .Stdin = Names,
     .Stdout = "北京大学\n"},
    {.Id = "max count 0 reads nothing",
     .Args = {"-m0", "j"},
     .Stdin = Names,
     .Status = 1},
    {.Id = "max count with count",
     .Args = {"-c", "-m1", "j"},
     .Stdin = Names,
     .Stdout = "1\n"},
    {.Id = "quiet", .Args = {"-q", "j"}, .Stdin = Names},
    {.Id = "quiet without a match",
     .Args = {"-q", "xyz"},
     .Stdin = Names,
     .Status = 1},
    {.Id = "quiet with a match is 0 despite an error",
     .Args = {"-q", "j", "missing.txt", "names.txt"},
     .Stderr = "pinyin-grep: missing.txt: No such file or directory\n"},
    {.Id = "files with matches",
     .Args = {"-l", "cq", "names.txt", "plain.txt", "tree/a.txt"},
     .Stdout = "names.txt\ntree/a.txt\n"},
    {.Id = "last line without a line feed gets one",
     .Args = {"bj"},
     .Stdin = "北京",
     .Stdout = "北京\n"},
    {.Id = "a carriage return stays",
     .Args = {"bj"},
     .Stdin = "北京\r\n",
     .Stdout = "北京\r\n"},
    {.Id = "ASCII letters match themselves",
     .Args = {"-o", "pdf"},
     .Stdin = "a PDF file\n",
     .Stdout = "PDF\n"},

    // File names.
    {.Id = "names with more than one file",
     .Args = {"cq", "names.txt", "-"},
     .Stdin = "重庆\n",
     .Stdout = "names.txt:重庆\n(standard input):重庆\n"},
    {.Id = "-h hides names",
     .Args = {"-h", "cq", "names.txt", "tree/a.txt"},
     .Stdout = "重庆\n重庆\n"},
    {.Id = "-H shows a single name",
     .Args = {"-Hn", "cq", "names.txt"},
     .Stdout = "names.txt:4:重庆\n"},
    {.Id = "count for each file",
     .Args = {"-c", "cq", "names.txt", "plain.txt"},
     .Stdout = "names.txt:1\nplain.txt:0\n"},
    {.Id = "recursive",
     .Args = {"-r", "cq", "tree"},
     .Stdout = "tree/a.txt:重庆\ntree/sub/b.txt:重庆火锅\n"},
    {.Id = "a folder without -r",
     .Args = {"cq", "tree", "names.txt"},
     .Stdout = "names.txt:重庆\n",
     .Stderr = "pinyin-grep: tree: Is a directory\n",
     .Status = 2},
    {.Id = "an unreadable file, then the rest",
     .Args = {"cq", "missing.txt", "names.txt"},
     .Stdout = "names.txt:重庆\n",
     .Stderr = "pinyin-grep: missing.txt: No such file or directory\n",
     .Status = 2},

    // Colours, as GNU grep writes them.
    {.Id = "colour",
     .Args = {"--color=always", "bj"},
     .Stdin = "在北京大学\n",
     .Stdout = "在" + Match + "北京" + End + "大学\n"},
    {.Id = "colour of name and number",
     .Args = {"--colour=always", "-Hn", "bj", "-"},
     .Stdin = "北京\n",
     .Stdout = Name + "(standard input)" + End + Separator + Number + "1" +
               End + Separator + Match + "北京" + End + "\n"},
    {.Id = "colour never",
     .Args = {"--color=never", "bj"},
     .Stdin = "北京\n",
     .Stdout = "北京\n"},
    {.Id = "colour auto into a pipe",
     .Args = {"--color", "bj"},
     .Stdin = "北京\n",
     .Stdout = "北京\n"},

    // Encodings: lines come out as they went in.
    {.Id = "GBK",
     .Args = {"-e", "gbk", "cq", "gbk.txt"},
     .Stdout = Gbk("重庆\n")},
    {.Id = "GBK, only the match",
     .Args = {"-e", "gbk", "-o", "j"},
     .Stdin = Gbk("在北京\n"),
     .Stdout = Gbk("京\n")},
    {.Id = "GB18030, a four-byte character stops a match",
     .Args = {"-e", "gb18030", "-o", "bj"},
     .Stdin = Gbk("北京") + "\x94\x39\xFC\x36" + Gbk("北") +
              "\x94\x39\xFC\x36" + Gbk("京\n"),
     .Stdout = Gbk("北京\n")},
    {.Id = "GB18030 line printed as it is",
     .Args = {"-e", "gb18030", "bj"},
     .Stdin = "\x94\x39\xFC\x36" + Gbk("北京\n"),
     .Stdout = "\x94\x39\xFC\x36" + Gbk("北京\n")},
    {.Id = "invalid UTF-8 reported, never matched",
     .Args = {"-n", "bj", "bad.txt"},
     .Stdout = "3:北京\n",
     .Stderr = "pinyin-grep: bad.txt:2: invalid UTF-8\n"},
    {.Id = "not GBK",
     .Args = {"-e", "gbk", "bj"},
     .Stdin = "a\n\xA2\xA0" + Gbk("北京\n"),
     .Stdout = "\xA2\xA0" + Gbk("北京\n"),
     .Stderr = "pinyin-grep: (standard input):2: not GBK\n"},
    {.Id = "not GB18030",
     .Args = {"-e", "gb18030", "bj"},
     .Stdin = Gbk("北京\n") + "\x80\n",
     .Stdout = Gbk("北京\n"),
     .Stderr = "pinyin-grep: (standard input):2: not GB18030\n"},

    // Bad queries and options.
    {.Id = "no query",
     .Args = {},
     .Stderr = "Usage: pinyin-grep [OPTION]... QUERY [FILE]...\n" + TryHelp,
     .Status = 2},
    {.Id = "empty query",
     .Args = {" "},
     .Stdin = Names,
     .Stderr = "pinyin-grep: empty query: ' '\n" + TryHelp,
     .Status = 2},
    {.Id = "not pinyin",
     .Args = {"xq9"},
     .Stdin = Names,
     .Stderr = "pinyin-grep: query is not pinyin: 'xq9'\n" + TryHelp,
     .Status = 2},
    {.Id = "letters that read as no pinyin",
     .Args = {"iii"},
     .Stdin = Names,
     .Stderr = "pinyin-grep: query is not pinyin: 'iii'\n" + TryHelp,
     .Status = 2},
    {.Id = "query over the limit",
     .Args = {std::string(65, 'a')},
     .Stdin = Names,
     .Stderr = "pinyin-grep: query longer than 64 letters and characters: '" +
               std::string(65, 'a') + "'\n" + TryHelp,
     .Status = 2},
    {.Id = "unknown encoding",
     .Args = {"-e", "latin1", "bj"},
     .Stderr = "pinyin-grep: unknown encoding: 'latin1' (use utf-8, gbk or "
               "gb18030)\n" +
               TryHelp,
     .Status = 2},
    {.Id = "bad max count",
     .Args = {"-m", "x", "bj"},
     .Stderr = "pinyin-grep: invalid max count: 'x'\n" + TryHelp,
     .Status = 2},
    {.Id = "bad colour",
     .Args = {"--color=red", "bj"},
     .Stderr = "pinyin-grep: invalid argument 'red' for '--color' (use "
               "always, never or auto)\n" +
               TryHelp,
     .Status = 2},
    {.Id = "unknown option",
     .Args = {"-x", "bj"},
     .Stderr = "pinyin-grep: invalid option -- 'x'\n" + TryHelp,
     .Status = 2},
    {.Id = "version",
     .Args = {"-V"},
     .Stdout = "pinyin-grep (Mivora Pinyin) 2.0.0\n"},
};

// One temporary folder serves the whole suite, so the input files are written once and every test
// reads the same ones.
class Grep : public testing::Test {
 protected:
  // Runs before the first test of the suite; Place dereferences Folder, so no test may run before
  // this has set it.
  static void SetUpTestSuite() {
    Folder = std::make_unique<TTempFolder>();
    WriteInputFiles(*Folder);
  }
  // Releases the folder once the suite's last test is done.
  static void TearDownTestSuite() { Folder.reset(); }
  // PINYIN_GREP_BINARY names the built binary; the folder is where it runs, so the relative file
  // names in each case's Args are found there.
  static TFilterPlace Place() {
    return {.Program = PINYIN_GREP_BINARY, .Folder = Folder->Path()};
  }
  // Static inline: a single pointer for the suite, defined in the class itself.
  static inline std::unique_ptr<TTempFolder> Folder;
};

// Runs the cases in array order against the one folder; none of them writes files, so their order
// does not matter.
TEST_F(Grep, Cases) {
  for (const TCase& Case : Cases) TestSupport::ExpectFilterCase(Case, Place());
}

TEST_F(Grep, HelpFitsOnAScreen) {
  // Help output is not compared exactly: only its status, its first words, its length and the
  // options named in it are checked.
  const auto Run =
      TestSupport::RunFilterCase({.Id = "help", .Args = {"--help"}}, Place());
  EXPECT_EQ(Run.ExitStatus, 0);
  EXPECT_TRUE(Run.Stdout.starts_with("Usage: pinyin-grep "));
  // At most 40 line feeds, so the help fits on one screen.
  EXPECT_LE(std::count(Run.Stdout.begin(), Run.Stdout.end(), '\n'), 40);
  // Each option must appear literally. The trailing comma in -o, and the like requires the short
  // form to be listed before another spelling, so a bare -o inside some other text does not count.
  for (const char* Option :
       {"-e, --encoding", "--classical", "-o,", "-n,", "-c,", "-l,", "-m,",
        "-q,", "-H,", "-h,", "-r,", "--color", "--help", "-V,"})
    EXPECT_NE(Run.Stdout.find(Option), std::string::npos) << Option;
}

// Inputs of several read blocks, with matches on every side of the block
// ends and lines longer than a block: grep prints exactly the lines in which
// the library's matcher finds a span, and with -o exactly the spans.
TEST_F(Grep, LargeInputsGiveTheMatchersLines) {
  // A fixed seed gives the same text on every run, so a failure can be repeated.
  std::mt19937 Random(5);
  // Random() % 8 picks only from the first eight words. This leaves out 北 and the line feed, so
  // the padding of the long line never ends it.
  const char* const Words[] = {"北京", "大学", "重庆", "的", "a",
                               " ",    "京北", "bj",   "北", "\n"};
  // Two texts: short lines only, then one line of 3 << 20 bytes, 3 MiB, far longer than a read
  // block.
  for (const std::size_t LongLine : {std::size_t{0}, std::size_t{3} << 20}) {
    std::string Text;
    // Stops once the text passes 700 * 1024 bytes, several read blocks. In the long case the
    // padding alone goes past this.
    while (Text.size() < 700 * 1024) {
      Text += Words[Random() % std::size(Words)];
      // Once the text passes 1000 bytes, the long case pads with no line feed up to 3 MiB. The
      // last line thus runs from the last early line feed to the end of the text and has no line
      // feed of its own.
      if (LongLine && Text.size() > 1000 && Text.size() < LongLine)
        while (Text.size() < LongLine) Text += Words[Random() % 8];
    }
    std::string Lines, Matches;
    std::size_t LineStart = 0;
    // The query is parsed once and used for every line of the reference.
    const IMCode::TPinyinQuery Query("bj");
    // Splits the text at line feeds as the binary does, so both sides see the same lines.
    while (LineStart < Text.size()) {
      std::size_t LineEnd = Text.find('\n', LineStart);
      // A last line without a line feed runs to the end of the text.
      if (LineEnd == std::string::npos) LineEnd = Text.size();
      const std::string_view Line(Text.data() + LineStart, LineEnd - LineStart);
      // Spans are byte offsets into Line, Begin inclusive and End exclusive, over UTF-8 text.
      const auto Spans =
          IMCode::FindMatches(Line, Query, IMCode::TTextEncoding::Utf8);
      // A line with any span is printed once, with a line feed even when the text ended without
      // one, as grep prints it.
      if (!Spans.empty()) Lines += std::string(Line) + "\n";
      // With -o each span comes out on its own line, so a line with two matches gives two lines.
      for (const auto& Span : Spans)
        Matches +=
            std::string(Line.substr(Span.Begin, Span.End - Span.Begin)) + "\n";
      // After the last line LineStart passes the end. A text ending in a line feed lands exactly
      // on Text.size(), so no empty line is added.
      LineStart = LineEnd + 1;
    }
    // Labels failures with which of the two texts was running.
    SCOPED_TRACE(LongLine ? "a line of 3 MiB" : "short lines");
    // Whole lines: standard output must equal the lines the matcher found, in order.
    TestSupport::ExpectFilterCase(
        {.Id = "lines", .Args = {"bj"}, .Stdin = Text, .Stdout = Lines},
        Place());
    // Only the matches: the -o output must equal the spans, in order.
    TestSupport::ExpectFilterCase({.Id = "matches",
                                   .Args = {"-o", "bj"},
                                   .Stdin = Text,
                                   .Stdout = Matches},
                                  Place());
  }
}

}  // namespace
