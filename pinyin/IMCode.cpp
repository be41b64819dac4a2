// TextToPinyin: the block-by-block stream of PinyinStream.h fed one whole
// text, joined into a string.
#include "pinyin/IMCode.h"

#include <algorithm>
#include <string>

#include "pinyin/PinyinStream.h"
#include "pinyin/detail/CharacterText.h"

namespace IMCode {
namespace {

// Appends the pinyin of Text to Joined.
void JoinPinyin(std::string_view Text, int Mode, int MaxLen, TReadings Readings,
                std::string& Joined) {
  TPinyinStream Stream(
      Mode, MaxLen, [&Joined](std::string_view Piece) { Joined += Piece; },
      Readings);
  Stream.Feed(Text);
  Stream.Finish();
}

}  // namespace

std::string TextToPinyin(std::string_view Text, int Mode, int MaxLen,
                         TReadings Readings) {
  if (Mode < 0 || MaxLen <= 0 || Text.empty()) return {};
  // No character adds more than 3.5 bytes per input byte (a six-letter
  // syllable and its space for two bytes), and the cut bounds it too.
  const std::size_t Bound =
      std::min(Text.size() / 2 * 7 + Text.size() % 2 + Detail::MaxPieceBytes,
               static_cast<std::size_t>(MaxLen));

  // Memory fresh from the system costs a page fault for every 4 KiB on first
  // touch, which for short texts called often is most of a call's time. So
  // the pinyin of a short text is joined in a buffer of the calling thread's
  // that later calls reuse, and copied out at its exact size. The buffer
  // never grows past ScratchKeep, which is all a thread keeps between calls.
  constexpr std::size_t ScratchKeep = 1u << 20;
  if (Bound <= ScratchKeep) {
    thread_local std::string Joined;
    Joined.clear();
    Joined.reserve(ScratchKeep);
    JoinPinyin(Text, Mode, MaxLen, Readings, Joined);
    return Joined;
  }
  // A long text is joined straight into its result, which grows as it needs
  // (to at most twice its size) and saves a copy of megabytes.
  std::string Result;
  Result.reserve(ScratchKeep);
  JoinPinyin(Text, Mode, MaxLen, Readings, Result);
  return Result;
}

}  // namespace IMCode
