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

// Where Piece (letters) stands in the query as a whole piece: Step bits, or
// Final where it ends the query.
void AddWholePiece(const std::vector<char32_t>& Tokens, std::string_view Piece,
                   TMaskArray& Masks) {
  const std::size_t Size = Tokens.size();
  if (Piece.empty() || Piece.size() > MaxPieceLength) return;
  for (std::size_t J = 0; J + Piece.size() <= Size; ++J) {
    if (!std::equal(Piece.begin(), Piece.end(), Tokens.begin() + J,
                    [](char Letter, char32_t Token) {
                      return char32_t(Letter) == Token;
                    }))
      continue;
    if (J + Piece.size() < Size)
      Masks[Piece.size() - 1] |= std::uint64_t{1} << J;
    else
      Masks[MaxPieceLength] |= std::uint64_t{1} << J;
  }
}

// The masks of one syllable: its whole spellings, its first letter, and
// every start of a spelling as the last piece.
TMaskArray SyllableMasks(const std::vector<char32_t>& Tokens, int Syllable) {
  TMaskArray Masks{};
  const std::size_t Size = Tokens.size();
  for (const std::string& Spelling : SpellingsOf(Syllable)) {
    AddWholePiece(Tokens, Spelling, Masks);
    AddWholePiece(Tokens, Spelling.substr(0, 1), Masks);
    for (std::size_t J = 0; J < Size; ++J) {
      const std::size_t Rest = Size - J;
      if (Rest > Spelling.size()) continue;
      if (std::equal(Tokens.begin() + J, Tokens.end(), Spelling.begin(),
                     [](char32_t Token, char Letter) {
                       return Token == char32_t(Letter);
                     }))
        Masks[MaxPieceLength] |= std::uint64_t{1} << J;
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
  const std::size_t Size = Tokens.size();
  std::vector<bool> Reached(Size + 1, false);
  Reached[0] = true;
  const auto LettersAt = [&](std::size_t J, std::string_view Piece) {
    if (J + Piece.size() > Size) return false;
    for (std::size_t I = 0; I < Piece.size(); ++I)
      if (Tokens[J + I] != char32_t(Piece[I])) return false;
    return true;
  };
  for (std::size_t J = 0; J < Size; ++J) {
    if (!Reached[J]) continue;
    if (Tokens[J] >= 0x80) {
      Reached[J + 1] = true;
      continue;
    }
    for (int Syllable = 1; Syllable < SyllableCount; ++Syllable) {
      for (const std::string& Spelling : SpellingsOf(Syllable)) {
        if (LettersAt(J, Spelling.substr(0, 1))) Reached[J + 1] = true;
        if (LettersAt(J, Spelling)) Reached[J + Spelling.size()] = true;
        // The rest of the query as the start of a spelling.
        if (Size - J <= Spelling.size() &&
            LettersAt(J, std::string_view(Spelling).substr(0, Size - J)))
          Reached[Size] = true;
      }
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
  if (Ok)
    for (int Syllable = 1; Syllable < SyllableCount; ++Syllable)
      OfSyllable[Syllable] = SyllableMasks(Tokens, Syllable);

  const TReadingSets& Sets = ReadingSetsFor(Classical);
  Plan->ClassOfSet.assign(Sets.Count, 0);
  for (int Set = 1; Set < Sets.Count && Ok; ++Set) {
    TMaskArray Masks{};
    for (const std::uint16_t Syllable : Sets.SyllablesOf(Set))
      OrInto(Masks, OfSyllable[Syllable]);
    Plan->ClassOfSet[Set] = ClassOf(Masks);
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
    auto Table = std::make_unique<std::uint16_t[]>(Keys);
    const std::uint16_t* SetOf = Utf8 ? Sets.OfCodePoint : Sets.OfPairKey;
    for (std::size_t Key = 0; Key < 0x10000; ++Key)
      Table[Key] = ClassOfSet.empty() ? 0 : ClassOfSet[SetOf[Key]];
    for (const auto& [Key, Class] : CharacterKeys[Index]) Table[Key] = Class;
    if (Utf8) Table[CodePointCount] = 0;
    KeyClasses[Index] = std::move(Table);
  });
  return KeyClasses[Index].get();
}

}  // namespace IMCode::Detail
