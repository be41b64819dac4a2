// TLinesToPinyin: the filter's line-by-line conversion, for text that the
// module hands over in blocks.
#include "python/TextConversion.h"

namespace MivoraPython {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Text is decoded in slices of this size, so that a large block does not
// make a large GBK copy.
constexpr std::size_t SliceBytes = 256 * 1024;

}  // namespace

TLinesToPinyin::TLinesToPinyin(int Mode, std::int64_t MaxLen, TUtf8Sink Sink,
                               IMCode::TReadings Readings)
    : Sink(std::move(Sink)),
      Stream(
          Mode, MaxLen,
          [this](std::string_view Piece) { Converters->Pinyin += Piece; },
          Readings) {
  Converters->Pinyin.clear();
  // One line of pinyin per line, as the filter gives it.
  Stream.KeepOnOneLine();
}

void TLinesToPinyin::Feed(std::string_view Utf8) {
  if (AtStart && !Utf8.empty()) {
    // Blocks from the module hold whole characters, so a mark is never cut.
    if (Utf8.starts_with(ByteOrderMark)) Utf8.remove_prefix(3);
    AtStart = false;
  }
  while (!Utf8.empty()) {
    const std::string_view Slice = Utf8.substr(0, SliceBytes);
    Utf8.remove_prefix(Slice.size());
    std::string& Gbk = Converters->Gbk;
    Gbk.clear();
    // A sequence cut by the slice's end waits in the decoder. LF and CR
    // come out unchanged, as no GBK character contains either byte.
    Converters->Decoder.Convert(Slice, Gbk, false);
    FeedGbk(Gbk);
    FlushPinyin(false);
  }
}

void TLinesToPinyin::FeedGbk(std::string_view Rest) {
  // The filter's line cutting: a line ends at LF, a CR right before the LF
  // belongs to the line break, any other CR is text.
  while (!Rest.empty()) {
    if (HeldCr) {
      HeldCr = false;
      if (Rest.front() != '\n') Stream.Feed("\r");
    }
    LineOpen = true;
    const std::size_t Lf = Rest.find('\n');
    std::string_view Text = Rest.substr(0, Lf);
    if (Lf == std::string_view::npos) {
      // The line goes on in the next block; so may its CR LF.
      if (Text.back() == '\r') {
        HeldCr = true;
        Text.remove_suffix(1);
      }
      Stream.Feed(Text);
      return;
    }
    if (!Text.empty() && Text.back() == '\r') Text.remove_suffix(1);
    Stream.Feed(Text);
    Stream.Finish();
    Converters->Pinyin += '\n';
    LineOpen = false;
    Rest.remove_prefix(Lf + 1);
  }
}

void TLinesToPinyin::Finish() {
  std::string& Gbk = Converters->Gbk;
  Gbk.clear();
  Converters->Decoder.Convert({}, Gbk, true);  // a cut sequence is invalid
  FeedGbk(Gbk);
  if (HeldCr) Stream.Feed("\r");  // a CR without LF is text of the last line
  HeldCr = false;
  if (LineOpen) Stream.Finish();  // the last line ends without a line feed
  LineOpen = false;
  FlushPinyin(true);
  Converters.MarkFinished();
}

void TLinesToPinyin::FlushPinyin(bool AtEnd) {
  std::string& Utf8Pinyin = Converters->Utf8Pinyin;
  Utf8Pinyin.clear();
  Converters->Encoder.Convert(Converters->Pinyin, Utf8Pinyin, AtEnd);
  Converters->Pinyin.clear();
  if (!Utf8Pinyin.empty()) Sink(Utf8Pinyin);
}

}  // namespace MivoraPython
