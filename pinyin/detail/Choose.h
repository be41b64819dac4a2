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
// another syllable; for the words' choice, the user's words (NoUserWords()
// for none) and whether each text is a name.
struct TChoiceSettings {
  TReading WordMask;
  const TCell* Cells;
  bool ToneSandhi;
  const TUserWords* Words;
  bool Names;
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
  const TReading Syllable = static_cast<TReading>(PieceOf(Reading));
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
  void StartText() {}

  // The cell comes without the NotCp936 mark: it is its own reading.
  bool Choose(TCell Cell, unsigned Key, const unsigned char* Next,
              const unsigned char* End, bool AtEnd, TReading* Reading) const {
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

  TPhraseChoice(const TWordCursor& Word, const TChoiceSettings& Settings)
      : Pending(Word.Pending),
        PendingCount(Word.PendingCount),
        Settings(Settings) {}
  TWordCursor Cursor() const { return {Pending, PendingCount}; }
  void StartText() {}

  // The reading of the character of Cell and Key whose bytes end at Next,
  // End being the end of the input at hand.
  bool Choose(TCell Cell, unsigned Key, const unsigned char* Next,
              const unsigned char* End, bool AtEnd, TReading* Reading) {
    if (PendingCount > 0) {
      // A later character of the word that an earlier one began.
      TReading Chosen = *Pending & Settings.WordMask;
      if (Settings.ToneSandhi && ChangesTone<TDecode>(Key)) {
        const int NextTone =
            PendingCount > 1
                ? static_cast<int>(ToneOf(Pending[1]))
                : ToneAfter<TDecode>(Next, End, AtEnd, Settings.Cells);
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
        Letter == 0 ? TWordMatch{}
                    : LongestWord(Letter, [&](unsigned* NextLetter) {
                        unsigned NextKey = 0;
                        int Length = 0;
                        const int Found = TDecode::PeekKey(
                            Next + LookedAhead, End, AtEnd, &NextKey, &Length);
                        if (Found <= 0) return Found;
                        LookedAhead += Length;
                        *NextLetter = LetterOf(NextKey);
                        return *NextLetter != 0 ? 1 : 0;
                      });
    LookedAhead = 0;
    if (Match.Wait) return false;
    const std::uint16_t* Readings =
        Match.Chars > 0 ? PhraseReadingAt[Match.Node].Syllables : nullptr;
    TReading Chosen = Readings ? Readings[0] & Settings.WordMask : Cell;
    if (Settings.ToneSandhi && ChangesTone<TDecode>(Key)) {
      const int NextTone =
          Match.Chars > 1
              ? static_cast<int>(ToneOf(Readings[1]))
              : ToneAfter<TDecode>(Next, End, AtEnd, Settings.Cells);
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

 private:
  unsigned LetterOf(unsigned Key) const {
    if constexpr (TDecode::Utf8)
      return Key < 0x10000 ? Letters[Key] : 0;
    else
      return Letters[Key];
  }

  const std::uint16_t* Pending;
  int PendingCount;
  int LookedAhead = 0;  // bytes after Next that the word's search read
  const TChoiceSettings Settings;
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

  TWordsChoice(const TWordCursor& Word, const TChoiceSettings& Settings)
      : Pending(Word.Pending),
        PendingCount(Word.PendingCount),
        NameStart(Word.NameStart),
        Settings(Settings),
        Words(*Settings.Words) {}
  TWordCursor Cursor() const { return {Pending, PendingCount, NameStart}; }
  void StartText() { NameStart = Settings.Names; }

  bool Choose(TCell Cell, unsigned Key, const unsigned char* Next,
              const unsigned char* End, bool AtEnd, TReading* Reading) {
    if (PendingCount > 0) {
      TReading Chosen = *Pending & Settings.WordMask;
      if (Settings.ToneSandhi && ChangesTone<TDecode>(Key)) {
        const int NextTone =
            PendingCount > 1
                ? static_cast<int>(ToneOf(Pending[1]))
                : ToneAfter<TDecode>(Next, End, AtEnd, Settings.Cells);
        if (NextTone < 0) return false;
        Chosen = WithToneSandhi<TDecode>(Chosen, Key,
                                         static_cast<unsigned>(NextTone));
      }
      --PendingCount;
      ++Pending;
      *Reading = Chosen;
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

    const unsigned PhraseLetter = PhraseLetterOf(Key);
    const unsigned UserLetter = UserLetterOf(Key);
    // The phrase table's walk: its node, the characters of the longest word
    // found and that word's node; the user's walk likewise.
    std::uint32_t PhraseNode = 0, PhraseWord = 0;
    int PhraseChars = 0;
    bool PhraseGoesOn = false;
    if (PhraseLetter != 0) {
      const std::uint32_t Slot = PhraseTrie[0].Base + PhraseLetter;
      if (PhraseTrie[Slot].Letter == PhraseLetter) {
        PhraseNode = Slot;
        if (PhraseTrie[Slot].WordEnds) {
          PhraseChars = 1;
          PhraseWord = Slot;
        }
        PhraseGoesOn = PhraseTrie[Slot].Base != 0;
      }
    }
    std::uint32_t UserNode = UserLetter;
    int UserChars = 0;
    const TReading* UserReadings = nullptr;
    bool UserGoesOn = false;
    unsigned Keys[UserWordMaxChars];
    Keys[0] = Key;
    const auto ReachUser = [&](int Chars) {
      const TUserNode& Node = Words.Node(UserNode);
      if (Node.Word != 0) {
        UserChars = Chars;
        UserReadings = Words.Entries().Readings.data() + (Node.Word - 1);
      }
      if (Node.Traditional) {
        const TReading* Traditional = Words.TraditionalAt(
            UserNode, Chars,
            [&](int Char) { return TDecode::CodeOf(Keys[Char]); });
        if (Traditional != nullptr) {
          UserChars = Chars;
          UserReadings = Traditional;
        }
      }
      UserGoesOn = Node.Children;
    };
    if (UserLetter != 0) ReachUser(1);

    int Chars = 1, LookedAhead = 0;
    while (PhraseGoesOn || UserGoesOn) {
      unsigned NextKey = 0;
      int Length = 0;
      const int Found =
          TDecode::PeekKey(Next + LookedAhead, End, AtEnd, &NextKey, &Length);
      if (Found < 0) return false;  // what may be a longer word goes on later
      if (Found == 0) break;
      LookedAhead += Length;
      Keys[Chars++] = NextKey;
      if (PhraseGoesOn) {
        const unsigned Letter = PhraseLetterOf(NextKey);
        const std::uint32_t Slot = PhraseTrie[PhraseNode].Base + Letter;
        PhraseGoesOn = Letter != 0 && PhraseTrie[Slot].Letter == Letter;
        if (PhraseGoesOn) {
          PhraseNode = Slot;
          if (PhraseTrie[Slot].WordEnds) {
            PhraseChars = Chars;
            PhraseWord = Slot;
          }
          PhraseGoesOn = PhraseTrie[Slot].Base != 0;
        }
      }
      if (UserGoesOn) {
        const unsigned Letter = UserLetterOf(NextKey);
        UserNode = Letter != 0 ? Words.Child(UserNode, Letter) : 0;
        UserGoesOn = UserNode != 0;
        if (UserGoesOn) ReachUser(Chars);
      }
    }

    const std::uint16_t* Readings = nullptr;
    int WordChars = 0;
    if (UserChars > 0 && UserChars >= PhraseChars) {
      Readings = UserReadings;
      WordChars = UserChars;
    } else if (PhraseChars > 0) {
      Readings = PhraseReadingAt[PhraseWord].Syllables;
      WordChars = PhraseChars;
    }
    TReading Chosen = Readings ? Readings[0] & Settings.WordMask : Cell;
    if (Settings.ToneSandhi && ChangesTone<TDecode>(Key)) {
      const int NextTone =
          WordChars > 1 ? static_cast<int>(ToneOf(Readings[1]))
                        : ToneAfter<TDecode>(Next, End, AtEnd, Settings.Cells);
      if (NextTone < 0) return false;
      Chosen =
          WithToneSandhi<TDecode>(Chosen, Key, static_cast<unsigned>(NextTone));
    }
    if (Readings) {
      Pending = Readings + 1;
      PendingCount = WordChars - 1;
    }
    *Reading = Chosen;
    return true;
  }

 private:
  unsigned PhraseLetterOf(unsigned Key) const {
    if constexpr (TDecode::Utf8)
      return Key < 0x10000 ? PhraseLetters[Key] : 0;
    else
      return PhraseLetters[Key];
  }
  unsigned UserLetterOf(unsigned Key) const {
    if constexpr (TDecode::Utf8)
      return Key < 0x10000 ? UserLetters[Key] : 0;
    else
      return UserLetters[Key];
  }

  const std::uint16_t* Pending;
  int PendingCount;
  bool NameStart;
  const TChoiceSettings Settings;
  const TUserWords& Words;
  const std::uint16_t* const PhraseLetters =
      TDecode::Utf8 ? CodePointPhraseLetters() : GbkPairPhraseLetters();
  const std::uint16_t* const UserLetters = Words.Letters(TDecode::Utf8);
};

}  // namespace IMCode::Detail
