// The texts of LayoutTexts.h.
#include "pinyin/detail/LayoutTexts.h"

#include <vector>

#include "pinyin/Styles.h"
#include "pinyin/detail/Pieces.h"
#include "pinyin/detail/ReadingLists.h"
#include "pinyin/detail/Styles.h"
#include "pinyin/detail/ToneTables.h"

namespace IMCode::Detail {

// Looks up the GBK code by exact match; the ASCII text comes without its space, which the spacing
// kind adds. Corner brackets and book-title marks all become a straight double quote, and 、
// becomes a comma like ，. Any code not listed, 0 included, gives NotAMark with an empty text.
TMark MarkOfCode(unsigned Code) {
  using enum TMarkSpacing;
  switch (Code) {
    case 0xA3AC:
      return {Trailing, ","};  // ，
    case 0xA1A3:
      return {Trailing, "."};  // 。
    case 0xA3A1:
      return {Trailing, "!"};  // ！
    case 0xA3BF:
      return {Trailing, "?"};  // ？
    case 0xA3BA:
      return {Trailing, ":"};  // ：
    case 0xA3BB:
      return {Trailing, ";"};  // ；
    case 0xA1A2:
      return {Trailing, ","};  // 、
    case 0xA1B0:
      return {Opening, "\""};  // “
    case 0xA1B1:
      return {Closing, "\""};  // ”
    case 0xA1AE:
      return {Opening, "'"};  // ‘
    case 0xA1AF:
      return {Closing, "'"};  // ’
    case 0xA3A8:
      return {Opening, "("};  // （
    case 0xA3A9:
      return {Closing, ")"};  // ）
    case 0xA1B6:
      return {Opening, "\""};  // 《
    case 0xA1B7:
      return {Closing, "\""};  // 》
    case 0xA1B8:
      return {Opening, "\""};  // 「
    case 0xA1B9:
      return {Closing, "\""};  // 」
    case 0xA1BA:
      return {Opening, "\""};  // 『
    case 0xA1BB:
      return {Closing, "\""};  // 』
    case 0xA1BE:
      return {Opening, "["};  // 【
    case 0xA1BF:
      return {Closing, "]"};  // 】
    case 0xA1AD:
      return {Ellipsis, "..."};  // …
    case 0xA1AA:
      return {Dash, "-"};  // —
    default:
      return {NotAMark, {}};
  }
}

namespace {

// The text of a reading in the options' style and mode, without its space.
std::string_view TextOfReading(TReading Reading, const TOptions& Options,
                               bool Utf8Output) {
  // A negative mode is read as mode 0, so the piece tables are never indexed by a negative mode.
  const int Mode = Options.Mode < 0 ? 0 : Options.Mode;
  // Without tones, the bits outside PieceMask are dropped, so readings that differ only in tone
  // pick the same piece and give equal texts.
  if (!StyleWritesTones(Options.Style)) Reading &= PieceMask;
  const auto TextOf = [](const auto& Piece) {
    // A piece's Length counts one byte beyond its text, the space, which is left out; a Length of
    // 0 gives an empty view.
    return std::string_view(Piece.Bytes,
                            Piece.Length > 0 ? Piece.Length - 1u : 0u);
  };
  if (StyleNeedsWidePieces(Options.Style))
    return TextOf(
        WidePiecesFor(Mode, Utf8Output, Options.OneLine, Options.Style)
            .Pieces[Reading & ReadingMask]);
  return TextOf(
      NarrowPiecesFor(Mode, Utf8Output, Options.OneLine, Options.Style)
          .Pieces[Reading & ReadingMask]);
}

}  // namespace

std::string AllReadingsText(unsigned Code, TReading Chosen,
                            std::string_view Text, const TOptions& Options,
                            bool Utf8Output) {
  std::string Joined(Text);
  const unsigned Lead = Code >> 8, Trail = Code & 0xFF;
  // Only a lead of 0x81 to 0xFE with a trail of 0x40 to 0xFE has table entries; for example,
  // 0x00A3 has lead 0 and returns Text alone.
  if (Lead < 0x81 || Lead > 0xFE || Trail < 0x40 || Trail > 0xFE) return Joined;
  const unsigned Own = PieceOf(Chosen);
  if (Own == NoReadingPiece || Own >= SyllableCount) return Joined;
  // Written starts with Text, so a reading whose text equals the chosen one is never repeated.
  std::vector<std::string_view> Written{Text};
  const auto Add = [&](TReading Reading) {
    const std::string_view Next = TextOfReading(Reading, Options, Utf8Output);
    if (Next.empty()) return;
    // Each new text is compared with every text written so far, so a duplicate is added once; an
    // empty text is never added.
    for (const std::string_view Seen : Written)
      if (Seen == Next) return;
    Written.push_back(Next);
    Joined += '/';
    Joined += Next;
  };
  // The cell's own reading, in its own tone, where a word chose another.
  const int Index = GBKIndexOf(static_cast<unsigned char>(Lead),
                               static_cast<unsigned char>(Trail));
  // A table value of 0 means no table reading; otherwise the tone is shifted above the syllable to
  // form the reading.
  if (const unsigned Table = GBKPinyinIndex[Index]; Table != 0)
    Add(static_cast<TReading>(Table | unsigned{GBKToneIndex[Index]}
                                          << ToneShift));
  const TReadingList& List = ReadingListOf[Index];
  // The classical readings follow the modern ones in the list, so ClassicalReadings only extends
  // the count past them.
  const unsigned Count =
      List.Modern + (Options.ClassicalReadings ? List.Classical : 0);
  for (unsigned I = 0; I < Count; ++I) Add(ListedReadings[List.First + I]);
  return Joined;
}

}  // namespace IMCode::Detail
