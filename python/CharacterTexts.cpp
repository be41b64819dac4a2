// CharacterCodes and CharacterText: the reading of each double-byte
// character of a text, for callers who build search keys character by
// character.
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>

#include "pinyin/IMCode.h"
#include "pinyin/detail/CharacterText.h"
#include "pinyin/detail/PhraseChoice.h"
#include "python/TextConversion.h"
#include "python/ThreadConverters.h"

namespace MivoraPython {
namespace {

// Every pair of bytes that the core's scan takes as one double-byte
// character: lead 0x81..0xFF, trail 0x40..0xFF (0xFF included, as the
// character that stands in for text GBK cannot hold is FF FF).
constexpr unsigned FirstLead = 0x81;
constexpr unsigned FirstTrail = 0x40;
constexpr unsigned TrailCount = 0x100 - FirstTrail;
constexpr unsigned PairCount = (0x100 - FirstLead) * TrailCount;

// Codes from PairCount on stand for the syllable that a word chose, by its
// number: PairCount + 0 .. PairCount + SyllableSlotCount.
constexpr unsigned WordSyllableBase = PairCount;
static_assert(WordSyllableBase + IMCode::SyllableSlotCount <= UINT16_MAX);

using TPairTexts = std::array<std::string, PairCount>;
using TSyllableTexts =
    std::array<std::string_view, IMCode::SyllableSlotCount + 1>;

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

// The text of every syllable number under Mode: the core's own piece of the
// syllable, less its separating space.
TSyllableTexts PrepareSyllableTexts(int Mode) {
  const IMCode::Detail::TModeTexts& Texts = IMCode::Detail::TextsForMode(Mode);
  TSyllableTexts Syllables;
  for (std::size_t Number = 0; Number < Syllables.size(); ++Number) {
    const IMCode::Detail::TPiece& Piece = Texts.Syllables[Number];
    std::string_view Text(Piece.Bytes, Piece.Length);
    while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
    Syllables[Number] = Text;
  }
  return Syllables;
}

const TSyllableTexts& SyllableTextsFor(int Mode) {
  static const TSyllableTexts Initials = PrepareSyllableTexts(0);
  static const TSyllableTexts Full =
      PrepareSyllableTexts(IMCode::pyFullSyllable);
  return Mode & IMCode::pyFullSyllable ? Full : Initials;
}

// Reads the choices of the core's phrase matcher character by character.
// A word gives its characters pieces of the syllable table, so a piece
// there that is not the character's own names the syllable the word chose.
class TWordSyllables {
 public:
  // The code of the double-byte character at Char, Left bytes before the
  // end of the text: its own, or that of the syllable its word chose. Call
  // for every double-byte character of the text, in order.
  std::uint16_t CodeAt(const unsigned char* Char, std::size_t Left,
                       std::uint16_t OwnCode) {
    // The whole text is at hand, so the matcher never waits for more.
    const IMCode::Detail::TPiece* Chosen = Choose(Char, Left, true, Texts);
    if (Chosen == &IMCode::Detail::PieceOf(Char[0], Char[1], Texts))
      return OwnCode;
    const std::less<const IMCode::Detail::TPiece*> Before;
    if (Before(Chosen, std::begin(Texts.Syllables)) ||
        !Before(Chosen, std::end(Texts.Syllables)))
      return OwnCode;  // not a syllable: no word chose it
    return static_cast<std::uint16_t>(WordSyllableBase +
                                      (Chosen - Texts.Syllables));
  }

 private:
  const IMCode::Detail::TModeTexts& Texts =
      IMCode::Detail::TextsForMode(IMCode::pyFullSyllable);
  IMCode::Detail::TPhraseCursor Word;
  IMCode::Detail::TPhraseChoice Choose{Word};
};

}  // namespace

std::vector<std::uint16_t> CharacterCodes(std::string_view Utf8,
                                          IMCode::TReadings Readings) {
  std::string Gbk;
  {
    TThreadConverters Converters;
    Converters->Decoder.Convert(Utf8, Gbk, true);
    Converters.MarkFinished();
  }
  const auto* Bytes = reinterpret_cast<const unsigned char*>(Gbk.data());
  const std::size_t Length = Gbk.size();
  std::vector<std::uint16_t> Codes;
  const bool Phrases = Readings == IMCode::TReadings::Phrases;
  TWordSyllables Words;
  // The scan of TextToPinyin: a byte of 0x81 or above followed by one of
  // 0x40 or above is one double-byte character.
  for (std::size_t At = 0; At < Length;) {
    if (Bytes[At] >= FirstLead && At + 1 < Length &&
        Bytes[At + 1] >= FirstTrail) {
      const auto Code = static_cast<std::uint16_t>(
          (Bytes[At] - FirstLead) * TrailCount + (Bytes[At + 1] - FirstTrail));
      Codes.push_back(Phrases ? Words.CodeAt(Bytes + At, Length - At, Code)
                              : Code);
      At += 2;
    } else {
      ++At;
    }
  }
  return Codes;
}

std::string_view CharacterText(std::uint16_t Code, int Mode) {
  if (Code < PairCount) return TextsFor(Mode)[Code];
  if (Code - WordSyllableBase <= unsigned{IMCode::SyllableSlotCount})
    return SyllableTextsFor(Mode)[Code - WordSyllableBase];
  return {};
}

}  // namespace MivoraPython
