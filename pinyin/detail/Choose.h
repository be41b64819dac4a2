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
#include "pinyin/detail/Inline.h"
#include "pinyin/detail/PhraseTables.h"

namespace IMCode::Detail {

// Where the text stands inside a word: the readings of the word's characters
// still to come.
struct TWordCursor {
  const std::uint16_t* Pending = nullptr;
  int PendingCount = 0;
};

// What every choice is given besides the place in the text: the part of a
// word's readings that the style writes (without tones, the readings of
// words are those of the cells without tones), the decoder's cells, for a
// look at the next character, and whether 一 and 不 take their tones before
// another syllable.
struct TChoiceSettings {
  TReading WordMask;
  const TCell* Cells;
  bool ToneSandhi;
  bool MarkWords;  // set ContinuesWord on the later characters of a word
};

// The tone sandhi of 一 and 不: Reading, the reading chosen for the
// character of Key, as it is spoken before a syllable of NextTone (0 for
// none): 一 yī before the fourth tone yí, before the others yì; 不 bù before
// the fourth tone bú.
template <class TDecode>
TReading WithToneSandhi(TReading Reading, unsigned Key, unsigned NextTone);

// Whether Key is 一 or 不, whose tones the sandhi changes.
template <class TDecode>
constexpr bool ChangesTone(unsigned Key) {
  if constexpr (TDecode::Utf8)
    return Key == 0x4E00 || Key == 0x4E0D;
  else
    return Key == GbkPairKey(0xD2, 0xBB) || Key == GbkPairKey(0xB2, 0xBB);
}

// The tone of the character after Next for the sandhi: that of its cell, 0
// where no syllable stands; -1 where the input ends and more may come.
template <class TDecode>
int ToneAfter(const unsigned char* Next, const unsigned char* End, bool AtEnd,
              const TCell* Cells) {
  unsigned Key = 0;
  int Length = 0;
  const int Found = TDecode::PeekKey(Next, End, AtEnd, &Key, &Length);
  if (Found <= 0) return Found;
  const unsigned Piece = PieceOf(Cells[Key]);
  return Piece != NoReadingPiece && Piece < SyllableCount
             ? static_cast<int>(ToneOf(Cells[Key]))
             : 0;
}

template <class TDecode>
TReading WithToneSandhi(TReading Reading, unsigned Key, unsigned NextTone) {
  if (!ChangesTone<TDecode>(Key) || NextTone == 0 || NextTone == NeutralTone)
    return Reading;
  const unsigned Tone = ToneOf(Reading);
  const TReading Syllable =
      static_cast<TReading>(Reading & ~(ReadingMask & ~PieceMask));
  const auto Toned = [Syllable](unsigned NewTone) {
    return static_cast<TReading>(Syllable | NewTone << ToneShift);
  };
  const bool Yi = TDecode::Utf8 ? Key == 0x4E00 : Key == GbkPairKey(0xD2, 0xBB);
  if (Yi && Tone == 1) return Toned(NextTone == 4 ? 2 : 4);
  if (!Yi && Tone == 4 && NextTone == 4) return Toned(2);
  return Reading;
}

template <class TDecode>
class TTableChoice {
 public:
  static constexpr bool MayWait = false;

  TTableChoice(const TWordCursor&, const TChoiceSettings& Settings)
      : Settings(Settings) {}
  TWordCursor Cursor() const { return {}; }

  // The cell comes without the NotCp936 mark: it is its own reading.
  MIVORA_HOT_STEP bool Choose(TCell Cell, unsigned Key,
                              const unsigned char* Next,
                              const unsigned char* End, bool AtEnd,
                              TReading* Reading) const {
    if (Settings.ToneSandhi && ChangesTone<TDecode>(Key)) {
      const int NextTone = ToneAfter<TDecode>(Next, End, AtEnd, Settings.Cells);
      if (NextTone < 0) return false;
      *Reading =
          WithToneSandhi<TDecode>(Cell, Key, static_cast<unsigned>(NextTone));
      return true;
    }
    *Reading = Cell;
    return true;
  }

 private:
  const TChoiceSettings Settings;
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
MIVORA_HOT_STEP TWordMatch LongestWord(unsigned FirstLetter,
                                       TNextLetter&& NextLetter) {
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

  TPhraseChoice(const TWordCursor& Word, const TChoiceSettings& Settings)
      : Pending(Word.Pending),
        PendingCount(Word.PendingCount),
        WordMask(Settings.WordMask),
        WordFlag(Settings.MarkWords ? ContinuesWord : 0),
        ToneSandhi(Settings.ToneSandhi),
        Cells(Settings.Cells) {}
  TWordCursor Cursor() const { return {Pending, PendingCount}; }

  // The reading of the character of Cell and Key whose bytes end at Next,
  // End being the end of the input at hand.
  MIVORA_HOT_STEP bool Choose(TCell Cell, unsigned Key,
                              const unsigned char* Next,
                              const unsigned char* End, bool AtEnd,
                              TReading* Reading) {
    if (ToneSandhi) [[unlikely]]
      return ChooseWithSandhi(Cell, Key, Next, End, AtEnd, Reading);
    if (PendingCount > 0) {
      // A later character of the word that an earlier one began.
      --PendingCount;
      *Reading = static_cast<TReading>((*Pending++ & WordMask) | WordFlag);
      return true;
    }
    const unsigned Letter = LetterOf(Key);
    if (Letter == 0) {
      *Reading = Cell;
      return true;
    }
    const TWordMatch Match = WordAt(Letter, Next, End, AtEnd);
    if (Match.Wait) return false;
    if (Match.Chars == 0) {
      *Reading = Cell;
      return true;
    }
    const std::uint16_t* Readings = PhraseReadingAt[Match.Node].Syllables;
    Pending = Readings + 1;
    PendingCount = Match.Chars - 1;
    *Reading = Readings[0] & WordMask;
    return true;
  }

 private:
  MIVORA_HOT_STEP unsigned LetterOf(unsigned Key) const {
    if constexpr (TDecode::Utf8)
      return Key < 0x10000 ? Letters[Key] : 0;
    else
      return Letters[Key];
  }

  // The longest word that starts with the character of Letter, whose bytes
  // end at Next.
  MIVORA_HOT_STEP TWordMatch WordAt(unsigned Letter, const unsigned char* Next,
                                    const unsigned char* End,
                                    bool AtEnd) const {
    return LongestWord(Letter, [&](unsigned* NextLetter) {
      unsigned NextKey = 0;
      int Length = 0;
      const int Found = TDecode::PeekKey(Next, End, AtEnd, &NextKey, &Length);
      if (Found <= 0) return Found;
      Next += Length;
      *NextLetter = LetterOf(NextKey);
      return *NextLetter != 0 ? 1 : 0;
    });
  }

  // Choose, with the tone sandhi of 一 and 不, which needs the tone of the
  // syllable after the character: in its word, or of the next character.
  MIVORA_COLD_STEP bool ChooseWithSandhi(TCell Cell, unsigned Key,
                                         const unsigned char* Next,
                                         const unsigned char* End, bool AtEnd,
                                         TReading* Reading) {
    if (PendingCount > 0) {
      TReading Chosen = static_cast<TReading>((*Pending & WordMask) | WordFlag);
      if (ChangesTone<TDecode>(Key)) {
        const int NextTone = PendingCount > 1
                                 ? static_cast<int>(ToneOf(Pending[1]))
                                 : ToneAfter<TDecode>(Next, End, AtEnd, Cells);
        if (NextTone < 0) return false;
        Chosen = WithToneSandhi<TDecode>(Chosen, Key,
                                         static_cast<unsigned>(NextTone));
      }
      --PendingCount;
      ++Pending;
      *Reading = Chosen;
      return true;
    }
    const unsigned Letter = LetterOf(Key);
    const TWordMatch Match =
        Letter == 0 ? TWordMatch{} : WordAt(Letter, Next, End, AtEnd);
    if (Match.Wait) return false;
    const std::uint16_t* Readings =
        Match.Chars > 0 ? PhraseReadingAt[Match.Node].Syllables : nullptr;
    TReading Chosen = Readings ? Readings[0] & WordMask : Cell;
    if (ChangesTone<TDecode>(Key)) {
      const int NextTone = Match.Chars > 1
                               ? static_cast<int>(ToneOf(Readings[1]))
                               : ToneAfter<TDecode>(Next, End, AtEnd, Cells);
      if (NextTone < 0) return false;
      Chosen =
          WithToneSandhi<TDecode>(Chosen, Key, static_cast<unsigned>(NextTone));
    }
    if (Readings) {
      Pending = Readings + 1;
      PendingCount = Match.Chars - 1;
    }
    *Reading = Chosen;
    return true;
  }

  const std::uint16_t* Pending;
  int PendingCount;
  const TReading WordMask;
  const TReading WordFlag;  // ContinuesWord where the render asks for it
  const bool ToneSandhi;
  const TCell* const Cells;
  const std::uint16_t* const Letters =
      TDecode::Utf8 ? CodePointPhraseLetters() : GbkPairPhraseLetters();
};

}  // namespace IMCode::Detail
