// The choice of phrase mode: a character that starts a word of the phrase
// table takes its reading from the word, and so do the other characters of
// the word; the longest word that starts at a character wins, and the scan
// goes on after it. A character inside no word takes its table reading.
// Internal to the core.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pinyin/PinyinStream.h"
#include "pinyin/detail/CharacterText.h"
#include "pinyin/detail/PhraseTables.h"

namespace IMCode::Detail {

// The letter of a double-byte character in the phrase table; 0 for one
// that no word holds. Lead or trail 0xFF lies outside the table.
inline unsigned PhraseLetterAt(unsigned Lead, unsigned Trail) {
  if (Lead == 0xFF || Trail == 0xFF) [[unlikely]]
    return 0;
  return PhraseLetterOf[GBKIndexOf(Lead, Trail)];
}

// The longest word of the phrase table that starts with the character of
// letter FirstLetter. NextLetter(&Letter) reads the letter of the character
// after the last one read and returns 1; it returns 0 where no character of
// a word follows (a byte that is no double-byte character, a character no
// word holds), and -1 where the input ends and more of it is to come.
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

// The letter of the GBK character whose bytes start at Char, Left bytes
// before the end of the input, returned as NextLetter of LongestWord returns
// it: a lead byte at the end waits for its trail byte unless AtEnd.
inline int GbkLetterAt(const unsigned char* Char, std::size_t Left, bool AtEnd,
                       unsigned* Letter) {
  if (Left < 2) return !AtEnd && (Left == 0 || Char[0] >= 0x81) ? -1 : 0;
  if (Char[0] < 0x81 || Char[1] < 0x40) return 0;
  *Letter = PhraseLetterAt(Char[0], Char[1]);
  return *Letter != 0 ? 1 : 0;
}

class TPhraseChoice {
 public:
  static constexpr bool MayWait = true;

  // The choice goes on from where Cursor stands and moves it on.
  explicit TPhraseChoice(TPhraseCursor& Cursor) : Cursor(Cursor) {}

  // The piece of the double-byte character at Char, Left bytes before the
  // end of the input; nullptr while the input ends inside what may still
  // be a longer word and more of it is to come.
  const TPiece* operator()(const unsigned char* Char, std::size_t Left,
                           bool AtEnd, const TModeTexts& Texts) {
    if (Cursor.PendingCount > 0) {
      --Cursor.PendingCount;
      return &Texts.Syllables[*Cursor.Pending++ & SyllableMask];
    }
    const unsigned Letter = PhraseLetterAt(Char[0], Char[1]);
    if (Letter == 0) return &PieceOf(Char[0], Char[1], Texts);

    std::size_t At = 2;
    const TWordMatch Match = LongestWord(Letter, [&](unsigned* Next) {
      const int Found = GbkLetterAt(Char + At, Left - At, AtEnd, Next);
      At += 2;
      return Found;
    });
    if (Match.Wait) return nullptr;
    if (Match.Chars == 0) return &PieceOf(Char[0], Char[1], Texts);
    const std::uint16_t* Syllables = PhraseReadingAt[Match.Node].Syllables;
    Cursor.Pending = Syllables + 1;
    Cursor.PendingCount = Match.Chars - 1;
    return &Texts.Syllables[Syllables[0] & SyllableMask];
  }

 private:
  TPhraseCursor& Cursor;
};

}  // namespace IMCode::Detail
