// The tables of cells of Cells.h, made from the generated tables on first use.
#include "pinyin/detail/Cells.h"

#include <algorithm>
#include <memory>

#include "pinyin/detail/CodePointTable.h"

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

}  // namespace

const TCell* GbkCodeCells() {
  static const auto Cells = [] {
    auto Table = std::make_unique<TCell[]>(0x10000);
    std::fill_n(Table.get(), 0x10000, TCell{NotCp936 | NoReadingPiece});
    for (unsigned Lead = 0x81; Lead <= 0xFF; ++Lead)
      for (unsigned Trail = 0x40; Trail <= 0xFF; ++Trail)
        Table[GbkCode(Lead, Trail)] = NotCp936 | PieceOfCode(Lead, Trail);
    // The codes that CodePointGBK gives a code point are CP936's characters
    // (a test checks them against iconv).
    for (int CodePoint = 0x80; CodePoint < CodePointCount; ++CodePoint) {
      const unsigned Code = CodePointGBK[CodePoint];
      if (Code >= 0x8140) Table[Code] &= ~NotCp936;
    }
    return Table;
  }();
  return Cells.get();
}

const TCell* CodePointCells() {
  static const auto Cells = [] {
    const TCell* Gbk = GbkCodeCells();
    auto Table = std::make_unique<TCell[]>(CodePointCount);
    for (int CodePoint = 0x80; CodePoint < CodePointCount; ++CodePoint) {
      const unsigned Code = CodePointGBK[CodePoint];
      if (Code == 0x80)
        Table[CodePoint] = EuroPiece;
      else if (Code >= 0x8140)
        Table[CodePoint] = Gbk[Code] & ~NotCp936;
      else
        Table[CodePoint] = NoReadingPiece;
    }
    return Table;
  }();
  return Cells.get();
}

}  // namespace IMCode::Detail
