// The phrase letters of Choose.h by code point and by GBK pair key, made from
// the generated letters (by GBKIndexOf) on first use.
#include "pinyin/detail/Choose.h"

#include <memory>

#include "pinyin/detail/CodePointTable.h"

namespace IMCode::Detail {
namespace {

// Lead or trail 0xFF lies outside the generated table.
unsigned PhraseLetterOfCode(unsigned Code) {
  const unsigned Lead = Code >> 8, Trail = Code & 0xFF;
  if (Lead < 0x81 || Lead > 0xFE || Trail < 0x40 || Trail > 0xFE) return 0;
  return PhraseLetterOf[GBKIndexOf(Lead, Trail)];
}

}  // namespace

const std::uint16_t* GbkPairPhraseLetters() {
  static const auto Letters = [] {
    auto Table = std::make_unique<std::uint16_t[]>(0x10000);
    for (unsigned Key = 0; Key < 0x10000; ++Key)
      Table[Key] =
          static_cast<std::uint16_t>(PhraseLetterOfCode(GbkCodeOfPair(Key)));
    return Table;
  }();
  return Letters.get();
}

const std::uint16_t* CodePointPhraseLetters() {
  static const auto Letters = [] {
    auto Table = std::make_unique<std::uint16_t[]>(CodePointCount);
    for (int CodePoint = 0x80; CodePoint < CodePointCount; ++CodePoint)
      Table[CodePoint] = static_cast<std::uint16_t>(
          PhraseLetterOfCode(CodePointGBK[CodePoint]));
    return Table;
  }();
  return Letters.get();
}

}  // namespace IMCode::Detail
