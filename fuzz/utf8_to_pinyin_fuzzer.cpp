// The UTF-8 entry and the scanner against the GBK route (iconv into GBK,
// the reference converter, iconv back) on the same bytes. Input: one byte of
// mode, two of limit, two that choose the split point, one for the block size
// after it, one for the size of the scanner's window, then the UTF-8 text
// (valid or not), which is also read as GBK text, a line at a time and each
// kept on one line. Bit 4 of the mode byte, which the conversion ignores, asks
// for phrase mode. Any difference aborts.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "pinyin/IMCode.h"
#include "pinyin/PinyinScanner.h"
#include "tests/reference/ReferenceConverter.h"

namespace {

using MivoraFuzz::Require;

// The options of a scan and the encoding of its input.
struct TScanSettings : IMCode::TOptions {
  IMCode::TTextEncoding Encoding = IMCode::TTextEncoding::Utf8;
};

// Feeds Text to a scanner split at Split, the rest in blocks of Block bytes,
// into a window of WindowSize bytes drained whenever it fills.
std::string Scan(const TScanSettings& Settings, std::string_view Text,
                 std::size_t Split, std::size_t Block, std::size_t WindowSize) {
  std::string Out;
  IMCode::TPinyinScanner Scanner(Settings.Encoding, Settings);
  std::vector<char> Memory(WindowSize);
  IMCode::TOutputWindow Window{Memory.data(), Memory.data(),
                               Memory.data() + Memory.size()};
  const IMCode::TPinyinSink Sink = [&Out](std::string_view Piece) {
    Out += Piece;
  };
  const auto Feed = [&](std::string_view Part) {
    while (!Part.empty()) {
      Part.remove_prefix(Scanner.Scan(Part, Window));
      if (!Part.empty()) Scanner.Drain(Window, Sink);
    }
  };
  Feed(Text.substr(0, Split));
  for (std::size_t At = Split; At < Text.size(); At += Block)
    Feed(Text.substr(At, Block));
  while (!Scanner.Finish(Window)) Scanner.Drain(Window, Sink);
  Scanner.Drain(Window, Sink);
  return Out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data,
                                      std::size_t Size) {
  MivoraFuzz::TFuzzInput Input(Data, Size);
  if (!Input.Has(7)) return 0;
  const int Mode = Input.Mode();
  const int MaxLen = Input.Limit();
  const std::uint16_t SplitChoice = Input.Raw16();
  const std::size_t Block = Input.Byte() + 1u;
  const std::size_t WindowSize = IMCode::TPinyinScanner::MinRoom + Input.Byte();
  const std::string_view Text = Input.Text();
  const std::size_t Split = SplitChoice % (Text.size() + 1);
  const IMCode::TReadings Readings =
      (Mode & 16) != 0 ? IMCode::TReadings::Phrases : IMCode::TReadings::Table;

  const std::string Expected =
      Reference::Utf8ToPinyin(Text, Mode, MaxLen, Readings);
  Require(IMCode::Utf8ToPinyin(Text, Mode, MaxLen, Readings) == Expected,
          "Utf8ToPinyin differs from the GBK route");

  TScanSettings Whole;
  Whole.Mode = Mode;
  Whole.MaxLen = MaxLen;
  Whole.Readings = Readings;
  Require(Scan(Whole, Text, Split, Block, WindowSize) == Expected,
          "the scanner over the whole text differs from the GBK route");

  // One text per line, each ended by a line feed, as the filter runs it.
  TScanSettings Lines = Whole;
  Lines.TextPerLine = true;
  Lines.LineFeedAfterText = true;
  std::string PerLine;
  for (std::string_view Rest = Text; !Rest.empty();) {
    const std::size_t Lf = Rest.find('\n');
    PerLine +=
        Reference::Utf8ToPinyin(Rest.substr(0, Lf), Mode, MaxLen, Readings) +
        "\n";
    Rest.remove_prefix(Lf == Rest.npos ? Rest.size() : Lf + 1);
  }
  Require(Scan(Lines, Text, Split, Block, WindowSize) == PerLine,
          "the scanner line by line differs from the GBK route");

  // The same bytes read as GBK, line by line and on one line each, as the
  // filter runs -e gbk.
  TScanSettings GbkLines = Lines;
  GbkLines.Encoding = IMCode::TTextEncoding::Gbk;
  GbkLines.OneLine = true;
  std::string GbkPerLine;
  for (std::string_view Rest = Text; !Rest.empty();) {
    const std::size_t Lf = Rest.find('\n');
    GbkPerLine += Reference::TextToPinyin(Rest.substr(0, Lf), Mode, MaxLen,
                                          Readings, true) +
                  '\n';
    Rest.remove_prefix(Lf == Rest.npos ? Rest.size() : Lf + 1);
  }
  Require(Scan(GbkLines, Text, Split, Block, WindowSize) == GbkPerLine,
          "the GBK scanner on one line differs from the reference");
  return 0;
}
