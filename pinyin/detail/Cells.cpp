// The tables of cells of Cells.h, made from the generated tables on first use.
#include "pinyin/detail/Cells.h"

#include <algorithm>
#include <memory>

#include "pinyin/detail/CodePointTable.h"
#include "pinyin/detail/ToneTables.h"

namespace IMCode::Detail {
namespace {

// The piece of a double-byte character, dispatched by its lead byte: rows A2
// and A6 to the symbol tables, row A3 by its trail byte, every other row to
// the reading table. Lead or trail 0xFF lies outside every table and has no
// reading.
std::uint16_t PieceOfCode(unsigned Lead, unsigned Trail) {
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
    default:  // rows A4 and A5 (kana) are read from the table like the others
      break;
  }
  if (Lead == 0xFF || Trail == 0xFF) return NoReadingPiece;
  return GBKPinyinIndex[GBKIndexOf(Lead, Trail)];
}

// The cells of every pair, indexed by pair key.
std::unique_ptr<TCell[]> MakeGbkPairCells(bool Toned) {
  auto Table = std::make_unique<TCell[]>(0x10000);
  std::fill_n(Table.get(), 0x10000, TCell{NotCp936 | NoReadingPiece});
  for (unsigned Lead = 0x81; Lead <= 0xFF; ++Lead) {
    for (unsigned Trail = 0x40; Trail <= 0xFF; ++Trail) {
      unsigned Cell = PieceOfCode(Lead, Trail);
      if (Toned && Lead <= 0xFE && Trail <= 0xFE && Cell < SyllableCount)
        Cell |= unsigned{GBKToneIndex[GBKIndexOf(Lead, Trail)]} << ToneShift;
      Table[GbkPairKey(Lead, Trail)] = static_cast<TCell>(NotCp936 | Cell);
    }
  }
  // The codes that CodePointGBK gives a code point are CP936's characters
  // (a test checks them against iconv).
  for (int CodePoint = 0x80; CodePoint < CodePointCount; ++CodePoint) {
    const unsigned Code = CodePointGBK[CodePoint];
    if (Code >= 0x8140) Table[GbkPairKey(Code >> 8, Code & 0xFF)] &= ~NotCp936;
  }
  return Table;
}

std::unique_ptr<TCell[]> MakeCodePointCells(bool Toned) {
  const TCell* Gbk = GbkPairCells(Toned);
  auto Table = std::make_unique<TCell[]>(CodePointCount);
  for (int CodePoint = 0x80; CodePoint < CodePointCount; ++CodePoint) {
    const unsigned Code = CodePointGBK[CodePoint];
    if (Code == 0x80)
      Table[CodePoint] = EuroPiece;
    else if (Code >= 0x8140)
      Table[CodePoint] = Gbk[GbkPairKey(Code >> 8, Code & 0xFF)] & ~NotCp936;
    else
      Table[CodePoint] = NoReadingPiece;
  }
  return Table;
}

}  // namespace

const TCell* GbkPairCells(bool Toned) {
  static const auto Plain = MakeGbkPairCells(false);
  if (!Toned) return Plain.get();
  static const auto WithTones = MakeGbkPairCells(true);
  return WithTones.get();
}

const TCell* CodePointCells(bool Toned) {
  static const auto Plain = MakeCodePointCells(false);
  if (!Toned) return Plain.get();
  static const auto WithTones = MakeCodePointCells(true);
  return WithTones.get();
}

}  // namespace IMCode::Detail
