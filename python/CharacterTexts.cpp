// CharacterCodes and CharacterText: the reading of each double-byte
// character of a text, for callers who build search keys character by
// character.
#include <array>
#include <cstdint>

#include "IMCode.h"
#include "TextConversion.h"
#include "ThreadConverters.h"

namespace MivoraPython {
namespace {

// Every pair of bytes that the core's scan takes as one double-byte
// character: lead 0x81..0xFF, trail 0x40..0xFF (0xFF included, as the
// character that stands in for text GBK cannot hold is FF FF).
constexpr unsigned FirstLead = 0x81;
constexpr unsigned FirstTrail = 0x40;
constexpr unsigned TrailCount = 0x100 - FirstTrail;
constexpr unsigned PairCount = (0x100 - FirstLead) * TrailCount;

using TPairTexts = std::array<std::string, PairCount>;

// The character text of every pair under Mode, asked once of TextToPinyin
// itself: a character alone converts to its text (the trim takes its
// space), so the texts are the conversion's own by construction.
TPairTexts PrepareTexts(int Mode) {
  TPairTexts Texts;
  for (unsigned Lead = FirstLead; Lead <= 0xFF; ++Lead)
    for (unsigned Trail = FirstTrail; Trail <= 0xFF; ++Trail) {
      const char Pair[2] = {static_cast<char>(Lead), static_cast<char>(Trail)};
      Texts[(Lead - FirstLead) * TrailCount + (Trail - FirstTrail)] =
          IMCode::TextToPinyin(std::string_view(Pair, 2), Mode, 255);
    }
  return Texts;
}

const TPairTexts& TextsFor(int Mode) {
  // Only the mode bit of whole syllables is ever asked for.
  static const TPairTexts Initials = PrepareTexts(0);
  static const TPairTexts Full = PrepareTexts(IMCode::pyFullSyllable);
  return Mode & IMCode::pyFullSyllable ? Full : Initials;
}

}  // namespace

std::vector<std::uint16_t> CharacterCodes(std::string_view Utf8) {
  std::string Gbk;
  {
    TThreadConverters Converters;
    Converters->Decoder.Convert(Utf8, Gbk, true);
    Converters.MarkFinished();
  }
  const auto* Bytes = reinterpret_cast<const unsigned char*>(Gbk.data());
  const std::size_t Length = Gbk.size();
  std::vector<std::uint16_t> Codes;
  // The scan of TextToPinyin: a byte of 0x81 or above followed by one of
  // 0x40 or above is one double-byte character.
  for (std::size_t At = 0; At < Length;) {
    if (Bytes[At] >= FirstLead && At + 1 < Length &&
        Bytes[At + 1] >= FirstTrail) {
      Codes.push_back(static_cast<std::uint16_t>(
          (Bytes[At] - FirstLead) * TrailCount + (Bytes[At + 1] - FirstTrail)));
      At += 2;
    } else {
      ++At;
    }
  }
  return Codes;
}

std::string_view CharacterText(std::uint16_t Code, int Mode) {
  return Code < PairCount ? std::string_view(TextsFor(Mode)[Code])
                          : std::string_view{};
}

}  // namespace MivoraPython
