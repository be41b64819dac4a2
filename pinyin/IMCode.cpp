// TextToPinyin and Utf8ToPinyin: the engine over one whole text, into a
// string.
#include "pinyin/IMCode.h"

#include <algorithm>
#include <string>

#include "pinyin/detail/ScanEngine.h"

namespace IMCode {
namespace {

// Converts one whole text. The pinyin is made in a small window on the
// stack (whose pages are at hand, where fresh memory costs a page fault for
// every 4 KiB on first touch) and appended to the result as it settles, so
// that a call keeps no memory after it returns; the rest of a text past its
// cut is not read.
std::string ConvertWhole(TTextEncoding Encoding, std::string_view Text,
                         const TOptions& Options) {
  std::string Result;
  const bool OneText = !Options.TextPerLine && !Options.LineFeedAfterText;
  if (Text.empty() || (OneText && (Options.Mode < 0 || Options.MaxLen <= 0)))
    return Result;
  // Han text gives about two bytes of pinyin for its three of UTF-8 and its
  // two of GBK, and the cut bounds one text; the string grows from there if
  // need be.
  const std::uint64_t Estimate = Text.size() + Text.size() / 2 + 16;
  Result.reserve(static_cast<std::size_t>(
      OneText ? std::min<std::uint64_t>(
                    Estimate, static_cast<std::uint64_t>(Options.MaxLen))
              : Estimate));
  Detail::TScanEngine Engine(Encoding, Options);
  char Buffer[16 * 1024];
  TOutputWindow Window{Buffer, Buffer, Buffer + sizeof Buffer};
  const TPinyinSink Append = [&Result](std::string_view Piece) {
    Result.append(Piece);
  };
  Engine.Feed(Text, Window, Append, true);
  Engine.FinishTo(Window, Append);
  return Result;
}

TOptions OptionsOf(int Mode, std::int64_t MaxLen, TReadings Readings) {
  TOptions Options;
  Options.Mode = Mode;
  Options.MaxLen = MaxLen;
  Options.Readings = Readings;
  return Options;
}

}  // namespace

std::string TextToPinyin(std::string_view Text, int Mode, int MaxLen,
                         TReadings Readings) {
  return ConvertWhole(TTextEncoding::Gbk, Text,
                      OptionsOf(Mode, MaxLen, Readings));
}

std::string TextToPinyin(std::string_view Text, const TOptions& Options) {
  return ConvertWhole(TTextEncoding::Gbk, Text, Options);
}

std::string Utf8ToPinyin(std::string_view Utf8, int Mode, std::int64_t MaxLen,
                         TReadings Readings) {
  return ConvertWhole(TTextEncoding::Utf8, Utf8,
                      OptionsOf(Mode, MaxLen, Readings));
}

std::string Utf8ToPinyin(std::string_view Utf8, const TOptions& Options) {
  return ConvertWhole(TTextEncoding::Utf8, Utf8, Options);
}

}  // namespace IMCode
