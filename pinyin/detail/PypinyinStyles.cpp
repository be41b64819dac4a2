// The spellings of pypinyin's styles (Styles.h): like the styles of
// Styles.cpp, a row for each, with the function that spells a syllable in
// it from the spelling catalogue (SpellingTables.h), whose strict and loose
// initials and finals and the places of the tone digit are that library's.
#include <array>

#include "pinyin/Styles.h"
#include "pinyin/detail/Cells.h"
#include "pinyin/detail/SpellingTables.h"

namespace IMCode::Detail {
namespace {

// A syllable of the catalogue and its tone as that library counts tones:
// 1 to 4, or 5 for the neutral tone, which a reading of no known tone is
// too (none is written for it).
struct TSyllable {
  const TSpelling& Spelling;
  unsigned Tone;
  bool Strict;
  bool Five;

  unsigned ToneIndex() const { return Tone - 1; }
  const char* Initial() const {
    return Strict ? Spelling.Initial : Spelling.LooseInitial;
  }
  const char* Final() const {
    return Strict ? Spelling.Final : Spelling.LooseFinal;
  }
  std::uint8_t FinalMarkAt() const {
    return Strict ? Spelling.FinalMarkAt : Spelling.LooseFinalMarkAt;
  }
  // The digit of the tone; none for the neutral tone unless it is written 5.
  std::string Digit() const {
    if (Tone == NeutralTone && !Five) return {};
    return std::string(1, static_cast<char>('0' + Tone));
  }
};

std::string WithDigitAt(const std::string& Text, std::size_t At,
                        const TSyllable& Syllable) {
  const std::size_t Split = At < Text.size() ? At : Text.size();
  // Joined rather than inserted: GCC 12 warns of a string's insert here
  // (-Wrestrict) where nothing overlaps.
  return Text.substr(0, Split) + Syllable.Digit() + Text.substr(Split);
}

std::string Normal(const TSyllable& S) { return S.Spelling.Ascii; }

std::string Tone(const TSyllable& S) {
  return S.Spelling.Marked[S.ToneIndex()];
}

std::string Tone2(const TSyllable& S) {
  return WithDigitAt(S.Spelling.Ascii, S.Spelling.MarkAt, S);
}

std::string Tone3(const TSyllable& S) { return S.Spelling.Ascii + S.Digit(); }

std::string Initials(const TSyllable& S) { return S.Initial(); }

// The first letter of the spelling itself: y of 鱼 and w of 我 in either
// strictness, as that library writes them.
std::string FirstLetter(const TSyllable& S) {
  return std::string(S.Spelling.Ascii).substr(0, 1);
}

std::string Finals(const TSyllable& S) { return S.Final(); }

std::string FinalsTone(const TSyllable& S) {
  return (S.Strict ? S.Spelling.FinalMarked
                   : S.Spelling.LooseFinalMarked)[S.ToneIndex()];
}

std::string FinalsTone2(const TSyllable& S) {
  return WithDigitAt(S.Final(), S.FinalMarkAt(), S);
}

std::string FinalsTone3(const TSyllable& S) { return S.Final() + S.Digit(); }

struct TPypinyinRow {
  TPypinyinStyle Style;
  std::string (*Spell)(const TSyllable&);
};

constexpr std::array<TPypinyinRow, 10> PypinyinRows{{
    {TPypinyinStyle::Normal, Normal},
    {TPypinyinStyle::Tone, Tone},
    {TPypinyinStyle::Tone2, Tone2},
    {TPypinyinStyle::Tone3, Tone3},
    {TPypinyinStyle::Initials, Initials},
    {TPypinyinStyle::FirstLetter, FirstLetter},
    {TPypinyinStyle::Finals, Finals},
    {TPypinyinStyle::FinalsTone, FinalsTone},
    {TPypinyinStyle::FinalsTone2, FinalsTone2},
    {TPypinyinStyle::FinalsTone3, FinalsTone3},
}};

// Every v of a spelling is a u-umlaut: the catalogue writes it so.
std::string VToU(const std::string& Text) {
  std::string Result;
  for (const char Letter : Text) {
    if (Letter == 'v')
      Result += "\xC3\xBC";  // ü
    else
      Result += Letter;
  }
  return Result;
}

}  // namespace
}  // namespace IMCode::Detail

namespace IMCode {

std::optional<std::string> PypinyinText(std::uint16_t Reading,
                                        const TPypinyinSpelling& Spelling) {
  using namespace Detail;
  const unsigned Syllable = PieceOf(Reading);
  if (Syllable == NoReadingPiece || Syllable >= SyllableCount ||
      Syllable >= static_cast<unsigned>(SpellingCount) ||
      *Spellings[Syllable].Plain == '\0')
    return std::nullopt;
  const unsigned Tone = ToneOf(Reading);
  const TSyllable Spelled{Spellings[Syllable],
                          Tone >= 1 && Tone <= 4 ? Tone : NeutralTone,
                          Spelling.Strict, Spelling.NeutralToneWithFive};
  for (const TPypinyinRow& Row : PypinyinRows) {
    if (Row.Style != Spelling.Style) continue;
    const std::string Text = Row.Spell(Spelled);
    return Spelling.VToU ? VToU(Text) : Text;
  }
  return std::nullopt;
}

}  // namespace IMCode
