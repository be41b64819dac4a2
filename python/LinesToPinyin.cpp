// TLinesToPinyin: the filter's line-by-line conversion, for text that the
// module hands over in blocks.
#include "python/TextConversion.h"

namespace MivoraPython {
namespace {

IMCode::TOptions LineOptions(IMCode::TOptions Options) {
  Options.TextPerLine = true;
  Options.LineFeedAfterText = true;
  Options.OneLine = true;  // one line of pinyin per line, as the filter
  Options.DropByteOrderMark = true;
  return Options;
}

IMCode::TOptions ModeOptions(int Mode, std::int64_t MaxLen,
                             IMCode::TReadings Readings) {
  IMCode::TOptions Options;
  Options.Mode = Mode;
  Options.MaxLen = MaxLen;
  Options.Readings = Readings;
  return Options;
}

}  // namespace

TLinesToPinyin::TLinesToPinyin(const IMCode::TOptions& Options, TUtf8Sink Sink)
    : Sink(std::move(Sink)),
      // The engine ends every line with a line feed, the last one too; the
      // last byte given is held back until it is known whether the text
      // ended with a line feed of its own.
      Converter(IMCode::TTextEncoding::Utf8, LineOptions(Options),
                [this](std::string_view Piece) { Deliver(Piece); }) {}

TLinesToPinyin::TLinesToPinyin(int Mode, std::int64_t MaxLen, TUtf8Sink Sink,
                               IMCode::TReadings Readings)
    : TLinesToPinyin(ModeOptions(Mode, MaxLen, Readings), std::move(Sink)) {}

void TLinesToPinyin::Deliver(std::string_view Piece) {
  if (Piece.empty()) return;
  if (LineFeedDeferred) Sink("\n");
  LineFeedDeferred = Piece.back() == '\n';
  if (LineFeedDeferred) Piece.remove_suffix(1);
  if (!Piece.empty()) Sink(Piece);
}

void TLinesToPinyin::Feed(std::string_view Utf8) {
  if (Utf8.empty()) return;
  EndsInLineFeed = Utf8.back() == '\n';
  Converter.Feed(Utf8);
}

void TLinesToPinyin::Finish() {
  Converter.Finish();
  // A line feed that the text itself ended with stays; the one the engine
  // added to a last line without one goes.
  if (LineFeedDeferred && EndsInLineFeed) Sink("\n");
  LineFeedDeferred = false;
}

}  // namespace MivoraPython
