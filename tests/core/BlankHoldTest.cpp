// The blank hold with a spill: it keeps at most MemoryLimit bytes itself,
// gives the rest to the spill in order, and a spill that fails stops the
// stream instead of shortening its result.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

#include "pinyin/BlankHold.h"
#include "pinyin/PinyinScanner.h"
#include "pinyin/PinyinStream.h"
#include "tests/core/HexBytes.h"

namespace {

using IMCode::TBlankHold;

// A spill that keeps its bytes in a string, for the test to look at, and
// fails its first append once FailAfter appends have gone through.
class TStringSpill : public IMCode::TBlankSpill {
 public:
  void Append(std::string_view Blanks) override {
    if (Appends++ == FailAfter) throw std::runtime_error("disk full");
    Bytes.append(Blanks);
    Peak = std::max(Peak, Bytes.size());
  }
  void ReleaseTo(const IMCode::TPinyinSink& Sink) override {
    Sink(Bytes);
    Bytes.clear();
  }
  void Clear() override { Bytes.clear(); }

  std::string Bytes;
  std::size_t Peak = 0;
  int Appends = 0;
  int FailAfter = -1;
};

std::string Blanks(std::size_t Size) {
  std::string Text;
  while (Text.size() < Size) Text += "\t \r\0"[Text.size() % 4];
  return Text;
}

TEST(BlankHold, MemoryBeyondTheLimitGoesToTheSpillInOrder) {
  const std::string Run = Blanks(3 * TBlankHold::MemoryLimit + 5);
  const std::string Text = HexBytes("BA BA") + Run + HexBytes("D7 D6");
  TStringSpill Spill;
  std::string Out;
  IMCode::TPinyinStream Stream(
      5, INT_MAX, [&Out](std::string_view Piece) { Out += Piece; },
      IMCode::TReadings::Table, &Spill);
  for (std::size_t At = 0; At < Text.size(); At += 4096)
    Stream.Feed(std::string_view(Text).substr(At, 4096));
  Stream.Finish();

  EXPECT_EQ(Out, "han " + Run + "zi");
  // The hold kept no more than its limit: the spill took all but that, and
  // the blanks of the last block, which go out with the "zi" after them.
  EXPECT_GE(Spill.Peak + TBlankHold::MemoryLimit + 4096, Run.size());
  EXPECT_TRUE(Spill.Bytes.empty()) << "the spill is emptied on release";

  // A run at the end of a text falls to the trim, and the spill is cleared.
  Out.clear();
  Stream.Feed(HexBytes("BA BA") + Run);
  EXPECT_FALSE(Spill.Bytes.empty());
  Stream.Finish();
  EXPECT_EQ(Out, "han");
  EXPECT_TRUE(Spill.Bytes.empty());
}

TEST(BlankHold, WithoutASpillEverythingStaysInMemory) {
  TBlankHold Hold;
  const std::string Run = Blanks(2 * TBlankHold::MemoryLimit);
  Hold.Add(Run);
  Hold.Add(" ");
  std::string Out;
  Hold.ReleaseTo([&Out](std::string_view Piece) { Out += Piece; });
  EXPECT_EQ(Out, Run + " ");
  EXPECT_TRUE(Hold.Empty());
}

TEST(BlankHold, AFailingSpillStopsTheStream) {
  TStringSpill Spill;
  Spill.FailAfter = 1;
  std::string Out;
  IMCode::TPinyinStream Stream(
      5, INT_MAX, [&Out](std::string_view Piece) { Out += Piece; },
      IMCode::TReadings::Table, &Spill);
  std::string Text = "a";
  Text += Blanks(4 * TBlankHold::MemoryLimit);
  Text += "b";
  EXPECT_THROW(
      {
        for (std::size_t At = 0; At < Text.size(); At += 4096)
          Stream.Feed(std::string_view(Text).substr(At, 4096));
      },
      std::runtime_error);
  EXPECT_EQ(Out, "a") << "nothing after the failure may come out";
}

// Runs Input through a scanner with Spill, in blocks of 4096 bytes, a text
// per line, into a window of 64 KiB; the pinyin goes to Out as it is settled.
void ScanWithSpill(std::string_view Input, IMCode::TBlankSpill& Spill,
                   std::string& Out) {
  IMCode::TOptions Options;
  Options.Mode = 5;
  Options.TextPerLine = true;
  Options.LineFeedAfterText = true;
  IMCode::TPinyinScanner Scanner(IMCode::TTextEncoding::Gbk, Options, &Spill);
  std::vector<char> Memory(1 << 16);
  IMCode::TOutputWindow Window{Memory.data(), Memory.data(),
                               Memory.data() + Memory.size()};
  const IMCode::TPinyinSink Sink = [&Out](std::string_view Piece) {
    Out += Piece;
  };
  for (std::size_t At = 0; At < Input.size(); At += 4096) {
    std::string_view Block = Input.substr(At, 4096);
    while (!Block.empty()) {
      Block.remove_prefix(Scanner.Scan(Block, Window));
      if (!Block.empty()) Scanner.Drain(Window, Sink);
    }
    Scanner.Drain(Window, Sink);
  }
  while (!Scanner.Finish(Window)) Scanner.Drain(Window, Sink);
  Scanner.Drain(Window, Sink);
}

TEST(BlankHold, TheScannerHoldsLongRunsInItsSpill) {
  const std::string Run = Blanks(3 * TBlankHold::MemoryLimit + 5);
  TStringSpill Spill;
  // Kept between two characters; trimmed at the end of a line, where the
  // spill must be emptied for the next line.
  std::string Out;
  ScanWithSpill(HexBytes("BA BA") + Run + HexBytes("D7 D6 0A BA BA") + Run +
                    "\n" + HexBytes("D7 D6"),
                Spill, Out);
  EXPECT_EQ(Out, "han " + Run + "zi\nhan\nzi\n");
  EXPECT_GE(Spill.Peak + TBlankHold::MemoryLimit + (1 << 16), Run.size())
      << "the scanner kept more than its limit in memory";
  EXPECT_TRUE(Spill.Bytes.empty());
}

TEST(BlankHold, AFailingSpillStopsTheScanner) {
  TStringSpill Spill;
  Spill.FailAfter = 1;
  std::string Text = "a";
  Text += std::string(4 * TBlankHold::MemoryLimit, ' ');
  Text += "b\n";
  std::string Out;
  EXPECT_THROW(ScanWithSpill(Text, Spill, Out), std::runtime_error);
  EXPECT_EQ(Out, "a") << "nothing after the failure may come out";
}

}  // namespace
