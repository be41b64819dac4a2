// The reading of a word list's text and the trie of its words.
#include "pinyin/detail/UserWords.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "pinyin/detail/Choose.h"
#include "pinyin/detail/CodePointTable.h"
#include "pinyin/detail/PhraseTables.h"
#include "pinyin/detail/ReadingLists.h"
#include "pinyin/detail/SimplifiedForms.h"
#include "pinyin/detail/SpellingTables.h"
#include "pinyin/detail/Utf8Decode.h"

namespace IMCode::Detail {
namespace {

bool IsBlank(char Byte) {
  return Byte == ' ' || Byte == '\t' || Byte == '\r' || Byte == '\v' ||
         Byte == '\f';
}

// Every way an entry may write a syllable: the tables' spelling and its
// ASCII form (lue, lve), with u-umlaut written ü, v or u:, with a tone digit
// (1 to 4, 5 or 0 for the neutral tone) or toneless, and with tone marks.
// Made once, on first use.
class TSyllableSpellings {
 public:
  TSyllableSpellings() {
    for (unsigned Syllable = 1; Syllable < SpellingCount; ++Syllable) {
      const TSpelling& Spelling = Spellings[Syllable];
      if (*Spelling.Plain == 0) continue;  // the empty slot
      for (const std::string& Form :
           UmlautForms({Spelling.Plain, Spelling.Ascii,
                        Spelling.Marked[NeutralTone - 1]})) {
        Add(Form, Syllable, NoTone);
        for (unsigned Tone = 1; Tone <= NeutralTone; ++Tone)
          Add(Form + static_cast<char>('0' + Tone), Syllable, Tone);
        Add(Form + '0', Syllable, NeutralTone);
      }
      for (unsigned Tone = 1; Tone < NeutralTone; ++Tone)
        Add(Spelling.Marked[Tone - 1], Syllable, Tone);
    }
  }

  TReading Find(std::string_view Written) const {
    const auto Found = Readings.find(Written);
    return Found != Readings.end() ? Found->second : NoReadingPiece;
  }

 private:
  // A spelling and its other ways of writing u-umlaut.
  static std::vector<std::string> UmlautForms(
      std::initializer_list<std::string_view> Spellings) {
    std::vector<std::string> Forms;
    for (const std::string_view Spelling : Spellings) {
      Forms.emplace_back(Spelling);
      for (const std::string_view Umlaut : {"\xC3\xBC" /* ü */, "v"}) {
        const std::size_t At = Spelling.find(Umlaut);
        if (At == std::string_view::npos) continue;
        for (const std::string_view Other : {"\xC3\xBC", "v", "u:"}) {
          std::string Form(Spelling);
          Form.replace(At, Umlaut.size(), Other);
          Forms.push_back(Form);
        }
      }
    }
    return Forms;
  }

  void Add(const std::string& Form, unsigned Syllable, unsigned Tone) {
    // The spellings of a syllable never stand for another one; the first
    // of equal forms of one syllable stays.
    const auto [Where, Added] = Readings.try_emplace(
        Keep(Form), static_cast<TReading>(Syllable | Tone << ToneShift));
    (void)Where;
    (void)Added;
  }

  std::string_view Keep(const std::string& Form) {
    Kept.push_back(std::make_unique<std::string>(Form));
    return *Kept.back();
  }

  std::vector<std::unique_ptr<std::string>> Kept;
  std::unordered_map<std::string_view, TReading> Readings;
};

const TSyllableSpellings& SyllableSpellings() {
  static const TSyllableSpellings Spellings;
  return Spellings;
}

// The reading of Syllable that the character of Code takes where the entry
// gives no tone: the tone of its cell where the cell has the syllable, else
// that of the first reading of the syllable in its every-reading list, else
// none.
TReading ToneForCharacter(std::uint16_t Code, TReading Syllable) {
  const TCell Cell = static_cast<TCell>(
      GbkPairCells(true)[GbkPairKey(Code >> 8, Code & 0xFF)] & ~NotCp936);
  if (PieceOf(Cell) == Syllable && ToneOf(Cell) != NoTone) return Cell;
  const TReadingList& List =
      ReadingListOf[GBKIndexOf(static_cast<unsigned char>(Code >> 8),
                               static_cast<unsigned char>(Code & 0xFF))];
  for (int I = 0; I < List.Modern + List.Classical; ++I) {
    const TTonedReading Reading = ListedReadings[List.First + I];
    if (PieceOf(Reading) == Syllable && ToneOf(Reading) != NoTone)
      return Reading;
  }
  return Syllable;
}

// The GBK code of a character of an entry, or 0 where it is none that the
// tables read as a syllable.
std::uint16_t EntryCode(unsigned CodePoint) {
  if (CodePoint >= static_cast<unsigned>(CodePointCount)) return 0;
  const std::uint16_t Code = CodePointGBK[CodePoint];
  if (Code < 0x8140) return 0;
  const TCell Cell = GbkPairCells(false)[GbkPairKey(Code >> 8, Code & 0xFF)];
  const unsigned Piece = PieceOf(Cell);
  return (Cell & NotCp936) == 0 && Piece != NoReadingPiece &&
                 Piece < SyllableCount
             ? Code
             : 0;
}

// Text in quotes, for a message.
std::string Quoted(std::string_view Text) {
  std::string Quoted;
  Quoted.reserve(Text.size() + 2);
  Quoted += '"';
  Quoted.append(Text.data(), Text.size());
  Quoted += '"';
  return Quoted;
}

std::string Plural(std::size_t Count, const char* Noun) {
  return std::to_string(Count) + " " + Noun + (Count == 1 ? "" : "s");
}

// Reads one line (without its line feed) into Entries; an empty string if it
// was read, else what is wrong with it.
std::string ReadLine(std::string_view Line, TUserEntries& Entries) {
  for (std::size_t At = 0; At < Line.size();) {
    const std::size_t Length = ValidUtf8SequenceLength(Line.substr(At));
    if (Length == 0) return "invalid UTF-8";
    At += Length;
  }
  Line = Line.substr(0, Line.find('#'));
  std::vector<std::string_view> Fields;
  for (std::size_t At = 0;;) {
    while (At < Line.size() && IsBlank(Line[At])) ++At;
    if (At == Line.size()) break;
    const std::size_t Start = At;
    while (At < Line.size() && !IsBlank(Line[At])) ++At;
    Fields.push_back(Line.substr(Start, At - Start));
  }
  if (Fields.empty()) return "";
  const std::string_view Word = Fields[0];
  if (Fields.size() == 1) return "no syllables for " + std::string(Word);

  std::uint16_t Codes[UserWordMaxChars];
  std::size_t Chars = 0;
  for (std::size_t At = 0; At < Word.size(); ++Chars) {
    const auto* Bytes =
        reinterpret_cast<const unsigned char*>(Word.data() + At);
    unsigned CodePoint = *Bytes;
    const std::size_t Length = ValidUtf8SequenceLength(Word.substr(At));
    if (*Bytes >= 0x80) DecodeUtf8(Bytes, Word.size() - At, &CodePoint);
    if (Chars == UserWordMaxChars) {
      std::size_t All = Chars;
      for (std::size_t Rest = At; Rest < Word.size(); ++All)
        Rest += ValidUtf8SequenceLength(Word.substr(Rest));
      return std::string(Word) + " has " + Plural(All, "character") +
             ", at most " + std::to_string(UserWordMaxChars);
    }
    const std::uint16_t Code = *Bytes >= 0x80 ? EntryCode(CodePoint) : 0;
    if (Code == 0)
      return Quoted(Word.substr(At, Length)) +
             " is no Chinese character of GBK";
    Codes[Chars] = Code;
    At += Length;
  }
  const std::size_t Syllables = Fields.size() - 1;
  if (Syllables != Chars)
    return Plural(Syllables, "syllable") + " for " + Plural(Chars, "character");

  TReading Readings[UserWordMaxChars];
  for (std::size_t I = 0; I < Chars; ++I) {
    const std::string_view Written = Fields[I + 1];
    // Upper-case letters stand for lower-case ones (names: Zhang).
    char Lower[32];
    if (Written.size() > sizeof Lower)
      return "unknown syllable " + Quoted(Written);
    for (std::size_t At = 0; At < Written.size(); ++At)
      Lower[At] = Written[At] >= 'A' && Written[At] <= 'Z'
                      ? static_cast<char>(Written[At] - 'A' + 'a')
                      : Written[At];
    const TReading Reading =
        ParseUserSyllable(std::string_view(Lower, Written.size()));
    if (Reading == NoReadingPiece) return "unknown syllable " + Quoted(Written);
    Readings[I] = ToneOf(Reading) != NoTone
                      ? Reading
                      : ToneForCharacter(Codes[I], Reading);
  }
  Entries.Codes.insert(Entries.Codes.end(), Codes, Codes + Chars);
  Entries.Readings.insert(Entries.Readings.end(), Readings, Readings + Chars);
  Entries.Starts.push_back(static_cast<std::uint32_t>(Entries.Codes.size()));
  return "";
}

}  // namespace

void TUserEntries::Append(const TUserEntries& Later) {
  const auto Base = static_cast<std::uint32_t>(Codes.size());
  Codes.insert(Codes.end(), Later.Codes.begin(), Later.Codes.end());
  Readings.insert(Readings.end(), Later.Readings.begin(), Later.Readings.end());
  for (std::size_t I = 1; I < Later.Starts.size(); ++I)
    Starts.push_back(Base + Later.Starts[I]);
}

TReading ParseUserSyllable(std::string_view Written) {
  return SyllableSpellings().Find(Written);
}

bool ReadUserEntries(std::string_view Text, TUserEntries& Entries,
                     TUserListFault& Fault) {
  // A byte order mark, as some editors write it, is no part of the list.
  if (Text.substr(0, 3) == "\xEF\xBB\xBF") Text.remove_prefix(3);
  std::uint64_t Line = 0;
  while (!Text.empty()) {
    ++Line;
    const std::size_t End = std::min(Text.find('\n'), Text.size());
    std::string Reason = ReadLine(Text.substr(0, End), Entries);
    if (!Reason.empty()) {
      Fault = {Line, std::move(Reason)};
      return false;
    }
    Text.remove_prefix(std::min(End + 1, Text.size()));
  }
  return true;
}

unsigned TUserWords::PhraseLetterLimit() {
  static const unsigned Limit = [] {
    unsigned Most = 0;
    for (int Index = 0; Index < GBKIndexSize; ++Index)
      Most = std::max<unsigned>(Most, PhraseLetterOf[Index]);
    return Most;
  }();
  return Limit;
}

namespace {

// The edges of the nodes of the user's alone while the list is read: an
// open hash of (parent place, letter) to the child's place.
class TEdgeTable {
 public:
  struct TEdge {
    std::uint32_t Parent = 0;
    std::uint32_t Child = 0;  // 0 for a free slot
    std::uint16_t Letter = 0;
  };

  // The child of Parent by Letter: the one there is, or Made() for a new
  // one, which *Added then tells.
  template <class TMake>
  std::uint32_t Find(std::uint32_t Parent, unsigned Letter, TMake&& Made,
                     bool* Added) {
    if (2 * (Count + 1) > Slots.size()) Grow();
    std::size_t Slot = SlotOf(Parent, Letter);
    for (;; Slot = (Slot + 1) & (Slots.size() - 1)) {
      const TEdge& Edge = Slots[Slot];
      if (Edge.Child == 0) break;
      if (Edge.Parent == Parent && Edge.Letter == Letter) {
        *Added = false;
        return Edge.Child;
      }
    }
    ++Count;
    *Added = true;
    Slots[Slot] = {Parent, Made(), static_cast<std::uint16_t>(Letter)};
    return Slots[Slot].Child;
  }

  const std::vector<TEdge>& Edges() const { return Slots; }
  std::size_t Size() const { return Count; }

 private:
  std::size_t SlotOf(std::uint32_t Parent, unsigned Letter) const {
    const std::uint64_t Key = std::uint64_t{Parent} << 16 | Letter;
    return static_cast<std::size_t>((Key * 0x9E3779B97F4A7C15u) >> Shift);
  }
  void Grow() {
    std::vector<TEdge> Old(Slots.empty() ? 512 : 2 * Slots.size());
    Old.swap(Slots);
    Shift = 64;
    for (std::size_t Size = Slots.size(); Size > 1; Size /= 2) --Shift;
    for (const TEdge& Edge : Old) {
      if (Edge.Child == 0) continue;
      std::size_t Slot = SlotOf(Edge.Parent, Edge.Letter);
      while (Slots[Slot].Child != 0) Slot = (Slot + 1) & (Slots.size() - 1);
      Slots[Slot] = Edge;
    }
  }

  std::vector<TEdge> Slots;
  std::size_t Count = 0;
  unsigned Shift = 64;
};

}  // namespace

TUserWords::TUserWords(TUserEntries Entries)
    : List(std::move(Entries)),
      CodePointLetters(std::make_unique<std::uint16_t[]>(CodePointCount)),
      PairKeyLetters(std::make_unique<std::uint16_t[]>(0x10000)),
      TrieWithMarks(PhraseTrie, PhraseTrie + PhraseTrieSize),
      SlotReadings(PhraseReadingAt, PhraseReadingAt + PhraseTrieSize),
      SlotNodes(PhraseTrieSize, 0),
      Nodes(1) {
  const std::uint16_t* const Fold = SimplifiedFormByCode();
  const std::uint16_t* const PhraseLetters = GbkPairPhraseLetters();
  const unsigned Limit = PhraseLetterLimit();
  // The letter of a code: its phrase letter, else one of the list's own by
  // its simplified form, in order of first use.
  std::vector<std::uint16_t> OwnLetter(0x10000, 0);
  unsigned OwnLetters = 0;
  const auto PhraseLetterOfCode = [&](unsigned Code) -> unsigned {
    return PhraseLetters[GbkPairKey(Code >> 8, Code & 0xFF)];
  };
  const auto LetterOfEntryCode = [&](std::uint16_t Code) -> unsigned {
    if (const unsigned Letter = PhraseLetterOfCode(Code)) return Letter;
    std::uint16_t& Own = OwnLetter[Fold[Code]];
    if (Own == 0) Own = static_cast<std::uint16_t>(Limit + ++OwnLetters);
    return Own;
  };
  // The node of a place, made where it has none.
  const auto NodeOf = [&](std::uint32_t Place) -> TUserNode& {
    if (Place & UserOnly) return Nodes[Place & ~UserOnly];
    if (SlotNodes[Place] == 0) {
      SlotNodes[Place] = static_cast<std::uint32_t>(Nodes.size());
      Nodes.emplace_back();
    }
    return Nodes[SlotNodes[Place]];
  };

  TEdgeTable Edges;
  for (std::size_t Entry = 0; Entry < List.Count(); ++Entry) {
    const std::uint32_t Start = List.Starts[Entry],
                        End = List.Starts[Entry + 1];
    bool Folds = false;
    std::uint32_t Place = 0;  // the root of PhraseTrie
    for (std::uint32_t At = Start; At < End; ++At) {
      const std::uint16_t Code = List.Codes[At];
      Folds = Folds || Fold[Code] != Code;
      const unsigned Letter = LetterOfEntryCode(Code);
      if ((Place & UserOnly) == 0 && Letter <= Limit &&
          PhraseTrie[Place].Base != 0) {
        const std::uint32_t Slot = PhraseTrie[Place].Base + Letter;
        if (PhraseTrie[Slot].Letter == Letter) {
          Place = Slot;
          continue;
        }
      }
      if ((Place & UserOnly) == 0) {
        NodeOf(Place);
        TrieWithMarks[Place].WordEnds |= GoesOn;
      }
      bool Added = false;
      Place = Edges.Find(
          Place, Letter,
          [&] {
            Nodes.emplace_back();
            return static_cast<std::uint32_t>(Nodes.size() - 1) | UserOnly;
          },
          &Added);
    }
    if (Folds) {
      NodeOf(Place).Traditional = true;
      Traditional.push_back({Place, static_cast<std::uint32_t>(Entry)});
      if ((Place & UserOnly) == 0)
        TrieWithMarks[Place].WordEnds |= TraditionalEnds;
    } else if (Place & UserOnly) {
      NodeOf(Place).Word = Start + 1;  // a later entry replaces an earlier
    } else {
      // A word that ends in the phrase table's trie has at most
      // PhraseMaxChars characters; a later entry replaces an earlier.
      TrieWithMarks[Place].WordEnds |= Ends;
      std::copy(List.Readings.begin() + Start, List.Readings.begin() + End,
                SlotReadings[Place].Syllables);
    }
  }
  std::stable_sort(Traditional.begin(), Traditional.end(),
                   [](const TTraditional& A, const TTraditional& B) {
                     return A.Place < B.Place;
                   });

  // Each node's children side by side, by letter.
  for (const TEdgeTable::TEdge& Edge : Edges.Edges())
    if (Edge.Child != 0) ++NodeOf(Edge.Parent).ChildCount;
  std::uint32_t First = 0;
  for (TUserNode& Node : Nodes) {
    Node.FirstChild = First;
    First += Node.ChildCount;
    Node.ChildCount = 0;
  }
  Children.resize(Edges.Size());
  for (const TEdgeTable::TEdge& Edge : Edges.Edges()) {
    if (Edge.Child == 0) continue;
    TUserNode& Parent = NodeOf(Edge.Parent);
    Children[Parent.FirstChild + Parent.ChildCount++] = {Edge.Letter,
                                                         Edge.Child};
  }
  for (TUserNode& Node : Nodes) {
    std::sort(Children.begin() + Node.FirstChild,
              Children.begin() + Node.FirstChild + Node.ChildCount,
              [](const TUserChild& A, const TUserChild& B) {
                return A.Letter < B.Letter;
              });
    if (Node.ChildCount == 1) {
      Node.OnlyLetter = Children[Node.FirstChild].Letter;
      Node.FirstChild = Children[Node.FirstChild].Place;
    }
  }

  // The keys of both decoders.
  const auto LetterOf = [&](unsigned Code) -> std::uint16_t {
    if (Code < 0x8140) return 0;
    if (const unsigned Letter = PhraseLetterOfCode(Code))
      return static_cast<std::uint16_t>(Letter);
    return OwnLetter[Fold[Code]];
  };
  for (unsigned Key = 0; Key < 0x10000; ++Key)
    PairKeyLetters[Key] = LetterOf(GbkCodeOfPair(Key));
  for (int CodePoint = 0; CodePoint < CodePointCount; ++CodePoint)
    CodePointLetters[CodePoint] = LetterOf(CodePointGBK[CodePoint]);
}

const TUserWords& NoUserWords() {
  static const TUserWords Words{TUserEntries{}};
  return Words;
}

const std::uint16_t* SimplifiedFormByCode() {
  static const auto Table = [] {
    auto Forms = std::make_unique<std::uint16_t[]>(0x10000);
    for (unsigned Code = 0; Code < 0x10000; ++Code)
      Forms[Code] = static_cast<std::uint16_t>(Code);
    for (int I = 0; I < SimplifiedFormCount; ++I)
      Forms[SimplifiedForms[I].Traditional] = SimplifiedForms[I].Simplified;
    return Forms;
  }();
  return Table.get();
}

}  // namespace IMCode::Detail
