// The piece numbers and the per-mode piece bytes of PinyinPieces.h, made
// from the generated tables on first use.
#include "pinyin/detail/PinyinPieces.h"

#include <algorithm>
#include <array>
#include <memory>

#include "pinyin/detail/CharacterText.h"
#include "pinyin/detail/CodePointTable.h"
#include "pinyin/detail/PhraseTables.h"

namespace IMCode::Detail {
namespace {

// The piece number of a double-byte character, dispatched by its lead byte
// exactly as PieceOf in CharacterText.h dispatches it.
std::uint16_t PieceNumberOf(unsigned Lead, unsigned Trail) {
  switch (Lead) {
    case 0xA2:
      return Trail >= 0xA1 && Trail <= 0xFE ? Row2PieceBase + (Trail - 0xA1)
                                            : NoReadingPiece;
    case 0xA3:
      return Row3PieceBase + Trail;
    case 0xA6:
      if (Trail >= 0xA1 && Trail <= 0xB8) return GreekPieceBase + Trail - 0xA1;
      if (Trail >= 0xC1 && Trail <= 0xD8) return GreekPieceBase + Trail - 0xC1;
      return NoReadingPiece;
    default:
      break;
  }
  if (Lead == 0xFF || Trail == 0xFF) return NoReadingPiece;
  return GBKPinyinIndex[GBKIndexOf(Lead, Trail)];
}

// One GBK byte of pinyin in the output encoding. Pinyin holds a byte 0x80 or
// above only as a kept single byte or a row-A3 byte, each followed by a space
// or the end of the text, so GBK decoding reads it alone: 0x80 is U+20AC,
// every other such byte is no character and becomes U+FFFD.
void AppendOutputByte(unsigned char Byte, bool Utf8Output, TOutPiece& Piece) {
  if (!Utf8Output || Byte < 0x80) {
    Piece.Bytes[Piece.Length++] = static_cast<char>(Byte);
    return;
  }
  const char* Sequence = Byte == 0x80 ? "\xE2\x82\xAC" : "\xEF\xBF\xBD";
  for (int I = 0; I < 3; ++I) Piece.Bytes[Piece.Length++] = Sequence[I];
}

TOutPiece OutPieceOf(const char* Bytes, std::size_t Length, bool Utf8Output) {
  TOutPiece Piece{};
  for (std::size_t I = 0; I < Length; ++I)
    AppendOutputByte(static_cast<unsigned char>(Bytes[I]), Utf8Output, Piece);
  Piece.Joined = static_cast<std::uint8_t>(Length);
  return Piece;
}

TOutPiece OutPieceOf(const TPiece& Piece, bool Utf8Output) {
  return OutPieceOf(Piece.Bytes, Piece.Length, Utf8Output);
}

std::unique_ptr<TPieceSet> MakePieceSet(int Mode, bool Utf8Output,
                                        bool OneLine) {
  const TModeTexts& Texts = TextsForMode(Mode, OneLine);
  auto Set = std::make_unique<TPieceSet>();
  for (int Number = 0; Number <= SyllableSlotCount; ++Number)
    Set->Pieces[Number] = OutPieceOf(Texts.Syllables[Number], Utf8Output);
  for (int Slot = 0; Slot < Row2NumberCount; ++Slot)
    Set->Pieces[Row2PieceBase + Slot] =
        OutPieceOf(Texts.Row2[Slot], Utf8Output);
  for (int Slot = 0; Slot < GreekLetterCount; ++Slot)
    Set->Pieces[GreekPieceBase + Slot] =
        OutPieceOf(Texts.Greek[Slot], Utf8Output);
  for (int Trail = 0; Trail < 256; ++Trail)
    Set->Pieces[Row3PieceBase + Trail] =
        OutPieceOf(Texts.Row3[Trail], Utf8Output);
  for (int Byte = 0; Byte < 256; ++Byte) {
    const char Text[1] = {static_cast<char>(Byte)};
    Set->Singles[Byte] =
        OutPieceOf(Text, Texts.KeepSingle[Byte] ? 1 : 0, Utf8Output);
  }
  Set->Pieces[EuroPiece] = Set->Singles[0x80];
  return Set;
}

}  // namespace

const TPieceSet& PiecesFor(int Mode, bool Utf8Output, bool OneLine) {
  static const auto AllSets = [] {
    std::array<std::unique_ptr<TPieceSet>, 32> Sets;
    for (int Index = 0; Index < 32; ++Index)
      Sets[Index] =
          MakePieceSet(Index & 7, (Index & 8) != 0, (Index & 16) != 0);
    return Sets;
  }();
  return *AllSets[(OneLine ? 16 : 0) + (Utf8Output ? 8 : 0) + (Mode & 7)];
}

const std::uint16_t* GbkPieceNumbers() {
  static const auto Numbers = [] {
    auto Table =
        std::make_unique<std::uint16_t[]>(GbkPieceIndex(0xFF, 0xFF) + 1);
    for (unsigned Lead = 0x81; Lead <= 0xFF; ++Lead)
      for (unsigned Trail = 0x40; Trail <= 0xFF; ++Trail)
        Table[GbkPieceIndex(Lead, Trail)] = PieceNumberOf(Lead, Trail);
    return Table;
  }();
  return Numbers.get();
}

const std::uint16_t* GbkPairNumbers() {
  static const auto Numbers = [] {
    const std::uint16_t* Gbk = GbkPieceNumbers();
    auto Table = std::make_unique<std::uint16_t[]>(0x10000);
    std::fill_n(Table.get(), 0x10000, NotGbkPair);
    for (int CodePoint = 0x80; CodePoint < CodePointCount; ++CodePoint) {
      const unsigned Code = CodePointGBK[CodePoint];
      if (Code < 0x8140) continue;
      const unsigned Lead = Code >> 8, Trail = Code & 0xFF;
      Table[GbkPairIndex(Lead, Trail)] = Gbk[GbkPieceIndex(Lead, Trail)];
    }
    return Table;
  }();
  return Numbers.get();
}

const std::uint16_t* CodePointPieceNumbers() {
  static const auto Numbers = [] {
    const std::uint16_t* Gbk = GbkPieceNumbers();
    auto Table = std::make_unique<std::uint16_t[]>(CodePointCount);
    for (int CodePoint = 0x80; CodePoint < CodePointCount; ++CodePoint) {
      const unsigned Code = CodePointGBK[CodePoint];
      if (Code == 0x80)
        Table[CodePoint] = EuroPiece;
      else if (Code >= 0x8140)
        Table[CodePoint] = Gbk[GbkPieceIndex(Code >> 8, Code & 0xFF)];
      else
        Table[CodePoint] = NoReadingPiece;
    }
    return Table;
  }();
  return Numbers.get();
}

const std::uint16_t* CodePointPhraseLetters() {
  static const auto Letters = [] {
    auto Table = std::make_unique<std::uint16_t[]>(CodePointCount);
    for (int CodePoint = 0x80; CodePoint < CodePointCount; ++CodePoint) {
      const unsigned Code = CodePointGBK[CodePoint];
      const unsigned Lead = Code >> 8, Trail = Code & 0xFF;
      // Every code point that CP936 gives two bytes has a lead of 0x81..0xFE
      // and a trail of 0x40..0xFE.
      Table[CodePoint] =
          Code >= 0x8140 && Lead <= 0xFE && Trail >= 0x40 && Trail <= 0xFE
              ? PhraseLetterOf[GBKIndexOf(Lead, Trail)]
              : 0;
    }
    return Table;
  }();
  return Letters.get();
}

std::size_t OutputBytesOfJoinedPrefix(const TOutPiece& Piece,
                                      std::size_t Joined) {
  if (Piece.Length == Piece.Joined) return Joined;
  // A byte of 0x80 or above stands for three bytes of UTF-8.
  std::size_t Output = 0;
  for (std::size_t I = 0; I < Joined; ++I)
    Output += static_cast<unsigned char>(Piece.Bytes[Output]) >= 0x80 ? 3 : 1;
  return Output;
}

}  // namespace IMCode::Detail
