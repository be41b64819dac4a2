// TextToPinyin and Utf8ToPinyin: the engine over one whole text, into a
// string.
#include "pinyin/IMCode.h"

#include <algorithm>
#include <string>

#include "pinyin/detail/ScanEngine.h"

namespace IMCode {
namespace {

// Bytes of a text converted before the room for the rest of its pinyin is
// made: enough to tell Han text from Latin, few enough that the string
// holding their pinyin is cheap to move.
constexpr std::size_t SampleBytes = 64 * 1024;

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
  // Room for Bytes of pinyin, of which the cut of one text keeps no more
  // than MaxLen.
  const auto Reserve = [&](double Bytes) {
    if (OneText) Bytes = std::min(Bytes, static_cast<double>(Options.MaxLen));
    if (Bytes > static_cast<double>(Result.capacity()) &&
        Bytes < static_cast<double>(Result.max_size()))
      Result.reserve(static_cast<std::size_t>(Bytes));
  };
  // Han text gives about two bytes of pinyin for its three of UTF-8 and its
  // two of GBK and Latin text about one for one; the first part of the
  // text tells which, and the rest gets room at its rate at once, where a
  // string grown by doubling would copy what it holds each time.
  const std::string_view First = Text.substr(0, SampleBytes);
  const std::string_view Rest = Text.substr(First.size());
  Reserve(1.5 * static_cast<double>(First.size()) + 16);
  Detail::TScanEngine Engine(Encoding, Options);
  char Buffer[16 * 1024];
  TOutputWindow Window{Buffer, Buffer, Buffer + sizeof Buffer};
  const TPinyinSink Append = [&Result](std::string_view Piece) {
    Result.append(Piece);
  };
  // A cut ends the reading of one text, not of a text of many lines.
  Engine.Feed(First, Window, Append, OneText);
  if (!Rest.empty() && !(OneText && Engine.CutReached())) {
    const double Rate = static_cast<double>(Result.size() + 16) /
                        static_cast<double>(First.size());
    Reserve(static_cast<double>(Result.size()) +
            1.125 * Rate * static_cast<double>(Rest.size()) + 64);
    Engine.Feed(Rest, Window, Append, OneText);
  }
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
