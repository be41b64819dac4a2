// The user's words, as the choose stage reads them: the entries of a word
// list (WordList.h) as read from its text, and the same words laid over the
// phrase table's trie, so that the choice finds the longest word of both in
// one walk.
//
// A character of an entry is a GBK code (lead << 8 | trail) of a character
// that the tables read as a syllable, and each has a reading of the engine
// (Cells.h). An entry in simplified characters, one that folding changes
// nowhere (SimplifiedForms.h), also matches text in traditional ones: its
// path in the trie is that of its letters, which fold as the phrase table's
// do. An entry in which some character folds is traditional and matches the
// text as written: it hangs on the place of its path with the codes it must
// meet. Internal to the core.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pinyin/Options.h"
#include "pinyin/detail/Cells.h"
#include "pinyin/detail/PhraseTables.h"

namespace IMCode::Detail {

// The longest entry, in characters.
constexpr int UserWordMaxChars = 16;

// The entries of one or more lists, in order: entry I has the characters
// Codes[Starts[I]] to Codes[Starts[I + 1] - 1] and a reading for each at
// the same place of Readings.
struct TUserEntries {
  std::vector<std::uint16_t> Codes;
  std::vector<TReading> Readings;
  std::vector<std::uint32_t> Starts{0};

  std::size_t Count() const { return Starts.size() - 1; }
  void Append(const TUserEntries& Later);
};

// A line that cannot be read: its number, counted from 1, and why.
struct TUserListFault {
  std::uint64_t Line = 0;
  std::string Reason;
};

// Reads the entries of the text of a word list into Entries, after those it
// holds. On the first line that it cannot read it stops, fills Fault and
// returns false.
bool ReadUserEntries(std::string_view Text, TUserEntries& Entries,
                     TUserListFault& Fault);

// The reading of a syllable as an entry writes it (zhong, zhong1, zhōng,
// lv, lü, lu:, lve4, lüè, NÜ3), without the tone that a toneless one takes
// from its character: NoReadingPiece where no syllable of the tables is
// written so.
TReading ParseUserSyllable(std::string_view Written);

// The user's words lie over the phrase table's trie: a word takes the phrase
// table's nodes as far as its letters lead there, and nodes of its own after
// that. A place in the combined trie is a slot of PhraseTrie, or with
// UserOnly set a node of the user's alone. The letters are the phrase
// table's, which fold traditional characters onto simplified ones as its
// words do; a character that no word of the table holds has a letter of the
// list's own after those, by its simplified form (SimplifiedForms.h).
constexpr std::uint32_t UserOnly = 0x80000000u;

// What the user's words add at a place of the trie. At a node of the
// user's alone, Word is 1 + the place in Readings of the readings of the
// simplified entry that ends there (the latest of equal ones), or 0 (at a
// slot, SlotReadings holds that entry's readings instead). Traditional
// tells whether traditional entries end there; the nodes of the user's alone
// that follow it are Children[FirstChild] on, ChildCount of them, by letter; of
// a node with one child (a chain of a long word's last characters), FirstChild
// is that child's place and OnlyLetter its letter, read in the same step as the
// node.
struct TUserNode {
  std::uint32_t Word = 0;
  std::uint32_t FirstChild = 0;
  std::uint16_t ChildCount = 0;
  std::uint16_t OnlyLetter = 0;
  bool Traditional = false;
};

// A node of the user's alone, after its parent by Letter.
struct TUserChild {
  std::uint16_t Letter;
  std::uint32_t Place;  // with UserOnly
};

class TUserWords {
 public:
  explicit TUserWords(TUserEntries Entries);

  const TUserEntries& Entries() const { return List; }

  // The letter of each key of the decoder (code points for UTF-8, pair keys
  // for GBK): its phrase letter, else the list's letter of its simplified
  // form, else 0. Only letters up to PhraseLetterLimit have nodes in
  // PhraseTrie.
  const std::uint16_t* Letters(bool Utf8) const {
    return Utf8 ? CodePointLetters.get() : PairKeyLetters.get();
  }
  static unsigned PhraseLetterLimit();

  // The list's copies of PhraseTrie and PhraseReadingAt. WordEnds tells
  // besides the phrase table's own word (WordOfTable) what the user's words
  // add at the slot, so that the walk reads both in one step: Ends (a
  // simplified entry ends at the slot, and its readings have taken the
  // place of the table's word's in ReadingsAt), GoesOn (a word goes on from
  // it in a node of the user's alone), TraditionalEnds (traditional entries
  // end at it).
  static constexpr std::uint16_t WordOfTable = 1, Ends = 2, GoesOn = 4,
                                 TraditionalEnds = 8;
  const TPhraseNode* Trie() const { return TrieWithMarks.data(); }
  const TPhraseReading* ReadingsAt() const { return SlotReadings.data(); }

  // The node of Place: a slot with GoesOn or TraditionalEnds, or a node of
  // the user's alone.
  const TUserNode& NodeAt(std::uint32_t Place) const {
    return Nodes[Place & UserOnly ? Place & ~UserOnly : SlotNodes[Place]];
  }

  // The node of the user's alone after Node by Letter, 0 for none.
  std::uint32_t Child(const TUserNode& Node, unsigned Letter) const {
    if (Node.ChildCount <= 1)
      return Node.ChildCount == 1 && Node.OnlyLetter == Letter ? Node.FirstChild
                                                               : 0;
    const TUserChild* Child = Children.data() + Node.FirstChild;
    const TUserChild* const Last = Child + Node.ChildCount;
    if (Node.ChildCount > 8)
      Child = std::lower_bound(
          Child, Last, Letter,
          [](const TUserChild& C, unsigned L) { return C.Letter < L; });
    for (; Child != Last && Child->Letter <= Letter; ++Child)
      if (Child->Letter == Letter) return Child->Place;
    return 0;
  }

  // The readings of the traditional entry that ends at Place and whose
  // characters are CodeAt(0), CodeAt(1) ... (Chars of them), the latest of
  // equal ones; nullptr for none.
  template <class TCodeAt>
  const TReading* TraditionalAt(std::uint32_t Place, int Chars,
                                TCodeAt&& CodeAt) const;

 private:
  // A traditional entry, by the place where it ends.
  struct TTraditional {
    std::uint32_t Place;
    std::uint32_t Entry;
  };

  TUserEntries List;
  std::unique_ptr<std::uint16_t[]> CodePointLetters;
  std::unique_ptr<std::uint16_t[]> PairKeyLetters;
  std::vector<TPhraseNode> TrieWithMarks;
  std::vector<TPhraseReading> SlotReadings;
  std::vector<std::uint32_t> SlotNodes;   // by slot: the node's index, or 0
  std::vector<TUserNode> Nodes;           // node 0 unused
  std::vector<TUserChild> Children;       // by parent, then letter
  std::vector<TTraditional> Traditional;  // sorted by Place, then Entry
};

template <class TCodeAt>
const TReading* TUserWords::TraditionalAt(std::uint32_t Place, int Chars,
                                          TCodeAt&& CodeAt) const {
  // The entries of Place, the latest first.
  auto At = std::upper_bound(
      Traditional.begin(), Traditional.end(), Place,
      [](std::uint32_t Key, const TTraditional& T) { return Key < T.Place; });
  while (At != Traditional.begin() && (At - 1)->Place == Place) {
    --At;
    const std::uint32_t Start = List.Starts[At->Entry];
    if (List.Starts[At->Entry + 1] - Start != static_cast<std::uint32_t>(Chars))
      continue;
    int Char = 0;
    while (Char < Chars && List.Codes[Start + Char] == CodeAt(Char)) ++Char;
    if (Char == Chars) return List.Readings.data() + Start;
  }
  return nullptr;
}

// The words of a list, for the engine and the reference converter.
const TUserWords& UserWordsOf(const TWordList& List);

// A list without entries: the choice's words where names alone are asked.
const TUserWords& NoUserWords();

}  // namespace IMCode::Detail
