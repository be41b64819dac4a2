// The styles: a row for each, its name, whether it writes tones, and the
// function that spells a syllable in it from the spelling catalogue
// (SpellingTables.h).
#include "pinyin/detail/Styles.h"

#include <array>

#include "pinyin/Styles.h"
#include "pinyin/detail/Cells.h"
#include "pinyin/detail/SpellingTables.h"

namespace IMCode::Detail {
namespace {

const TSpelling& SpellingOf(unsigned Syllable) {
  return Spellings[Syllable < SpellingCount ? Syllable : 0];
}

// The index of a known tone in the catalogue's tone arrays; for an unknown
// tone that of the neutral tone, which every style writes unmarked.
unsigned ToneIndex(unsigned Tone) {
  return Tone >= 1 && Tone <= NeutralTone ? Tone - 1 : NeutralTone - 1;
}

std::string Plain(unsigned Syllable, unsigned) {
  return SpellingOf(Syllable).Plain;
}

std::string Marks(unsigned Syllable, unsigned Tone) {
  return SpellingOf(Syllable).Marked[ToneIndex(Tone)];
}

// The tables' spelling and the tone as a digit (lv4, lue4, le5); none where
// the tone is unknown.
std::string Numbers(unsigned Syllable, unsigned Tone) {
  std::string Text = SpellingOf(Syllable).Plain;
  if (!Text.empty() && Tone >= 1 && Tone <= NeutralTone)
    Text += static_cast<char>('0' + Tone);
  return Text;
}

std::string First(unsigned Syllable, unsigned) {
  return std::string(SpellingOf(Syllable).Plain).substr(0, 1);
}

std::string Initials(unsigned Syllable, unsigned) {
  return SpellingOf(Syllable).Initial;
}

std::string Finals(unsigned Syllable, unsigned) {
  return SpellingOf(Syllable).Final;
}

// The first tone is unmarked, and so is a syllable of unknown tone.
std::string Zhuyin(unsigned Syllable, unsigned Tone) {
  return SpellingOf(Syllable).Zhuyin[Tone == 0 ? 0 : ToneIndex(Tone)];
}

struct TStyleRow {
  TStyle Style;
  std::string_view Name;
  bool Tones;
  bool Wide;
  std::string (*Spell)(unsigned Syllable, unsigned Tone);
};

constexpr std::array<TStyleRow, 7> StyleRows{{
    {TStyle::Plain, "plain", false, false, Plain},
    {TStyle::Marks, "marks", true, false, Marks},
    {TStyle::Numbers, "numbers", true, false, Numbers},
    {TStyle::First, "first", false, false, First},
    {TStyle::Initials, "initials", false, false, Initials},
    {TStyle::Finals, "finals", false, false, Finals},
    {TStyle::Zhuyin, "zhuyin", true, true, Zhuyin},
}};

const TStyleRow& RowOf(TStyle Style) {
  for (const TStyleRow& Row : StyleRows)
    if (Row.Style == Style) return Row;
  return StyleRows[0];
}

}  // namespace

std::string SyllableInStyle(TStyle Style, unsigned Syllable, unsigned Tone) {
  return RowOf(Style).Spell(Syllable, Tone);
}

bool StyleNeedsWidePieces(TStyle Style) { return RowOf(Style).Wide; }

}  // namespace IMCode::Detail

namespace IMCode {

std::string_view StyleName(TStyle Style) { return Detail::RowOf(Style).Name; }

std::optional<TStyle> StyleNamed(std::string_view Name) {
  for (const Detail::TStyleRow& Row : Detail::StyleRows)
    if (Row.Name == Name) return Row.Style;
  return std::nullopt;
}

std::string_view StyleNames() {
  static const std::string Names = [] {
    std::string Joined;
    for (const Detail::TStyleRow& Row : Detail::StyleRows)
      Joined += (Joined.empty() ? "" : ", ") + std::string(Row.Name);
    return Joined;
  }();
  return Names;
}

bool StyleWritesTones(TStyle Style) { return Detail::RowOf(Style).Tones; }

}  // namespace IMCode
