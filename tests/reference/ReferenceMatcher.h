// Search by pinyin written straight from its rule, with no compiled masks
// and no speed tricks: the oracle that the matcher (pinyin/Matcher.h) is
// tested and fuzzed against. Every start is tried in turn, and at each
// every cut of the query into pieces, by recursion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pinyin/Options.h"

namespace Reference {

// The query's letters ('a'..'z', ü as 'v') and characters (code points of
// 0x80 and above), with blanks and apostrophes gone; false for a query that
// holds any other ASCII byte or is no UTF-8.
bool QueryLetters(std::string_view Query, std::u32string* Letters);

// The spans [Begin, End) of byte offsets that Letters matches in Text,
// leftmost first, each the longest from its start, none overlapping.
std::vector<std::pair<std::uint64_t, std::uint64_t>> FindMatches(
    std::string_view Text, IMCode::TTextEncoding Encoding,
    const std::u32string& Letters, bool Classical);

// One character of a text as the reference reads it: its bytes, its code
// point (0 for a byte that is no character), and the toneless spellings
// of its readings that a query may give (empty for a character without
// readings).
struct TTextCharacter {
  std::uint64_t Begin;
  std::uint64_t End;
  char32_t CodePoint;
  std::vector<std::string> Spellings;
};
std::vector<TTextCharacter> TextCharacters(std::string_view Text,
                                           IMCode::TTextEncoding Encoding,
                                           bool Classical);

}  // namespace Reference
