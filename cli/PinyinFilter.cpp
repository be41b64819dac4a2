// TPinyinFilter: the byte order mark and the output window around the core's
// scanner, which finds the line ends itself: each line is one text, so each
// output line is the pinyin of its input line, and a CR before the line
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

IMCode::TScanSettings ScanSettings(const TFilterSettings& Settings) {
  IMCode::TScanSettings Scan;
  Scan.Encoding = Settings.Encoding == TEncoding::Gbk
                      ? IMCode::TTextEncoding::Gbk
                      : IMCode::TTextEncoding::Utf8;
  Scan.Mode = Settings.Mode;
  Scan.MaxLen = Settings.MaxLen;
  Scan.TextPerLine = !Settings.Whole;
  // A line of input gives one line of pinyin, also where a code of row A3
  // stands for a line break; a whole input keeps the conversion's bytes.
  Scan.OneLine = !Settings.Whole;
  Scan.LineFeedAfterText = true;
  Scan.Readings = Settings.Readings;
  return Scan;
}

}  // namespace

TPinyinFilter::TPinyinFilter(const TFilterSettings& Settings,
                             TOutputSink Output)
    : Sink(std::move(Output)),
      Scanner(ScanSettings(Settings), &Spill),
      Memory(WindowBytes),
      Window{Memory.data(), Memory.data(), Memory.data() + Memory.size()},
      Bom(Settings.Encoding != TEncoding::Gbk) {
  if (Settings.Encoding == TEncoding::Gb18030) {
    Decoder.emplace(NotGb18030);
    Encoder.emplace();
    this->Output = [this](std::string_view Utf8) { Encode(Utf8, false); };
  } else {
    this->Output = Sink;
  }
}

void TPinyinFilter::Feed(std::string_view Block) {
  if (!Decoder) return Take(Block);
  Decoded.clear();
  Decoder->Convert(Block, Decoded, false);
  Take(Decoded);
}

void TPinyinFilter::Take(std::string_view Block) {
  Convert(Bom.Take(Block));
  Convert(Block);
  Scanner.Drain(Window, Output);
}

void TPinyinFilter::Finish() {
  if (Decoder) {
    // A sequence that the input ends in is bytes of no character.
    Decoded.clear();
    Decoder->Convert({}, Decoded, true);
    Take(Decoded);
  }
  Convert(Bom.Finish());
  while (!Scanner.Finish(Window)) Scanner.Drain(Window, Output);
  Scanner.Drain(Window, Output);
  if (Encoder) Encode({}, true);
}

void TPinyinFilter::Convert(std::string_view Bytes) {
  while (!Bytes.empty()) {
    Bytes.remove_prefix(Scanner.Scan(Bytes, Window));
    if (!Bytes.empty()) Scanner.Drain(Window, Output);
  }
}

void TPinyinFilter::Encode(std::string_view Utf8, bool AtEnd) {
  // The pinyin is ASCII but for a kept euro sign, which GB18030 holds.
  Encoded.clear();
  Encoder->Convert(Utf8, Encoded, AtEnd);
  if (!Encoded.empty()) Sink(Encoded);
}

}  // namespace Cli
