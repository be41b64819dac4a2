/*
 * Turns a query into letters and a text into characters, each with its code point and the toneless
 * spellings that its readings allow, then finds the spans the query reads in that text.
 * FindMatches tries starts from left to right. At each start it cuts the rest of the query into
 * pieces, one piece per character, by a memoised recursion, and keeps the furthest end it can
 * reach. After a match the search resumes at that end, so spans never overlap. TextCharacters is
 * also callable alone, and CodePointOfCode's map is built once and shared by every call.
 */
#include "tests/reference/ReferenceMatcher.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "pinyin/IMCodeTables.h"
#include "pinyin/detail/CodePointTable.h"
#include "pinyin/detail/ReadingLists.h"
#include "pinyin/detail/SpellingTables.h"

namespace Reference {
namespace {

// The length of the well-formed UTF-8 sequence at Text[At] (1 to 4) and
// its code point, or 0: Unicode's table of well-formed byte sequences.
int Utf8Sequence(std::string_view Text, std::size_t At, char32_t* CodePoint) {
  // Past the end this gives 0x100, which fails every range check below, so a cut-off sequence
  // yields 0 instead of being read beyond Text.
  const auto Byte = [&](std::size_t I) -> unsigned {
    return At + I < Text.size() ? static_cast<unsigned char>(Text[At + I])
                                : 0x100;
  };
  const unsigned First = Byte(0);
  if (First < 0x80) {
    *CodePoint = First;
    return 1;
  }
  int Length = 0;
  unsigned Low = 0x80, High = 0xBF;
  if (First >= 0xC2 && First <= 0xDF) {
    Length = 2;
  } else if (First >= 0xE0 && First <= 0xEF) {
    Length = 3;
    // These narrower ranges for the second byte reject overlong forms (E0, F0), UTF-16 surrogates
    // (ED) and code points above U+10FFFF (F4).
    if (First == 0xE0) Low = 0xA0;
    if (First == 0xED) High = 0x9F;
  } else if (First >= 0xF0 && First <= 0xF4) {
    Length = 4;
    if (First == 0xF0) Low = 0x90;
    if (First == 0xF4) High = 0x8F;
  } else {
    return 0;
  }
  if (Byte(1) < Low || Byte(1) > High) return 0;
  for (int I = 2; I < Length; ++I)
    if (Byte(I) < 0x80 || Byte(I) > 0xBF) return 0;
  // Masks the lead byte's payload bits by length, then shifts in six bits per continuation byte;
  // e.g. E4 B8 80: 0x4, then 0x138, then 0x4E00.
  char32_t Value = First & (Length == 2 ? 0x1F : Length == 3 ? 0x0F : 0x07);
  for (int I = 1; I < Length; ++I) Value = Value << 6 | (Byte(I) & 0x3F);
  *CodePoint = Value;
  return Length;
}

// The code point of each double-byte code of CP936.
const std::map<unsigned, char32_t>& CodePointOfCode() {
  // The inverse of CodePointGBK, filled on first call. Only codes from 0x8140 up, the double-byte
  // ones, are kept, and a code that two code points share keeps the higher one.
  static const auto Table = [] {
    std::map<unsigned, char32_t> Codes;
    for (char32_t CodePoint = 0x80; CodePoint < 0x10000; ++CodePoint) {
      const unsigned Code = IMCode::Detail::CodePointGBK[CodePoint];
      if (Code >= 0x8140) Codes[Code] = CodePoint;
    }
    return Codes;
  }();
  return Table;
}

// The spellings that a query may give the readings of the GBK code Code.
std::vector<std::string> SpellingsOfCode(unsigned Code, bool Classical) {
  const unsigned Lead = Code >> 8, Trail = Code & 0xFF;
  if (Lead < 0x81 || Lead > 0xFE || Trail < 0x40 || Trail > 0xFE) return {};
  const int Index = IMCode::GBKIndexOf(static_cast<unsigned char>(Lead),
                                       static_cast<unsigned char>(Trail));
  std::vector<unsigned> Syllables;
  // The table's syllable comes first, then the listed modern readings, then the classical ones
  // only when Classical is set. The mask keeps the low ten bits as the syllable number.
  if (IMCode::GBKPinyinIndex[Index] != 0)
    Syllables.push_back(IMCode::GBKPinyinIndex[Index]);
  const auto& List = IMCode::Detail::ReadingListOf[Index];
  for (int I = 0; I < List.Modern + (Classical ? List.Classical : 0); ++I)
    Syllables.push_back(IMCode::Detail::ListedReadings[List.First + I] & 0x3FF);
  // A set, so a spelling given by several readings appears once and the result comes out sorted.
  std::set<std::string> Spellings;
  for (const unsigned Syllable : Syllables) {
    const auto& Spelling = IMCode::Detail::Spellings[Syllable];
    const std::string Plain = Spelling.Plain;
    if (Plain.empty()) continue;
    Spellings.insert(Plain);
    Spellings.insert(Spelling.Ascii);
    // j, q, x and y followed by u also take the v spelling, so "ju" gives "jv" as well.
    if (Plain.size() > 1 &&
        std::string("jqxy").find(Plain[0]) != std::string::npos &&
        Plain[1] == 'u')
      Spellings.insert(Plain.substr(0, 1) + "v" + Plain.substr(2));
  }
  return {Spellings.begin(), Spellings.end()};
}

// Whether the piece Letters[From, To) matches Character; Last: the piece
// ends the query.
bool PieceMatches(const TTextCharacter& Character,
                  const std::u32string& Letters, std::size_t From,
                  std::size_t To, bool Last) {
  const std::u32string Piece = Letters.substr(From, To - From);
  // A byte that is no character matches no piece.
  if (Character.CodePoint == 0) return false;
  // A one-letter piece of 0x80 or above is a character typed in the query, so it matches only that
  // same code point.
  if (Piece.size() == 1 && Piece[0] >= 0x80)
    return Piece[0] == Character.CodePoint;
  // An ASCII character matches only a one-letter piece equal to it in lower case; digits and
  // punctuation match nothing.
  if (Character.CodePoint < 0x80) {
    char32_t Lower = Character.CodePoint;
    if (Lower >= 'A' && Lower <= 'Z') Lower += 32;
    return Piece.size() == 1 && Piece[0] == Lower && Lower >= 'a' &&
           Lower <= 'z';
  }
  // A piece matches a whole spelling or its first letter. Only the query's last piece may be any
  // prefix, so "zho" matches "zhong" only at the end.
  for (const std::string& Spelling : Character.Spellings) {
    const std::u32string Wide(Spelling.begin(), Spelling.end());
    if (Piece == Wide || Piece == Wide.substr(0, 1)) return true;
    if (Last && Wide.compare(0, Piece.size(), Piece) == 0) return true;
  }
  return false;
}

}  // namespace

bool QueryLetters(std::string_view Query, std::u32string* Letters) {
  Letters->clear();
  for (std::size_t At = 0; At < Query.size();) {
    char32_t CodePoint = 0;
    const int Length = Utf8Sequence(Query, At, &CodePoint);
    if (Length == 0) return false;
    At += Length;
    // Blanks, apostrophes (ASCII and U+2019) and the ideographic space only separate syllables and
    // are dropped.
    if (CodePoint == ' ' || CodePoint == '\t' || CodePoint == '\'' ||
        CodePoint == 0x2019 || CodePoint == 0x3000)
      continue;
    if (CodePoint >= 'A' && CodePoint <= 'Z') CodePoint += 32;
    // ü and Ü, like "u:" below, become 'v' to agree with the v spellings of SpellingsOfCode.
    if (CodePoint == 0xFC || CodePoint == 0xDC) CodePoint = 'v';
    if (CodePoint == 'u' && At < Query.size() && Query[At] == ':') {
      ++At;
      CodePoint = 'v';
    }
    if (CodePoint < 0x80 && (CodePoint < 'a' || CodePoint > 'z')) return false;
    Letters->push_back(CodePoint);
  }
  return true;
}

std::vector<TTextCharacter> TextCharacters(std::string_view Text,
                                           IMCode::TTextEncoding Encoding,
                                           bool Classical) {
  std::vector<TTextCharacter> Characters;
  for (std::size_t At = 0; At < Text.size();) {
    // By default a character is one byte with code point 0, so a byte that decodes to nothing is
    // stepped over as a non-character.
    TTextCharacter Character{At, At + 1, 0, {}};
    const unsigned First = static_cast<unsigned char>(Text[At]);
    if (Encoding == IMCode::TTextEncoding::Utf8) {
      const int Length = Utf8Sequence(Text, At, &Character.CodePoint);
      // A double-byte code missing from the map still takes both bytes, but keeps code point 0 and
      // no spellings.
      if (Length > 1) {
        Character.End = At + Length;
        if (Character.CodePoint < 0x10000)
          Character.Spellings = SpellingsOfCode(
              IMCode::Detail::CodePointGBK[Character.CodePoint], Classical);
      }
    } else if (First < 0x80) {
      Character.CodePoint = First;
    } else if (First >= 0x81 && At + 1 < Text.size() &&
               static_cast<unsigned char>(Text[At + 1]) >= 0x40) {
      const unsigned Code =
          First << 8 | static_cast<unsigned char>(Text[At + 1]);
      Character.End = At + 2;
      const auto Found = CodePointOfCode().find(Code);
      if (Found != CodePointOfCode().end()) {
        Character.CodePoint = Found->second;
        Character.Spellings = SpellingsOfCode(Code, Classical);
      }
    } else if (First == 0x80) {
      Character.CodePoint = 0x20AC;  // a character of CP936, in one byte
    }
    At = Character.End;
    Characters.push_back(std::move(Character));
  }
  return Characters;
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> FindMatches(
    std::string_view Text, IMCode::TTextEncoding Encoding,
    const std::u32string& Letters, bool Classical) {
  const std::vector<TTextCharacter> Characters =
      TextCharacters(Text, Encoding, Classical);
  const std::size_t Count = Characters.size(), Size = Letters.size();
  std::vector<std::pair<std::uint64_t, std::uint64_t>> Spans;
  if (Size == 0) return Spans;
  // The ends (character indices) of the spans that read the letters from
  // Place on, starting at character At; remembered, since cuts meet again.
  std::map<std::pair<std::size_t, std::size_t>, std::set<std::size_t>> Known;
  // Ends(At, Place) is the set of character indices just past a match of Letters[Place, Size) that
  // starts at character At. Each piece Letters[Place, To) must match character At.
  std::function<std::set<std::size_t>(std::size_t, std::size_t)> Ends =
      [&](std::size_t At, std::size_t Place) {
        const auto Key = std::make_pair(At, Place);
        if (const auto Found = Known.find(Key); Found != Known.end())
          return Found->second;
        std::set<std::size_t> Found;
        // The test At < Count stops a query that runs past the text's last character.
        for (std::size_t To = Place + 1; To <= Size && At < Count; ++To) {
          if (!PieceMatches(Characters[At], Letters, Place, To, To == Size))
            continue;
          if (To == Size) {
            Found.insert(At + 1);
          } else {
            const auto Further = Ends(At + 1, To);
            Found.insert(Further.begin(), Further.end());
          }
        }
        Known[Key] = Found;
        return Found;
      };
  std::size_t From = 0;
  while (From < Count) {
    bool Matched = false;
    for (std::size_t Start = From; Start < Count; ++Start) {
      const auto Found = Ends(Start, 0);
      if (Found.empty()) continue;
      // The largest end is the longest match from this start.
      const std::size_t End = *Found.rbegin();
      Spans.emplace_back(Characters[Start].Begin, Characters[End - 1].End);
      From = End;
      Matched = true;
      break;
    }
    // Every start from From to the end has already been tried, so nothing further can match.
    if (!Matched) break;
  }
  return Spans;
}

}  // namespace Reference
