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
      return &Texts.Syllables[*Cursor.Pending++];
    }
    const unsigned Letter = PhraseLetterAt(Char[0], Char[1]);
    if (Letter == 0) return &PieceOf(Char[0], Char[1], Texts);

    // Walk the trie along the characters from Char, remembering the last
    // node where a word ends.
    std::uint32_t Node = 0;
    std::uint32_t WordNode = 0;
    int Chars = 0;
    unsigned NextLetter = Letter;
    std::size_t At = 0;
    for (int Depth = 1;; ++Depth) {
      const std::uint32_t Slot = PhraseTrie[Node].Base + NextLetter;
      if (PhraseTrie[Slot].Letter != NextLetter) break;
      Node = Slot;
      At += 2;
      if (PhraseTrie[Node].WordEnds) {
        WordNode = Node;
        Chars = Depth;
      }
      if (PhraseTrie[Node].Base == 0) break;  // no longer word
      // The next character, if the input holds it whole.
      if (At + 1 >= Left) {
        if (!AtEnd && (At >= Left || Char[At] >= 0x81)) return nullptr;
        break;
      }
      if (Char[At] < 0x81 || Char[At + 1] < 0x40) break;
      NextLetter = PhraseLetterAt(Char[At], Char[At + 1]);
      if (NextLetter == 0) break;
    }
    if (Chars == 0) return &PieceOf(Char[0], Char[1], Texts);
    const std::uint16_t* Syllables = PhraseReadingAt[WordNode].Syllables;
    Cursor.Pending = Syllables + 1;
    Cursor.PendingCount = Chars - 1;
    return &Texts.Syllables[Syllables[0]];
  }

 private:
  TPhraseCursor& Cursor;
};

}  // namespace IMCode::Detail
