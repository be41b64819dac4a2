// Stage 2 of the engine: a character's cell to its reading. The table's
// choice takes the cell's own reading. The phrase choice lets the words of
// the phrase table choose: a character that starts a word takes its reading
// from the word, and so do the other characters of the word; the longest word
// that starts at a character wins, and the scan goes on after it. A character
// inside no word takes its cell's reading.
//
// A choice is a small value that the scan's loop keeps in locals; what must
// outlive one call of the loop (the rest of a word) it gives back as a
// TWordCursor. Choose returns false only where it must see input that has not
// come yet (a word may go on in the next block). Internal to the core.
#pragma once

#include <cstdint>

#include "pinyin/detail/Cells.h"
#include "pinyin/detail/PhraseTables.h"

namespace IMCode::Detail {

// Where the text stands inside a word: the readings of the word's characters
// still to come.
struct TWordCursor {
  const std::uint16_t* Pending = nullptr;
  int PendingCount = 0;
};

struct TTableChoice {
  static constexpr bool MayWait = false;

  TTableChoice(const TWordCursor&, TReading) {}
  TWordCursor Cursor() const { return {}; }

  bool Choose(TCell Cell, unsigned /*Key*/, const unsigned char* /*Next*/,
              const unsigned char* /*End*/, bool /*AtEnd*/,
              TReading* Reading) const {
    *Reading = Cell;
    return true;
  }
};

// The phrase-table letter of each code point and of each pair of GBK bytes
// by its pair key (the letters of PhraseTables.h); 0 where no word holds
// the character.
const std::uint16_t* CodePointPhraseLetters();
const std::uint16_t* GbkPairPhraseLetters();

// The longest word of the phrase table that starts with the character of
// letter FirstLetter. NextLetter(&Letter) reads the letter of the character
// after the last one read and returns 1; it returns 0 where no character of
// a word follows, and -1 where the input ends and more of it is to come.
struct TWordMatch {
  int Chars = 0;           // characters of the longest word; 0 for none
  std::uint32_t Node = 0;  // its last node, which PhraseReadingAt reads
  bool Wait = false;       // the input ended inside what may be a longer word
};

template <class TNextLetter>
inline TWordMatch LongestWord(unsigned FirstLetter, TNextLetter&& NextLetter) {
  TWordMatch Match;
  std::uint32_t Node = 0;
  unsigned Letter = FirstLetter;
  for (int Depth = 1;; ++Depth) {
    const std::uint32_t Slot = PhraseTrie[Node].Base + Letter;
    if (PhraseTrie[Slot].Letter != Letter) break;
    Node = Slot;
    if (PhraseTrie[Node].WordEnds) {
      Match.Chars = Depth;
      Match.Node = Node;
    }
    if (PhraseTrie[Node].Base == 0) break;  // no longer word
    const int Next = NextLetter(&Letter);
    if (Next < 0) {
      Match.Wait = true;
      break;
    }
    if (Next == 0) break;
  }
  return Match;
}

template <class TDecode>
class TPhraseChoice {
 public:
  static constexpr bool MayWait = true;

  // Mask keeps of a word's readings what the style writes: without tones,
  // the readings of words are those of the cells without tones.
  TPhraseChoice(const TWordCursor& Word, TReading Mask)
      : Pending(Word.Pending), PendingCount(Word.PendingCount), Mask(Mask) {}
  TWordCursor Cursor() const { return {Pending, PendingCount}; }

  // The reading of the character of Cell and Key whose bytes end at Next,
  // End being the end of the input at hand.
  bool Choose(TCell Cell, unsigned Key, const unsigned char* Next,
              const unsigned char* End, bool AtEnd, TReading* Reading) {
    if (PendingCount > 0) {
      // A later character of the word that an earlier one began.
      --PendingCount;
      *Reading = *Pending++ & Mask;
      return true;
    }
    const unsigned Letter = LetterOf(Key);
    if (Letter == 0) {
      *Reading = Cell;
      return true;
    }
    const TWordMatch Match = LongestWord(Letter, [&](unsigned* NextLetter) {
      unsigned NextKey = 0;
      int Length = 0;
      const int Found = TDecode::PeekKey(Next, End, AtEnd, &NextKey, &Length);
      if (Found <= 0) return Found;
      Next += Length;
      *NextLetter = LetterOf(NextKey);
      return *NextLetter != 0 ? 1 : 0;
    });
    if (Match.Wait) return false;
    if (Match.Chars == 0) {
      *Reading = Cell;
      return true;
    }
    const std::uint16_t* Readings = PhraseReadingAt[Match.Node].Syllables;
    Pending = Readings + 1;
    PendingCount = Match.Chars - 1;
    *Reading = Readings[0] & Mask;
    return true;
  }

 private:
  unsigned LetterOf(unsigned Key) const {
    if constexpr (TDecode::Utf8)
      return Key < 0x10000 ? Letters[Key] : 0;
    else
      return Letters[Key];
  }

  const std::uint16_t* Pending;
  int PendingCount;
  const TReading Mask;
  const std::uint16_t* const Letters =
      TDecode::Utf8 ? CodePointPhraseLetters() : GbkPairPhraseLetters();
};

}  // namespace IMCode::Detail
