// The constant tables of unit IMCode and their layout: the syllable list, the
// reading of every double-byte GBK code, and the readings of the symbol rows.
// tools/generate_tables.py writes them into IMCodeTables.cpp; they are
// declared here so that callers and tests can read them directly, and so
// that every layer of the core reads them through one declaration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace IMCode {

// A table slot of one length byte and up to Capacity characters; the
// positions past the length hold 0.
template <std::size_t Capacity>
struct TLengthPrefixed {
  std::uint8_t Length;
  char Text[Capacity];

  constexpr std::string_view View() const { return {Text, Length}; }
};
using TSyllableSlot = TLengthPrefixed<6>;
using TSymbolSlot = TLengthPrefixed<2>;

constexpr int SyllableSlotCount = 407;
constexpr int GBKLeadCount = 126;   // lead bytes 0x81..0xFE
constexpr int GBKTrailCount = 191;  // trail bytes 0x40..0xFE, 0x7F included
constexpr int GBKIndexSize = GBKLeadCount * GBKTrailCount;  // 24,066
constexpr int Row2NumberCount = 94;                         // A2A1..A2FE
constexpr int GreekLetterCount = 24;                        // alpha..omega

// The syllable list. Syllable number k (1..407) is PinyinSyllables[k - 1];
// number 0 in GBKPinyinIndex means "no reading" and has no slot.
extern const TSyllableSlot PinyinSyllables[SyllableSlotCount];

// The syllable number of every code with lead 0x81..0xFE and trail
// 0x40..0xFE, at GBKIndexOf(lead, trail).
extern const std::uint16_t GBKPinyinIndex[GBKIndexSize];

// Readings of the enumerated numbers of row 0xA2: code A2t at index t - 0xA1.
extern const TSymbolSlot Row2Numbers[Row2NumberCount];

// Readings of the Greek letters of row 0xA6: capital A6t at index t - 0xA1,
// small A6t at index t - 0xC1.
extern const TSymbolSlot GreekLetters[GreekLetterCount];

// Where the generated tables keep the code Lead, Trail: rows of 191 cells
// from lead 0x81, as the table format has always had them. (The tables that
// the engine makes from them at start-up are indexed by the code itself,
// Lead * 256 + Trail, which needs no range test.)
constexpr int GBKIndexOf(unsigned char Lead, unsigned char Trail) {
  return (Lead - 0x81) * GBKTrailCount + (Trail - 0x40);
}

// The text of syllable number Number (1..407); empty for 0 and out of range.
inline std::string_view SyllableText(int Number) {
  return Number >= 1 && Number <= SyllableSlotCount
             ? PinyinSyllables[Number - 1].View()
             : std::string_view{};
}

}  // namespace IMCode
