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

IMCode::TScanSettings ScanSettings(const TFilterSettings& Settings) {
  IMCode::TScanSettings Scan;
  Scan.Encoding = Settings.Encoding == TEncoding::Utf8
                      ? IMCode::TTextEncoding::Utf8
                      : IMCode::TTextEncoding::Gbk;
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
    : Output(std::move(Output)),
      Scanner(ScanSettings(Settings), &Spill),
      Memory(WindowBytes),
      Window{Memory.data(), Memory.data(), Memory.data() + Memory.size()},
      Bom(Settings.Encoding == TEncoding::Utf8) {}

void TPinyinFilter::Feed(std::string_view Block) {
  Convert(Bom.Take(Block));
  Convert(Block);
  Scanner.Drain(Window, Output);
}

void TPinyinFilter::Finish() {
  Convert(Bom.Finish());
  while (!Scanner.Finish(Window)) Scanner.Drain(Window, Output);
  Scanner.Drain(Window, Output);
}

void TPinyinFilter::Convert(std::string_view Bytes) {
  while (!Bytes.empty()) {
    Bytes.remove_prefix(Scanner.Scan(Bytes, Window));
    if (!Bytes.empty()) Scanner.Drain(Window, Output);
  }
}

}  // namespace Cli
