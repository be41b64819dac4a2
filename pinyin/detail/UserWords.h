// The user's words, as the choose stage reads them: the entries of a word
// list (WordList.h) as read from its text, and a trie of them that the
// choice walks beside the phrase table's.
//
// A character of an entry is a GBK code (lead << 8 | trail) of a character
// that the tables read as a syllable, and each has a reading of the engine
// (Cells.h). An entry in simplified characters, one that folding changes
// nowhere (SimplifiedForms.h), also matches text in traditional ones: its
// path in the trie is that of the folded characters, and the text's
// characters are folded on the way. An entry in which some character folds
// is traditional and matches the text as written: it hangs on the node of
// its folded path with the codes it must meet. Internal to the core.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pinyin/Options.h"
#include "pinyin/detail/Cells.h"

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

// One node of the trie: Word is 1 + the place in Readings of the readings
// of the simplified entry that ends here (the latest of equal ones), or 0;
// Children tells whether a longer entry goes on from here, Traditional
// whether traditional entries end here.
struct TUserNode {
  std::uint32_t Word = 0;
  bool Children = false;
  bool Traditional = false;
};

class TUserWords {
 public:
  explicit TUserWords(TUserEntries Entries);

  const TUserEntries& Entries() const { return List; }

  // The letter of each key of the decoder (code points for UTF-8, pair keys
  // for GBK): that of the character's folded form, 0 where no entry holds
  // it. The node of a letter's one-character path is the letter itself.
  const std::uint16_t* Letters(bool Utf8) const {
    return Utf8 ? CodePointLetters.get() : PairKeyLetters.get();
  }

  const TUserNode& Node(std::uint32_t Index) const { return Nodes[Index]; }

  // The node after Node by Letter, 0 for none.
  std::uint32_t Child(std::uint32_t Parent, unsigned Letter) const {
    for (std::size_t Slot = SlotOf(Parent, Letter);;
         Slot = (Slot + 1) & SlotMask) {
      const TEdge& Edge = Edges[Slot];
      if (Edge.Child == 0) return 0;
      if (Edge.Parent == Parent && Edge.Letter == Letter) return Edge.Child;
    }
  }

  // The readings of the traditional entry that ends at Node and whose
  // characters are CodeAt(0), CodeAt(1) ... (Chars of them), the latest of
  // equal ones; nullptr for none.
  template <class TCodeAt>
  const TReading* TraditionalAt(std::uint32_t Node, int Chars,
                                TCodeAt&& CodeAt) const;

 private:
  struct TEdge {
    std::uint32_t Parent = 0;
    std::uint32_t Child = 0;  // 0 for a free slot
    std::uint16_t Letter = 0;
  };
  // A traditional entry, by the node where it ends.
  struct TTraditional {
    std::uint32_t Node;
    std::uint32_t Entry;
  };

  std::size_t SlotOf(std::uint32_t Parent, unsigned Letter) const {
    const std::uint64_t Key = std::uint64_t{Parent} << 16 | Letter;
    return static_cast<std::size_t>((Key * 0x9E3779B97F4A7C15u) >> SlotShift);
  }
  std::uint32_t AddChild(std::uint32_t Parent, unsigned Letter);

  TUserEntries List;
  std::unique_ptr<std::uint16_t[]> CodePointLetters;
  std::unique_ptr<std::uint16_t[]> PairKeyLetters;
  std::vector<TUserNode> Nodes;
  std::vector<TEdge> Edges;
  std::size_t SlotMask = 0;
  unsigned SlotShift = 64;
  std::vector<TTraditional> Traditional;  // sorted by Node, then Entry
};

template <class TCodeAt>
const TReading* TUserWords::TraditionalAt(std::uint32_t Node, int Chars,
                                          TCodeAt&& CodeAt) const {
  // The entries of Node, the latest first.
  auto At = std::upper_bound(
      Traditional.begin(), Traditional.end(), Node,
      [](std::uint32_t Key, const TTraditional& T) { return Key < T.Node; });
  while (At != Traditional.begin() && (At - 1)->Node == Node) {
    --At;
    const std::uint32_t Start = List.Starts[At->Entry];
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
