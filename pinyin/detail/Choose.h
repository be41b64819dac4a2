// Stage 2 of the engine: a character's cell to its reading. The table's
// choice takes the cell's own reading. The phrase choice lets the words of
// the phrase table choose: a character that starts a word takes its reading
// from the word, and so do the other characters of the word; the longest word
// that starts at a character wins, and the scan goes on after it. A character
// inside no word takes its cell's reading. The words' choice does the same
// with the user's words beside the phrase table's, and reads the start of
// each text as a person's name where the options ask for names.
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
#include "pinyin/detail/SurnameTables.h"
#include "pinyin/detail/UserWords.h"

namespace IMCode::Detail {

// Where the text stands inside a word: the readings of the word's characters
// still to come; and whether the name of the text (where texts are names)
// is still to start.
struct TWordCursor {
  const std::uint16_t* Pending = nullptr;
  int PendingCount = 0;
  bool NameStart = false;
};

// What every choice is given besides the place in the text: the part of a
// word's readings that the style writes (without tones, the readings of
// words are those of the cells without tones), the decoder's cells, for a
// look at the next character, and whether 一 and 不 take their tones before
// another syllable. The words' choice is given besides the user's words
// (NoUserWords() for none) and whether each text is a name, which the other
// choices ignore.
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

  TTableChoice(const TWordCursor&, const TChoiceSettings& Settings,
               const TUserWords*, bool)
      : Settings(Settings) {}
  TWordCursor Cursor() const { return {}; }
  void StartText() {}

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

  TPhraseChoice(const TWordCursor& Word, const TChoiceSettings& Settings,
                const TUserWords*, bool)
      : Pending(Word.Pending),
        PendingCount(Word.PendingCount),
        WordMask(Settings.WordMask),
        WordFlag(Settings.MarkWords ? ContinuesWord : 0),
        ToneSandhi(Settings.ToneSandhi),
        Cells(Settings.Cells) {}
  TWordCursor Cursor() const { return {Pending, PendingCount}; }
  void StartText() {}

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

// The phrase choice with the user's words and names. At a character that
// starts no word of either, the cell's reading; else the longest word that
// starts there, of the user's words and the phrase table, the user's at equal
// length, and of the user's a traditional entry before a simplified one at
// equal length. Where texts are names, the first character of each that has
// a syllable is looked up as a surname first: a compound surname of it and
// the next character, else a single one; the surname's readings win.
template <class TDecode>
class TWordsChoice {
 public:
  static constexpr bool MayWait = true;

  TWordsChoice(const TWordCursor& Word, const TChoiceSettings& Settings,
               const TUserWords* Words, bool Names)
      : Pending(Word.Pending),
        PendingCount(Word.PendingCount),
        NameStart(Word.NameStart),
        Names(Names),
        Settings(Settings),
        Words(*Words) {}
  TWordCursor Cursor() const { return {Pending, PendingCount, NameStart}; }
  void StartText() { NameStart = Names; }

  // Large, but inlined into the scan's loop as the other choices are: a
  // call for every character costs more than the walk itself.
  [[gnu::always_inline]] bool Choose(TCell Cell, unsigned Key,
                                     const unsigned char* Next,
                                     const unsigned char* End, bool AtEnd,
                                     TReading* Reading) {
    if (PendingCount > 0) {
      if (!Take(*Pending, PendingCount > 1 ? Pending + 1 : nullptr, Key, Next,
                End, AtEnd, Reading))
        return false;
      if (Settings.MarkWords) *Reading |= ContinuesWord;
      --PendingCount;
      ++Pending;
      return true;
    }
    if (NameStart && PieceOf(Cell) != NoReadingPiece &&
        PieceOf(Cell) < SyllableCount) {
      unsigned NextKey = 0;
      int Length = 0;
      const int Found = TDecode::PeekKey(Next, End, AtEnd, &NextKey, &Length);
      if (Found < 0) return false;
      NameStart = false;
      const TSurname* Surname = SurnameAt(
          static_cast<std::uint16_t>(TDecode::CodeOf(Key)),
          static_cast<std::uint16_t>(Found > 0 ? TDecode::CodeOf(NextKey) : 0));
      if (Surname != nullptr) {
        // No surname is 一 or 不: the tone sandhi has nothing to do here.
        *Reading = Surname->Readings[0] & Settings.WordMask;
        if (Surname->Second != 0) {
          Pending = Surname->Readings + 1;
          PendingCount = 1;
        }
        return true;
      }
    }

    // One walk over the phrase table's trie and the user's words laid over
    // it, which notes each place where a word of either ends.
    unsigned Letter = LetterOf(Key);
    std::uint32_t EndPlaces[UserWordMaxChars];
    int EndChars[UserWordMaxChars];
    int Ends = 0;
    std::uint32_t Place = 0;  // the root
    int Chars = 0, LookedAhead = 0;
    while (Letter != 0) {
      std::uint32_t Found = 0;
      if ((Place & UserOnly) == 0) {
        const std::uint32_t Base = Trie[Place].Base;
        if (Letter <= PhraseLimit && Base != 0 &&
            Trie[Base + Letter].Letter == Letter)
          Found = Base + Letter;
        else if (Trie[Place].WordEnds & TUserWords::GoesOn)
          Found = Words.Child(Words.NodeAt(Place), Letter);
      } else {
        Found = Words.Child(Words.NodeAt(Place), Letter);
      }
      if (Found == 0) break;
      Place = Found;
      ++Chars;
      bool GoesOn;
      if ((Place & UserOnly) == 0) {
        const TPhraseNode Node = Trie[Place];
        if (Node.WordEnds & (TUserWords::WordOfTable | TUserWords::Ends)) {
          EndPlaces[Ends] = Place;
          EndChars[Ends++] = Chars;
        }
        GoesOn = Node.Base != 0 || (Node.WordEnds & TUserWords::GoesOn);
      } else {
        const TUserNode& Node = Words.NodeAt(Place);
        if (Node.Word != 0 || Node.Traditional) {
          EndPlaces[Ends] = Place;
          EndChars[Ends++] = Chars;
        }
        GoesOn = Node.ChildCount != 0;
      }
      if (!GoesOn) break;
      unsigned NextKey = 0;
      int Length = 0;
      const int Peeked =
          TDecode::PeekKey(Next + LookedAhead, End, AtEnd, &NextKey, &Length);
      if (Peeked < 0) return false;  // what may be a longer word goes on later
      if (Peeked == 0) break;
      LookedAhead += Length;
      Letter = LetterOf(NextKey);
    }

    // The longest word that ends at a noted place and that the text meets
    // there: a traditional entry of the user's as written, else a simplified
    // one, else the phrase table's.
    const std::uint16_t* Readings = nullptr;
    int WordChars = 0;
    while (Ends > 0 && Readings == nullptr) {
      --Ends;
      const std::uint32_t At = EndPlaces[Ends];
      WordChars = EndChars[Ends];
      if (At & UserOnly) {
        const TUserNode& Node = Words.NodeAt(At);
        if (Node.Traditional)
          Readings = TraditionalAt(At, WordChars, Key, Next, End);
        if (Readings == nullptr && Node.Word != 0)
          Readings = UserReadings + (Node.Word - 1);
        continue;
      }
      // A slot of the phrase table's trie: the user's simplified entry has
      // taken the place of the table's word in SlotReadings.
      const std::uint16_t Marks = Trie[At].WordEnds;
      if (Marks & TUserWords::TraditionalEnds)
        Readings = TraditionalAt(At, WordChars, Key, Next, End);
      if (Readings == nullptr &&
          (Marks & (TUserWords::WordOfTable | TUserWords::Ends)))
        Readings = SlotReadings[At].Syllables;
    }
    if (Readings == nullptr)
      return Take(Cell, nullptr, Key, Next, End, AtEnd, Reading);
    if (!Take(Readings[0], WordChars > 1 ? Readings + 1 : nullptr, Key, Next,
              End, AtEnd, Reading))
      return false;
    Pending = Readings + 1;
    PendingCount = WordChars - 1;
    return true;
  }

 private:
  // Chosen, the reading of the character of Key, as written: with the tone
  // sandhi where it applies, before the reading at After in the same word or
  // (for none) the next character's own. False where that character has not
  // come yet.
  bool Take(TReading Chosen, const std::uint16_t* After, unsigned Key,
            const unsigned char* Next, const unsigned char* End, bool AtEnd,
            TReading* Reading) const {
    Chosen &= Settings.WordMask;
    if (Settings.ToneSandhi && ChangesTone<TDecode>(Key)) {
      const int NextTone =
          After != nullptr
              ? static_cast<int>(ToneOf(*After))
              : ToneAfter<TDecode>(Next, End, AtEnd, Settings.Cells);
      if (NextTone < 0) return false;
      Chosen =
          WithToneSandhi<TDecode>(Chosen, Key, static_cast<unsigned>(NextTone));
    }
    *Reading = Chosen;
    return true;
  }

  // The traditional entry at At of Chars characters that the text from the
  // character of Key on (the rest of it from Next) meets as written.
  const TReading* TraditionalAt(std::uint32_t At, int Chars, unsigned Key,
                                const unsigned char* Next,
                                const unsigned char* End) const {
    unsigned Codes[UserWordMaxChars];
    Codes[0] = TDecode::CodeOf(Key);
    for (int Char = 1, LookedAhead = 0; Char < Chars; ++Char) {
      unsigned NextKey = 0;
      int Length = 0;
      TDecode::PeekKey(Next + LookedAhead, End, true, &NextKey, &Length);
      LookedAhead += Length;
      Codes[Char] = TDecode::CodeOf(NextKey);
    }
    return Words.TraditionalAt(At, Chars,
                               [&](int Char) { return Codes[Char]; });
  }

  unsigned LetterOf(unsigned Key) const {
    if constexpr (TDecode::Utf8)
      return Key < 0x10000 ? Letters[Key] : 0;
    else
      return Letters[Key];
  }

  const std::uint16_t* Pending;
  int PendingCount;
  bool NameStart;
  const bool Names;
  const TChoiceSettings Settings;
  const TUserWords& Words;
  const std::uint16_t* const Letters = Words.Letters(TDecode::Utf8);
  const TPhraseNode* const Trie = Words.Trie();
  const TPhraseReading* const SlotReadings = Words.ReadingsAt();
  const TReading* const UserReadings = Words.Entries().Readings.data();
  const unsigned PhraseLimit = TUserWords::PhraseLetterLimit();
};

}  // namespace IMCode::Detail
