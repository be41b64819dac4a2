// Compiling a query (QueryPlan.h): its tokens, the masks of each syllable,
// and from them the masks of each reading set, of ASCII and of the
// characters that the query holds itself.
#include "pinyin/detail/QueryPlan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "pinyin/detail/Cells.h"
#include "pinyin/detail/CodePointTable.h"
#include "pinyin/detail/ReadingSets.h"
#include "pinyin/detail/SpellingTables.h"
#include "pinyin/detail/Utf8Decode.h"

namespace IMCode::Detail {
namespace {

using TMaskArray = std::array<std::uint64_t, MaxPieceLength + 1>;

TMaskArray ArrayOf(const TPieceMasks& Masks) {
  TMaskArray Array{};
  std::copy(std::begin(Masks.Step), std::end(Masks.Step), Array.begin());
  Array[MaxPieceLength] = Masks.Final;
  return Array;
}

TPieceMasks MasksOf(const TMaskArray& Array) {
  TPieceMasks Masks{};
  std::copy(Array.begin(), Array.begin() + MaxPieceLength, Masks.Step);
  Masks.Final = Array[MaxPieceLength];
  std::uint64_t Any = 0;
  for (const std::uint64_t Mask : Array) Any |= Mask;
  Masks.Start = Any & 1;
  return Masks;
}

void OrInto(TMaskArray& Into, const TMaskArray& From) {
  for (int I = 0; I <= MaxPieceLength; ++I) Into[I] |= From[I];
}

// Every spelling of every syllable as a piece may give it: whole, its first
// letter (as a piece before the last), and any start of it (as the last
// piece). Made once.
struct TPieceIndex {
  std::map<std::string, std::vector<std::uint16_t>, std::less<>> Whole;
  std::map<std::string, std::vector<std::uint16_t>, std::less<>> Start;
  std::vector<std::uint16_t> First[26];
};

const TPieceIndex& PieceIndex() {
  static const TPieceIndex Index = [] {
    TPieceIndex Made;
    const auto Add = [](std::vector<std::uint16_t>& Into, int Syllable) {
      if (Into.empty() || Into.back() != Syllable)
        Into.push_back(static_cast<std::uint16_t>(Syllable));
    };
    for (int Syllable = 1; Syllable < SyllableCount; ++Syllable) {
      for (const std::string& Spelling : SpellingsOf(Syllable)) {
        Add(Made.Whole[Spelling], Syllable);
        Add(Made.First[Spelling[0] - 'a'], Syllable);
        for (std::size_t Length = 1; Length <= Spelling.size(); ++Length)
          Add(Made.Start[Spelling.substr(0, Length)], Syllable);
      }
    }
    return Made;
  }();
  return Index;
}

// The letters Tokens[At, At + Length) as a string; false where a
// character of the query stands among them.
bool LettersAt(const std::vector<char32_t>& Tokens, std::size_t At,
               std::size_t Length, std::string* Letters) {
  Letters->clear();
  for (std::size_t I = At; I < At + Length; ++I) {
    if (Tokens[I] >= 0x80) return false;
    Letters->push_back(static_cast<char>(Tokens[I]));
  }
  return true;
}

// The masks of every syllable: at each place of the query, the pieces that
// stand there and the syllables they may give.
std::vector<TMaskArray> SyllableMasks(const std::vector<char32_t>& Tokens) {
  const TPieceIndex& Index = PieceIndex();
  std::vector<TMaskArray> Masks(SyllableCount);
  const std::size_t Size = Tokens.size();
  std::string Letters;
  for (std::size_t J = 0; J < Size; ++J) {
    const std::uint64_t Bit = std::uint64_t{1} << J;
    for (std::size_t Length = 1; Length <= MaxPieceLength && J + Length <= Size;
         ++Length) {
      if (!LettersAt(Tokens, J, Length, &Letters)) break;
      if (J + Length == Size) {
        if (const auto Found = Index.Start.find(Letters);
            Found != Index.Start.end())
          for (const std::uint16_t Syllable : Found->second)
            Masks[Syllable][MaxPieceLength] |= Bit;
        continue;
      }
      if (const auto Found = Index.Whole.find(Letters);
          Found != Index.Whole.end())
        for (const std::uint16_t Syllable : Found->second)
          Masks[Syllable][Length - 1] |= Bit;
      if (Length == 1)
        for (const std::uint16_t Syllable : Index.First[Letters[0] - 'a'])
          Masks[Syllable][0] |= Bit;
    }
  }
  return Masks;
}

// The masks of a character that stands in the query as Character.
TMaskArray LiteralMasks(const std::vector<char32_t>& Tokens,
                        char32_t Character) {
  TMaskArray Masks{};
  for (std::size_t J = 0; J < Tokens.size(); ++J) {
    if (Tokens[J] != Character) continue;
    if (J + 1 < Tokens.size())
      Masks[0] |= std::uint64_t{1} << J;
    else
      Masks[MaxPieceLength] |= std::uint64_t{1} << J;
  }
  return Masks;
}

// Whether the tokens can be cut into pieces: characters, whole spellings,
// first letters, and a last start of a spelling. Spellings of every
// syllable count, whatever the readings searched.
bool ReadsAsPinyin(const std::vector<char32_t>& Tokens) {
  const TPieceIndex& Index = PieceIndex();
  const std::size_t Size = Tokens.size();
  std::vector<bool> Reached(Size + 1, false);
  Reached[0] = true;
  std::string Letters;
  for (std::size_t J = 0; J < Size; ++J) {
    if (!Reached[J]) continue;
    if (Tokens[J] >= 0x80) {
      Reached[J + 1] = true;
      continue;
    }
    for (std::size_t Length = 1; Length <= MaxPieceLength && J + Length <= Size;
         ++Length) {
      if (!LettersAt(Tokens, J, Length, &Letters)) break;
      if (Index.Whole.count(Letters) ||
          (Length == 1 && !Index.First[Letters[0] - 'a'].empty()) ||
          (J + Length == Size && Index.Start.count(Letters)))
        Reached[J + Length] = true;
    }
  }
  return Reached[Size];
}

}  // namespace

const std::vector<std::string>& SpellingsOf(int Syllable) {
  static const auto Table = [] {
    std::vector<std::vector<std::string>> Spellings(SyllableCount);
    for (int Number = 1; Number < SyllableCount; ++Number) {
      auto& Forms = Spellings[Number];
      const std::string Plain = Detail::Spellings[Number].Plain;
      if (Plain.empty()) continue;  // the empty slot
      Forms.push_back(Plain);
      Forms.push_back(Detail::Spellings[Number].Ascii);
      // After j, q, x and y the tables write u-umlaut as u.
      if (Plain.size() >= 2 && std::strchr("jqxy", Plain[0]) &&
          Plain[1] == 'u') {
        std::string Written = Plain;
        Written[1] = 'v';
        Forms.push_back(Written);
      }
      std::sort(Forms.begin(), Forms.end());
      Forms.erase(std::unique(Forms.begin(), Forms.end()), Forms.end());
    }
    return Spellings;
  }();
  static const std::vector<std::string> None;
  return Syllable > 0 && Syllable < SyllableCount ? Table[Syllable] : None;
}

TQueryStatus QueryTokens(std::string_view Query,
                         std::vector<char32_t>* Tokens) {
  Tokens->clear();
  const auto* Bytes = reinterpret_cast<const unsigned char*>(Query.data());
  const std::size_t Size = Query.size();
  for (std::size_t At = 0; At < Size;) {
    const unsigned char Byte = Bytes[At];
    if (Byte < 0x80) {
      ++At;
      if (Byte == ' ' || Byte == '\t' || Byte == '\'') continue;
      const char32_t Letter = Byte >= 'A' && Byte <= 'Z' ? Byte + 32 : Byte;
      if (Letter < 'a' || Letter > 'z') return TQueryStatus::NotPinyin;
      // u: is u-umlaut, written v.
      if (Letter == 'u' && At < Size && Bytes[At] == ':') {
        ++At;
        Tokens->push_back('v');
      } else {
        Tokens->push_back(Letter);
      }
      continue;
    }
    unsigned CodePoint = 0;
    const int Length = DecodeUtf8(Bytes + At, Size - At, &CodePoint);
    if (Length <= 0) return TQueryStatus::InvalidUtf8;
    if (CodePoint == BeyondBmp) {
      // The decode marks these; the query wants the code point itself.
      CodePoint = (Bytes[At] & 0x07u) << 18 | (Bytes[At + 1] & 0x3Fu) << 12 |
                  (Bytes[At + 2] & 0x3Fu) << 6 | (Bytes[At + 3] & 0x3Fu);
    }
    At += static_cast<std::size_t>(Length);
    if (CodePoint == 0x2019 || CodePoint == 0x3000) continue;  // ’ and 　
    if (CodePoint == 0xFC || CodePoint == 0xDC) {              // ü Ü
      Tokens->push_back('v');
      continue;
    }
    Tokens->push_back(CodePoint);
  }
  if (Tokens->empty()) return TQueryStatus::Empty;
  if (Tokens->size() > MaxQueryLength) return TQueryStatus::TooLong;
  return TQueryStatus::Ok;
}

void CompileQuery(std::string_view Query, bool Classical, TQueryPlan* Plan) {
  Plan->Classical = Classical;
  Plan->Status = QueryTokens(Query, &Plan->Tokens);
  if (Plan->Status == TQueryStatus::Ok && !ReadsAsPinyin(Plan->Tokens))
    Plan->Status = TQueryStatus::NotPinyin;
  const std::vector<char32_t>& Tokens = Plan->Tokens;
  const bool Ok = Plan->Status == TQueryStatus::Ok;

  // Equal masks share a class; class 0 is the one of no mask at all.
  std::map<TMaskArray, std::uint16_t> Numbers;
  const auto ClassOf = [&](const TMaskArray& Masks) {
    auto [At, New] = Numbers.try_emplace(
        Masks, static_cast<std::uint16_t>(Plan->Classes.size()));
    if (New) Plan->Classes.push_back(MasksOf(Masks));
    return At->second;
  };
  ClassOf(TMaskArray{});

  std::vector<TMaskArray> OfSyllable(SyllableCount);
  if (Ok) OfSyllable = SyllableMasks(Tokens);
  // Most syllables have no piece in a query, nor most sets.
  std::vector<bool> Any(SyllableCount);
  for (int Syllable = 1; Syllable < SyllableCount; ++Syllable)
    Any[Syllable] = OfSyllable[Syllable] != TMaskArray{};

  const TReadingSets& Sets = ReadingSetsFor(Classical);
  Plan->ClassOfSet.assign(Sets.Count, 0);
  for (int Set = 1; Set < Sets.Count && Ok; ++Set) {
    TMaskArray Masks{};
    bool Some = false;
    for (const std::uint16_t Syllable : Sets.SyllablesOf(Set)) {
      if (!Any[Syllable]) continue;
      OrInto(Masks, OfSyllable[Syllable]);
      Some = true;
    }
    if (Some) Plan->ClassOfSet[Set] = ClassOf(Masks);
  }
  for (int Byte = 0; Byte < 128 && Ok; ++Byte) {
    const char32_t Lower = Byte >= 'A' && Byte <= 'Z' ? Byte + 32 : Byte;
    if (Lower >= 'a' && Lower <= 'z')
      Plan->AsciiClass[Byte] = ClassOf(LiteralMasks(Tokens, Lower));
  }
  // The characters of the query match themselves, besides their readings:
  // each gets a class of its own in each encoding.
  std::vector<char32_t> Characters;
  for (const char32_t Token : Tokens)
    if (Token >= 0x80 && Ok) Characters.push_back(Token);
  std::sort(Characters.begin(), Characters.end());
  Characters.erase(std::unique(Characters.begin(), Characters.end()),
                   Characters.end());
  for (const char32_t Character : Characters) {
    const TMaskArray Own = LiteralMasks(Tokens, Character);
    const auto WithReadings = [&](std::uint16_t SetNumber) {
      TMaskArray Masks = ArrayOf(Plan->Classes[Plan->ClassOfSet[SetNumber]]);
      OrInto(Masks, Own);
      return ClassOf(Masks);
    };
    if (Character >= 0x10000) {
      Plan->BeyondBmp.emplace_back(Character, ClassOf(Own));
      continue;
    }
    Plan->CharacterKeys[0].emplace_back(
        Character, WithReadings(Sets.OfCodePoint[Character]));
    const unsigned Code = CodePointGBK[Character];
    if (Code >= 0x8140) {
      const unsigned Key = GbkPairKey(Code >> 8, Code & 0xFF);
      Plan->CharacterKeys[1].emplace_back(Key,
                                          WithReadings(Sets.OfPairKey[Key]));
    }
  }
}

const std::uint16_t* TQueryPlan::ClassOfKey(TTextEncoding Encoding) const {
  const int Index = Encoding == TTextEncoding::Utf8 ? 0 : 1;
  std::call_once(Made[Index], [&] {
    const TReadingSets& Sets = ReadingSetsFor(Classical);
    const bool Utf8 = Encoding == TTextEncoding::Utf8;
    const std::size_t Keys = Utf8 ? CodePointCount + 1 : 0x10000;
    auto Table = std::make_unique<std::uint16_t[]>(Keys);  // all class 0
    const std::uint16_t* SetOf = Utf8 ? Sets.OfCodePoint : Sets.OfPairKey;
    if (!ClassOfSet.empty())
      for (const std::uint16_t Key :
           Utf8 ? Sets.CodePointsWithSet : Sets.PairKeysWithSet)
        Table[Key] = ClassOfSet[SetOf[Key]];
    for (const auto& [Key, Class] : CharacterKeys[Index]) Table[Key] = Class;
    KeyClasses[Index] = std::move(Table);
  });
  return KeyClasses[Index].get();
}

}  // namespace IMCode::Detail
