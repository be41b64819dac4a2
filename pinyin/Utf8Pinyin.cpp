// Utf8ToPinyin: the scanner over one whole UTF-8 text, into a string.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "pinyin/IMCode.h"
#include "pinyin/PinyinScanner.h"

namespace IMCode {

std::string Utf8ToPinyin(std::string_view Utf8, int Mode, std::int64_t MaxLen,
                         TReadings Readings) {
  std::string Result;
  if (Mode < 0 || MaxLen <= 0 || Utf8.empty()) return Result;
  // Han text gives about two bytes of pinyin for its three of UTF-8; the
  // string grows from there if need be.
  Result.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(
      Utf8.size() + Utf8.size() / 2 + 16, static_cast<std::uint64_t>(MaxLen))));

  TScanSettings Settings;
  Settings.Encoding = TTextEncoding::Utf8;
  Settings.Mode = Mode;
  Settings.MaxLen = MaxLen;
  Settings.Readings = Readings;
  TPinyinScanner Scanner(Settings);
  // The pinyin is made in a small window on the stack and appended to the
  // result as it settles, so that a call keeps no memory after it returns.
  char Buffer[16 * 1024];
  TOutputWindow Window{Buffer, Buffer, Buffer + sizeof Buffer};
  const TPinyinSink Append = [&Result](std::string_view Piece) {
    Result.append(Piece);
  };
  // In steps, so that the rest of a long text is skipped once the cut is
  // reached.
  constexpr std::size_t Step = 4096;
  while (!Utf8.empty() && !Scanner.CutReached()) {
    const std::size_t Used =
        Scanner.Scan(Utf8.substr(0, std::min(Step, Utf8.size())), Window);
    Utf8.remove_prefix(Used);
    if (Used == 0 || Window.End - Window.Out < 4096)
      Scanner.Drain(Window, Append);
  }
  while (!Scanner.Finish(Window)) Scanner.Drain(Window, Append);
  Scanner.Drain(Window, Append);
  return Result;
}

}  // namespace IMCode
