// The readings that search compares a character with: for each character of
// GBK the set of its toneless syllables (the table's own reading, then every
// modern reading of ReadingLists.h, and with Classical the classical ones
// too), as a small set number, so that characters that read alike share the
// masks that a compiled query makes for them (Matcher.h). Made once, on
// first use, from the generated tables. Internal to the core.
#pragma once

#include <cstdint>
#include <span>

namespace IMCode::Detail {

// The set number of a character without readings: a symbol, a code that no
// list covers, a code point that GBK lacks.
constexpr std::uint16_t NoReadingSet = 0;

struct TReadingSets {
  // The set number of every pair key (GbkPairKey) of GBK text, and of every
  // code point of the BMP in UTF-8 text (by its CP936 code); ASCII and
  // pairs that are no double-byte code have NoReadingSet.
  const std::uint16_t* OfPairKey;
  const std::uint16_t* OfCodePoint;
  // The keys whose set is not NoReadingSet, in increasing order, so that a
  // table by key can be filled without a look at every other key.
  std::span<const std::uint16_t> PairKeysWithSet;
  std::span<const std::uint16_t> CodePointsWithSet;
  // Set N holds the syllable numbers (1..SyllableCount - 1) at
  // Syllables[First[N]] up to Syllables[First[N + 1]], each once, in
  // increasing order; set 0 is empty.
  int Count;
  const std::uint32_t* First;
  const std::uint16_t* Syllables;

  std::span<const std::uint16_t> SyllablesOf(int Set) const {
    return {Syllables + First[Set], Syllables + First[Set + 1]};
  }
};

// The sets of the modern readings, or of the modern and classical ones.
const TReadingSets& ReadingSetsFor(bool Classical);

}  // namespace IMCode::Detail
