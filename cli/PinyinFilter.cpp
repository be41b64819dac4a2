// TPinyinFilter: the filter's options and encodings around the core's block
// converter, which finds the line ends itself: each line is one text, so
// each output line is the pinyin of its input line, and a CR before the line
// feed, a blank, falls to the trim like any blank at the end of a line.
#include "cli/PinyinFilter.h"

namespace Cli {
namespace {

// The pinyin of a read block of 256 KiB fits in one window of this size
// unless the block is Han text in initials with blanks kept, or the like.
constexpr std::size_t WindowBytes = 512 * 1024;

// A byte of no GB18030 character becomes this byte, which no UTF-8 holds:
// the conversion then meets one invalid byte, a character without reading,
// where the input had one, and names its line.
constexpr std::string_view NotGb18030 = "\xFF";

IMCode::TTextEncoding ScanEncoding(TEncoding Encoding) {
  return Encoding == TEncoding::Gbk ? IMCode::TTextEncoding::Gbk
                                    : IMCode::TTextEncoding::Utf8;
}

IMCode::TOptions ScanOptions(const TFilterSettings& Settings) {
  IMCode::TOptions Options;
  Options.Mode = Settings.Mode;
  Options.MaxLen = Settings.MaxLen;
  Options.Readings = Settings.Readings;
  Options.Style = Settings.Style;
  Options.ToneSandhi = Settings.ToneSandhi;
  Options.Layout = Settings.Layout;
  Options.Separator = Settings.Separator;
  Options.JoinWords = Settings.JoinWords;
  Options.AllReadings = Settings.AllReadings;
  Options.ClassicalReadings = Settings.ClassicalReadings;
  Options.Words = Settings.Words;
  Options.Names = Settings.Names;
  Options.TextPerLine = !Settings.Whole;
  // A line of input gives one line of pinyin, also where a code of row A3
  // stands for a line break; a whole input keeps the conversion's bytes.
  Options.OneLine = !Settings.Whole;
  Options.LineFeedAfterText = true;
  // UTF-8, and GB18030 read as UTF-8.
  Options.DropByteOrderMark = true;
  return Options;
}

}  // namespace

TPinyinFilter::TPinyinFilter(const TFilterSettings& Settings,
                             TOutputSink Output)
    : Sink(std::move(Output)),
      Converter(ScanEncoding(Settings.Encoding), ScanOptions(Settings),
                Settings.Encoding == TEncoding::Gb18030
                    ? IMCode::TPinyinSink([this](std::string_view Utf8) {
                        Encode(Utf8, false);
                      })
                    : IMCode::TPinyinSink(Sink),
                &Spill, WindowBytes) {
  if (Settings.Encoding == TEncoding::Gb18030) {
    Decoder.emplace(NotGb18030);
    Encoder.emplace();
  }
}

void TPinyinFilter::Feed(std::string_view Block) {
  if (!Decoder) return Converter.Feed(Block);
  Decoded.clear();
  Decoder->Convert(Block, Decoded, false);
  Converter.Feed(Decoded);
}

void TPinyinFilter::Finish() {
  if (Decoder) {
    // A sequence that the input ends in is bytes of no character.
    Decoded.clear();
    Decoder->Convert({}, Decoded, true);
    Converter.Feed(Decoded);
  }
  Converter.Finish();
  if (Encoder) Encode({}, true);
}

void TPinyinFilter::Encode(std::string_view Utf8, bool AtEnd) {
  // The pinyin is ASCII but for a kept euro sign, which GB18030 holds.
  Encoded.clear();
  Encoder->Convert(Utf8, Encoded, AtEnd);
  if (!Encoded.empty()) Sink(Encoded);
}

}  // namespace Cli
