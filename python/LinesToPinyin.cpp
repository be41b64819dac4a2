// TLinesToPinyin: the filter's line-by-line conversion, for text that the
// module hands over in blocks.
#include <algorithm>

#include "python/TextConversion.h"

namespace MivoraPython {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The scanner reads a block in steps of this size, so that a large block
// never waits whole for room in the window.
constexpr std::size_t StepBytes = 4096;

IMCode::TScanSettings LineSettings(int Mode, std::int64_t MaxLen,
                                   IMCode::TReadings Readings) {
  IMCode::TScanSettings Settings;
  Settings.Encoding = IMCode::TTextEncoding::Utf8;
  Settings.Mode = Mode;
  Settings.MaxLen = MaxLen;
  Settings.TextPerLine = true;
  Settings.LineFeedAfterText = true;
  Settings.OneLine = true;  // one line of pinyin per line, as the filter
  Settings.Readings = Readings;
  return Settings;
}

}  // namespace

TLinesToPinyin::TLinesToPinyin(int Mode, std::int64_t MaxLen, TUtf8Sink Sink,
                               IMCode::TReadings Readings)
    : Sink(std::move(Sink)), Scanner(LineSettings(Mode, MaxLen, Readings)) {
  // The scanner ends every line with a line feed, the last one too; the
  // last byte given is held back until it is known whether the text ended
  // with a line feed of its own.
  Deliver = [this](std::string_view Piece) {
    if (Piece.empty()) return;
    if (HeldLineFeed) this->Sink("\n");
    HeldLineFeed = Piece.back() == '\n';
    if (HeldLineFeed) Piece.remove_suffix(1);
    if (!Piece.empty()) this->Sink(Piece);
  };
}

void TLinesToPinyin::Feed(std::string_view Utf8) {
  if (Utf8.empty()) return;
  if (AtStart) {
    // Blocks from the module hold whole characters, so a mark is never cut.
    if (Utf8.starts_with(ByteOrderMark)) Utf8.remove_prefix(3);
    AtStart = false;
    if (Utf8.empty()) return;
  }
  EndsInLineFeed = Utf8.back() == '\n';
  while (!Utf8.empty()) {
    Utf8.remove_prefix(
        Scanner.Scan(Utf8.substr(0, std::min(StepBytes, Utf8.size())), Window));
    if (static_cast<std::size_t>(Window.End - Window.Out) < StepBytes) Settle();
  }
}

void TLinesToPinyin::Finish() {
  while (!Scanner.Finish(Window)) Settle();
  Settle();
  // A line feed that the text itself ended with stays; the one the scanner
  // added to a last line without one goes.
  if (HeldLineFeed && EndsInLineFeed) Sink("\n");
  HeldLineFeed = false;
}

void TLinesToPinyin::Settle() { Scanner.Drain(Window, Deliver); }

}  // namespace MivoraPython
