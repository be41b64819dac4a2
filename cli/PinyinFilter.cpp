// TPinyinFilter: the byte order mark and the output window around the core's
// scanner, which finds the line ends itself: each line is one text, so each
// output line is the pinyin of its input line, and a CR before the line
// feed, a blank, falls to the trim like any blank at the end of a line.
#include "cli/PinyinFilter.h"

#include <algorithm>

namespace Cli {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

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
  return Scan;
}

}  // namespace

TPinyinFilter::TPinyinFilter(const TFilterSettings& Settings,
                             TOutputSink Output)
    : Output(std::move(Output)),
      Scanner(ScanSettings(Settings), &Spill),
      Memory(WindowBytes),
      Window{Memory.data(), Memory.data(), Memory.data() + Memory.size()},
      ExpectBom(Settings.Encoding == TEncoding::Utf8) {
  if (Settings.Readings != IMCode::TReadings::Table) {
    PhraseFilter = std::make_unique<TStreamFilter>(Settings, this->Output);
    Memory.clear();
    Memory.shrink_to_fit();
  }
}

void TPinyinFilter::Feed(std::string_view Block) {
  if (PhraseFilter) return PhraseFilter->Feed(Block);
  if (ExpectBom) {
    // The mark may come split over blocks: collect its three bytes first.
    const std::size_t Take =
        std::min(ByteOrderMark.size() - BomProbe.size(), Block.size());
    BomProbe.append(Block.substr(0, Take));
    Block.remove_prefix(Take);
    if (!ByteOrderMark.starts_with(BomProbe)) {
      // Not a mark: what was collected is the start of the text.
      ExpectBom = false;
      Convert(BomProbe);
    } else if (BomProbe.size() == ByteOrderMark.size()) {
      ExpectBom = false;  // the mark is dropped, never converted
    }
  }
  Convert(Block);
  Scanner.Drain(Window, Output);
}

void TPinyinFilter::Finish() {
  if (PhraseFilter) return PhraseFilter->Finish();
  if (ExpectBom) {
    // The input ended within what could have begun a mark: it is text.
    ExpectBom = false;
    Convert(BomProbe);
  }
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
