// A search query compiled for the match scan (MatchScan.h): the query's
// letters and characters, and for every kind of character of the text the
// masks that say where in the query a piece for it can stand. Built once
// per query; the scan then reads one mask record per character and never
// looks at the query's letters again. Internal to the core.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "pinyin/Options.h"

namespace IMCode::Detail {

// The longest whole piece: the longest spelling of a syllable (zhuang).
constexpr int MaxPieceLength = 6;
constexpr int MaxQueryLength = 64;

// What one character of the text may do at each place of the query, a bit
// for each place j (0 to the query's length m - 1):
//  - Step[L - 1] bit j: the query's letters j to j + L - 1 are a whole piece
//    of the character, and more of the query follows (j + L < m), so a span
//    that has read the query up to j reads it up to j + L after it;
//  - Final bit j: the rest of the query from j on is a last piece of the
//    character (whole, its first letter, or the start of a syllable), so a
//    span that has read the query up to j ends with the character.
// A character whose masks are all 0 stops every span; Start tells whether a
// span can begin at it (bit 0 of any mask).
struct alignas(64) TPieceMasks {
  std::uint64_t Step[MaxPieceLength];
  std::uint64_t Final;
  std::uint64_t Start;
};

enum class TQueryStatus { Ok, Empty, InvalidUtf8, NotPinyin, TooLong };

struct TQueryPlan {
  TQueryStatus Status = TQueryStatus::Empty;
  bool Classical = false;
  // Letters 'a'..'z' (ü as 'v'), and the code points of the characters
  // that match themselves (all of them 0x80 or above).
  std::vector<char32_t> Tokens;

  // The masks of every class of character: class 0 stops every span.
  std::vector<TPieceMasks> Classes;
  // The class of each byte below 0x80.
  std::uint16_t AsciiClass[128] = {};
  // The class of each reading set (ReadingSets.h).
  std::vector<std::uint16_t> ClassOfSet;
  // Characters of the query beyond the BMP, which the decode gives no key
  // of their own: their code points and classes.
  std::vector<std::pair<char32_t, std::uint16_t>> BeyondBmp;
  // The other characters of the query, by their keys in UTF-8 (code
  // points) and in GBK (pair keys), and their classes: their readings'
  // masks and their own.
  std::vector<std::pair<unsigned, std::uint16_t>> CharacterKeys[2];

  // The class of every key of the decode of Encoding: pair keys of GBK, or
  // code points of UTF-8 with BeyondBmp (0x10000) last. Made on first use.
  const std::uint16_t* ClassOfKey(TTextEncoding Encoding) const;

 private:
  mutable std::once_flag Made[2];
  mutable std::unique_ptr<std::uint16_t[]> KeyClasses[2];
};

// Compiles a UTF-8 query into Plan (Plan->Status says whether it can be
// searched with).
void CompileQuery(std::string_view Query, bool Classical, TQueryPlan* Plan);

// Reads a query into its tokens, as CompileQuery does: Ok, Empty,
// InvalidUtf8 or NotPinyin (an ASCII byte that is no letter, blank or
// apostrophe), TooLong.
TQueryStatus QueryTokens(std::string_view Query, std::vector<char32_t>* Tokens);

// The spellings that a query's letters may give a syllable (1 to
// SyllableCount - 1): the tables' spelling (lue, lv, ju), u-umlaut written v
// (lve), and v for the u that stands for u-umlaut after j, q, x and y (jv,
// xve); each once. Made on first use.
const std::vector<std::string>& SpellingsOf(int Syllable);

}  // namespace IMCode::Detail
