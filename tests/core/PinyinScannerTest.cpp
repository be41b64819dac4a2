// The scanner gives, for UTF-8 and GBK, one text or a text per line, exactly
// the bytes of the reference converter (for UTF-8 by the GBK route: iconv and
// the reference) whatever the blocks the input comes in and however small the
// window it writes into.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include "pinyin/GBKEncoding.h"
#include "pinyin/IMCode.h"
#include "pinyin/PinyinScanner.h"
#include "tests/core/GbkRoute.h"
#include "tests/core/HexBytes.h"
#include "tests/reference/ReferenceConverter.h"

namespace {

using IMCode::TOutputWindow;
using IMCode::TPinyinScanner;
using IMCode::TReadings;
using IMCode::TTextEncoding;

constexpr std::int64_t NoLimit = IMCode::NoLimit;

// The options of a scan and the encoding of its input.
struct TScanSettings : IMCode::TOptions {
  TTextEncoding Encoding = TTextEncoding::Utf8;
};

struct TScanned {
  std::string Output;
  std::uint64_t InvalidLine = 0;
};

// Feeds Input in blocks ending at the offsets of Ends, into a window of
// WindowSize bytes drained whenever it fills (and after every block).
TScanned ScanPieces(std::string_view Input, const TScanSettings& Settings,
                    const std::vector<std::size_t>& Ends,
                    std::size_t WindowSize) {
  TScanned Result;
  TPinyinScanner Scanner(Settings.Encoding, Settings);
  std::vector<char> Memory(WindowSize);
  TOutputWindow Window{Memory.data(), Memory.data(),
                       Memory.data() + Memory.size()};
  const IMCode::TPinyinSink Sink = [&Result](std::string_view Piece) {
    Result.Output += Piece;
  };
  std::size_t At = 0;
  auto Feed = [&](std::string_view Block) {
    while (!Block.empty()) {
      const std::size_t Used = Scanner.Scan(Block, Window);
      Block.remove_prefix(Used);
      if (!Block.empty()) Scanner.Drain(Window, Sink);
    }
  };
  for (const std::size_t End : Ends) {
    Feed(Input.substr(At, End - At));
    At = End;
  }
  Feed(Input.substr(At));
  while (!Scanner.Finish(Window)) Scanner.Drain(Window, Sink);
  Scanner.Drain(Window, Sink);
  Result.InvalidLine = Scanner.FirstInvalidLine();
  return Result;
}

std::vector<std::size_t> BlockEnds(std::size_t Length, std::size_t Block) {
  std::vector<std::size_t> Ends;
  for (std::size_t End = Block; End < Length; End += Block) Ends.push_back(End);
  return Ends;
}

// The route the scanner must match, with the lines cut by hand.
std::string Expected(std::string_view Input, const TScanSettings& Settings) {
  const auto Convert = [&Settings](std::string_view Text) {
    return Settings.Encoding == TTextEncoding::Utf8
               ? GbkRoute(Text, Settings.Mode, Settings.MaxLen,
                          Settings.Readings)
               : Reference::TextToPinyin(Text, Settings.Mode, Settings.MaxLen,
                                         Settings.Readings);
  };
  const std::string Ending = Settings.LineFeedAfterText ? "\n" : "";
  if (!Settings.TextPerLine)
    return Input.empty() ? "" : Convert(Input) + Ending;
  std::string Output;
  while (!Input.empty()) {
    const std::size_t Lf = Input.find('\n');
    Output += Convert(Input.substr(0, Lf)) + Ending;
    Input.remove_prefix(Lf == Input.npos ? Input.size() : Lf + 1);
  }
  return Output;
}

TScanSettings Settings(TTextEncoding Encoding, int Mode, std::int64_t MaxLen,
                       bool Lines, TReadings Readings = TReadings::Table) {
  TScanSettings Settings;
  Settings.Readings = Readings;
  Settings.Encoding = Encoding;
  Settings.Mode = Mode;
  Settings.MaxLen = MaxLen;
  Settings.TextPerLine = Lines;
  Settings.LineFeedAfterText = Lines;
  return Settings;
}

const std::string Utf8Texts[] = {
    "",
    "汉字转拼音\n",
    "  Hello, 世界!  \r\n汉\xE6\xB1字\n\n。。\n€ａ\xF0\x9F\x98",
    "😀\xED\xA0\x80 ①Θ，\r\r\n\xC3\n\xE6\xB1",
    "。。汉 \t \n  \xFF中中中中\r",
    // Words of the phrase table, simplified and traditional, back to back,
    // cut by line ends, a character GBK lacks and invalid bytes.
    "银行行走重庆\n這個會議很重要中华人民共和国长江\xE6\xB1重庆😀重庆\n重",
};

TEST(PinyinScanner, Utf8MatchesTheGbkRouteForEveryCutOfTheInput) {
  for (const std::string& Text : Utf8Texts) {
    for (TReadings Readings : {TReadings::Table, TReadings::Phrases}) {
      for (bool Lines : {false, true}) {
        for (int Mode : {-1, 1, 2, 3, 5, 7}) {
          for (std::int64_t MaxLen :
               {std::int64_t{0}, std::int64_t{4}, std::int64_t{255}, NoLimit}) {
            const TScanSettings Set =
                Settings(TTextEncoding::Utf8, Mode, MaxLen, Lines, Readings);
            const std::string Want = Expected(Text, Set);
            for (std::size_t Cut = 0; Cut <= Text.size(); ++Cut)
              ASSERT_EQ(ScanPieces(Text, Set, {Cut}, 4096).Output, Want)
                  << "cut at " << Cut << ", mode " << Mode << ", limit "
                  << MaxLen << ", lines " << Lines << ", text "
                  << testing::PrintToString(Text);
            ASSERT_EQ(
                ScanPieces(Text, Set, BlockEnds(Text.size(), 1), 4096).Output,
                Want);
          }
        }
      }
    }
  }
}

TEST(PinyinScanner, GbkMatchesTextToPinyinForEveryCutOfTheInput) {
  const std::string Texts[] = {
      HexBytes("BA BA D7 D6 0A D7 AA C6 B4 D2 F4"),
      HexBytes("A1 A3 A1 A3 BA BA A1 A3 0D 0A A1 A3 BA"),
      HexBytes("BA 31 BA BA 80 FF FF A3 80 78 A3 A0 A3 A0 0A BA"),
      HexBytes("A6 A8 BA BA A2 E2 A2 AB A2 40 A6 E0 B0 7F A3 41 A3 FF 81"),
      // 银行行走 重庆 這個會議, then 重庆 cut by a lone lead byte and by
      // the end of the text.
      HexBytes("D2 F8 D0 D0 D0 D0 D7 DF 20 D6 D8 C7 EC DF 40 82 80 95 FE D7 "
               "68 D6 D8 81 C7 EC D6 D8"),
  };
  for (const std::string& Text : Texts) {
    for (TReadings Readings : {TReadings::Table, TReadings::Phrases}) {
      for (bool Lines : {false, true}) {
        for (int Mode : {-1, 0, 1, 3, 5, 7}) {
          for (std::int64_t MaxLen :
               {std::int64_t{1}, std::int64_t{5}, NoLimit}) {
            const TScanSettings Set =
                Settings(TTextEncoding::Gbk, Mode, MaxLen, Lines, Readings);
            const std::string Want = Expected(Text, Set);
            for (std::size_t Cut = 0; Cut <= Text.size(); ++Cut)
              ASSERT_EQ(ScanPieces(Text, Set, {Cut}, 4096).Output, Want)
                  << "cut at " << Cut << ", mode " << Mode << ", limit "
                  << MaxLen << ", lines " << Lines;
            ASSERT_EQ(
                ScanPieces(Text, Set, BlockEnds(Text.size(), 1), 4096).Output,
                Want);
          }
        }
      }
    }
  }
}

// The entries that convert a whole text at once (Utf8ToPinyin and
// TextToPinyin with an options value) give what the scanner gives, a text
// per line too: also with a limit of 0, where every line still ends with its
// line feed, and for texts longer than the part they read before making
// room for the rest, Han and Latin ones, whose pinyin grows at other rates.
TEST(PinyinScanner, WholeTextEntriesMatchTheScanner) {
  std::vector<std::string> Texts(std::begin(Utf8Texts), std::end(Utf8Texts));
  std::string LongHan, LongLatin;
  for (int I = 0; I < 12000; ++I) LongHan += "汉字转拼音银行\n";
  for (int I = 0; I < 3000; ++I) LongLatin += "A line of Latin text, 汉字\n";
  Texts.push_back(LongHan);
  Texts.push_back(LongLatin);
  for (const std::string& Text : Texts) {
    for (bool Lines : {false, true}) {
      for (int Mode : {-1, 1, 3}) {
        for (std::int64_t MaxLen :
             {std::int64_t{0}, std::int64_t{4}, std::int64_t{255}, NoLimit}) {
          for (const TTextEncoding Encoding :
               {TTextEncoding::Utf8, TTextEncoding::Gbk}) {
            const std::string Input = Encoding == TTextEncoding::Utf8
                                          ? Text
                                          : IMCode::Encoding::Utf8ToGbk(Text);
            const TScanSettings Set =
                Settings(Encoding, Mode, MaxLen, Lines, TReadings::Phrases);
            const std::string Got = Encoding == TTextEncoding::Utf8
                                        ? IMCode::Utf8ToPinyin(Input, Set)
                                        : IMCode::TextToPinyin(Input, Set);
            ASSERT_EQ(Got, ScanPieces(Input, Set, {}, 4096).Output)
                << "mode " << Mode << ", limit " << MaxLen << ", lines "
                << Lines << ", text of " << Text.size() << " bytes";
          }
        }
      }
    }
  }
}

TEST(PinyinScanner, GbkMatchesTextToPinyinOnEveryPairOfBytes) {
  // Every lead byte with every trail byte, each pair between letters.
  for (int Lead = 0x80; Lead <= 0xFF; ++Lead) {
    std::string Text;
    for (int Trail = 0; Trail <= 0xFF; ++Trail) {
      if (Trail == '\n') continue;
      Text += 'x';
      Text += static_cast<char>(Lead);
      Text += static_cast<char>(Trail);
    }
    for (int Mode = 0; Mode < 8; ++Mode) {
      const TScanSettings Set =
          Settings(TTextEncoding::Gbk, Mode, NoLimit, false);
      ASSERT_EQ(ScanPieces(Text, Set, {}, 1 << 16).Output, Expected(Text, Set))
          << "lead " << Lead << ", mode " << Mode;
    }
  }
}

TEST(PinyinScanner, SmallWindowsAndRandomBlocks) {
  // A window barely larger than the least the scanner needs drains after a
  // few characters: blanks waiting at the end of a text cross many drains,
  // and long runs of them go to the hold.
  std::mt19937 Random(11);
  std::uniform_int_distribution<int> PickPieces(0, 300);
  std::uniform_int_distribution<int> PickMode(0, 7);
  std::uniform_int_distribution<std::size_t> PickEnd(0, 2000);
  for (int Round = 0; Round < 1500; ++Round) {
    std::string Text = RandomUtf8(Random, PickPieces(Random));
    if (Round % 5 == 0) Text = "汉" + std::string(3000, ' ') + Text;
    if (Round % 7 == 0) Text += std::string(5000, ' ') + "。。。" + "\n";
    // Every third round in phrase mode, with words around the random text.
    const bool Phrases = Round % 3 == 0;
    if (Phrases) Text = "重庆银行" + Text + "會議這個行走" + Text + "长江";
    const TScanSettings Set = Settings(
        TTextEncoding::Utf8, PickMode(Random),
        Round % 4 == 0 ? static_cast<std::int64_t>(PickEnd(Random)) : NoLimit,
        Round % 2, Phrases ? TReadings::Phrases : TReadings::Table);
    std::vector<std::size_t> Ends;
    for (int I = 0; I < 4; ++I)
      Ends.push_back(std::min(PickEnd(Random), Text.size()));
    std::sort(Ends.begin(), Ends.end());
    const std::size_t WindowSize = TPinyinScanner::MinRoom + Round % 200;
    ASSERT_EQ(ScanPieces(Text, Set, Ends, WindowSize).Output,
              Expected(Text, Set))
        << "round " << Round << ", window " << WindowSize;
  }
}

// The reference with row A3's line breaks as spaces, a text per line when
// Lines is set: what a scanner with OneLine must give.
std::string OneLineReference(std::string_view Input, int Mode,
                             std::int64_t MaxLen, bool Lines) {
  const auto Convert = [&](std::string_view Text) {
    return Reference::TextToPinyin(Text, Mode, MaxLen, TReadings::Table, true);
  };
  if (!Lines) return Convert(Input);
  std::string Output;
  while (!Input.empty()) {
    const std::size_t Lf = Input.find('\n');
    Output += Convert(Input.substr(0, Lf)) + '\n';
    Input.remove_prefix(Lf == Input.npos ? Input.size() : Lf + 1);
  }
  return Output;
}

TEST(PinyinScanner, OneLineTurnsRowA3LineBreaksIntoSpaces) {
  // A38A and A38D, which a kept row A3 gives as LF and CR, inside a text,
  // at its ends, next to blanks and beside the cut.
  const std::string Texts[] = {
      HexBytes("BA BA A3 8A D7 D6 0A D6 D0 A3 8D B9 FA 0A"),
      HexBytes("A3 8A A3 8D BA BA A3 8D A3 8A"),
      HexBytes("20 A3 8A 20 BA BA 20 A3 8D 0A A3 8A 0A A3 8D"),
  };
  for (const std::string& Text : Texts) {
    for (bool Lines : {false, true}) {
      for (int Mode = 0; Mode < 8; ++Mode) {
        for (std::int64_t MaxLen : {std::int64_t{4}, NoLimit}) {
          TScanSettings Set = Settings(TTextEncoding::Gbk, Mode, MaxLen, Lines);
          Set.OneLine = true;
          const std::string Want = OneLineReference(Text, Mode, MaxLen, Lines);
          for (std::size_t Cut = 0; Cut <= Text.size(); ++Cut) {
            const std::string Got = ScanPieces(Text, Set, {Cut}, 4096).Output;
            ASSERT_EQ(Got, Want) << "cut at " << Cut << ", mode " << Mode
                                 << ", limit " << MaxLen << ", lines " << Lines;
            ASSERT_EQ(Got.find('\r'), Got.npos);
            if (Lines) {
              ASSERT_EQ(std::count(Got.begin(), Got.end(), '\n'),
                        std::count(Text.begin(), Text.end(), '\n') +
                            (Text.back() != '\n'));
            }
          }
        }
      }
    }
  }
  // Without OneLine a kept A38A is a line feed, as TextToPinyin gives it.
  const TScanSettings Kept =
      Settings(TTextEncoding::Gbk, IMCode::pyKeepNonAlnum, NoLimit, false);
  EXPECT_NE(ScanPieces(HexBytes("BA BA A3 8A D7 D6"), Kept, {}, 4096)
                .Output.find('\n'),
            std::string::npos);
}

TEST(PinyinScanner, NamesTheFirstLineWithInvalidUtf8) {
  for (bool Lines : {false, true}) {
    const TScanSettings Set = Settings(TTextEncoding::Utf8, 1, 3, Lines);
    EXPECT_EQ(ScanPieces("汉\n字\n", Set, {}, 4096).InvalidLine, 0u);
    // Past the cut of its line, and split between blocks.
    const std::string Text = "汉字汉字\nab\n汉字汉字\xE6\xB1\nx\xFF\n";
    for (std::size_t Cut = 0; Cut <= Text.size(); ++Cut)
      EXPECT_EQ(ScanPieces(Text, Set, {Cut}, 4096).InvalidLine, 3u) << Cut;
  }
}

// In GBK the first line that holds bytes glibc's iconv does not read as
// CP936 is named, for every pair of bytes, whether the run of double-byte
// characters or the byte step meets them, and whatever the cut; the pinyin
// stays TextToPinyin's.
TEST(PinyinScanner, NamesTheFirstLineThatIsNotGbkForEveryPairOfBytes) {
  const iconv_t Converter = iconv_open("UTF-8", "CP936");
  ASSERT_NE(Converter, reinterpret_cast<iconv_t>(-1));
  const auto IconvLine = [Converter](const std::string& Text) -> std::uint64_t {
    char* In = const_cast<char*>(Text.data());
    std::size_t InLeft = Text.size();
    char Out[64];
    char* OutAt = Out;
    std::size_t OutLeft = sizeof Out;
    iconv(Converter, &In, &InLeft, &OutAt, &OutLeft);
    iconv(Converter, nullptr, nullptr, nullptr, nullptr);
    if (InLeft == 0) return 0;
    return 1 + std::count(Text.c_str(), const_cast<const char*>(In), '\n');
  };
  for (const std::int64_t MaxLen : {NoLimit, std::int64_t{3}}) {
    const TScanSettings Set = Settings(TTextEncoding::Gbk, 1, MaxLen, true);
    for (unsigned Lead = 0; Lead < 256; ++Lead) {
      for (unsigned Trail = 0; Trail < 256; ++Trail) {
        const std::string Pair{static_cast<char>(Lead),
                               static_cast<char>(Trail)};
        // After a run of Han characters, and at the end of the input.
        for (const std::string& Text :
             {"\x80\n\xBA\xBA" + Pair + "\xD7\xD6\n", "\xBA\xBA" + Pair}) {
          const TScanned Scanned = ScanPieces(Text, Set, {}, 4096);
          ASSERT_EQ(Scanned.InvalidLine, IconvLine(Text))
              << std::hex << Lead << " " << Trail << ", limit " << std::dec
              << MaxLen;
          ASSERT_EQ(Scanned.Output, Expected(Text, Set));
        }
      }
    }
  }
  iconv_close(Converter);
}

}  // namespace
