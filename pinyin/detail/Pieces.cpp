// The piece sets of Pieces.h: the character texts of each mode and style,
// from the generated tables and the styles (Styles.h), as bytes of the
// output encoding.
#include "pinyin/detail/Pieces.h"

#include <array>
#include <atomic>
#include <cassert>
#include <mutex>
#include <string>
#include <string_view>

#include "pinyin/Styles.h"
#include "pinyin/detail/SpellingTables.h"
#include "pinyin/detail/Styles.h"

namespace IMCode::Detail {
namespace {

bool IsAsciiLetterOrDigit(unsigned Byte) {
  return (Byte >= '0' && Byte <= '9') || (Byte >= 'A' && Byte <= 'Z') ||
         (Byte >= 'a' && Byte <= 'z');
}

// The length of the UTF-8 sequence that starts with Lead.
std::size_t SequenceLength(unsigned char Lead) {
  return Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
}

// The GBK code of a character outside ASCII that a spelling uses, from the
// catalogue; 0 where GBK has none.
unsigned GbkOfSpellingCharacter(std::string_view Utf8) {
  for (int I = 0; I < SpellingCharacterCount; ++I)
    if (Utf8 == SpellingCharacters[I].Utf8) return SpellingCharacters[I].Gbk;
  return 0;
}

// A spelling in GBK; empty when a character of it has no GBK code.
std::string SpellingInGbk(std::string_view Utf8, bool* Complete) {
  std::string Gbk;
  *Complete = true;
  for (std::size_t At = 0; At < Utf8.size();) {
    const std::size_t Length =
        SequenceLength(static_cast<unsigned char>(Utf8[At]));
    if (Length == 1) {
      Gbk += Utf8[At++];
      continue;
    }
    const unsigned Code = GbkOfSpellingCharacter(Utf8.substr(At, Length));
    if (Code == 0) *Complete = false;
    Gbk += static_cast<char>(Code >> 8);
    Gbk += static_cast<char>(Code & 0xFF);
    At += Length;
  }
  return Gbk;
}

// One GBK byte of pinyin in the output encoding. Pinyin holds a byte 0x80 or
// above only as a kept single byte or a row-A3 byte, each followed by a space
// or the end of the text, so GBK decoding reads it alone: 0x80 is U+20AC,
// every other such byte is no character and becomes U+FFFD.
template <class TPiece>
void AppendOutputByte(unsigned char Byte, bool Utf8Output, TPiece& Piece) {
  if (!Utf8Output || Byte < 0x80) {
    Piece.Bytes[Piece.Length++] = static_cast<char>(Byte);
    return;
  }
  const char* Sequence = Byte == 0x80 ? "\xE2\x82\xAC" : "\xEF\xBF\xBD";
  for (int I = 0; I < 3; ++I) Piece.Bytes[Piece.Length++] = Sequence[I];
}

// The GBK bytes Text (the conversion's own texts, and the single bytes),
// and a separating space after them for a character, in the output
// encoding.
template <class TPiece>
TPiece BytePiece(std::string_view Text, bool Spaced, bool Utf8Output) {
  TPiece Piece{};
  for (const char Byte : Text)
    AppendOutputByte(static_cast<unsigned char>(Byte), Utf8Output, Piece);
  if (Spaced) Piece.Bytes[Piece.Length++] = ' ';
  Piece.Joined = static_cast<std::uint8_t>(Text.size() + (Spaced ? 1 : 0));
  return Piece;
}

// A syllable's text in a style (UTF-8, its letters outside ASCII two bytes
// each in GBK) and its separating space, in the output encoding. A spelling
// that GBK cannot write whole (the combining marks of m̄ and n̄, ㄫ, which
// only syllables of other readings take) is written as the tables spell the
// syllable.
template <class TPiece>
TPiece SyllablePiece(std::string_view Utf8, std::string_view Fallback,
                     bool Utf8Output) {
  bool Complete = true;
  std::string Gbk = SpellingInGbk(Utf8, &Complete);
  if (!Complete) {
    Utf8 = Fallback;
    Gbk = std::string(Fallback);
  }
  const std::string_view Bytes = Utf8Output ? Utf8 : std::string_view(Gbk);
  TPiece Piece{};
  assert(Bytes.size() < sizeof Piece.Bytes);
  Bytes.copy(Piece.Bytes, sizeof Piece.Bytes - 1);
  Piece.Length = static_cast<std::uint8_t>(Bytes.size());
  Piece.Bytes[Piece.Length++] = ' ';
  Piece.Joined = static_cast<std::uint8_t>(Gbk.size() + 1);
  for (const char Byte : Gbk)
    if (static_cast<unsigned char>(Byte) >= 0x80) Piece.Lettered = true;
  return Piece;
}

// The first character (UTF-8) of a text: a syllable without pyFullSyllable.
std::string_view FirstCharacter(std::string_view Utf8) {
  if (Utf8.empty()) return Utf8;
  return Utf8.substr(0, SequenceLength(static_cast<unsigned char>(Utf8[0])));
}

template <class TPiece>
std::unique_ptr<TPieceSetOf<TPiece>> MakePieceSet(int Mode, bool Utf8Output,
                                                  bool OneLine, TStyle Style) {
  const bool Full = Mode & pyFullSyllable;
  const bool Keep = Mode & pyKeepNonAlnum;
  const bool Toned = StyleWritesTones(Style);
  const std::string_view NoReading = Mode & pyMarkUnknown ? "?" : "";
  auto Set = std::make_unique<TPieceSetOf<TPiece>>();
  const std::size_t Count = Toned ? ReadingMask + 1 : PieceMask + 1;
  Set->Pieces = std::make_unique<TPiece[]>(Count);
  TPiece* const Pieces = Set->Pieces.get();
  const auto Character = [&](std::string_view Text) {
    return BytePiece<TPiece>(Text, true, Utf8Output);
  };

  for (std::size_t Reading = 0; Reading < Count; ++Reading)
    Pieces[Reading] = Character(NoReading);
  for (unsigned Tone = 0; Tone <= (Toned ? NeutralTone : 0); ++Tone) {
    for (unsigned Number = 1; Number < SyllableCount; ++Number) {
      const std::string Text = SyllableInStyle(Style, Number, Tone);
      const std::string_view Plain = Spellings[Number].Plain;
      // An empty slot gives the empty text, should a cell ever name one.
      Pieces[Number | Tone << ToneShift] = SyllablePiece<TPiece>(
          Full ? std::string_view(Text) : FirstCharacter(Text),
          Full ? Plain : Plain.substr(0, 1), Utf8Output);
    }
  }
  // Readings of the symbol rows are used whole in every mode and style.
  for (int Slot = 0; Slot < Row2NumberCount; ++Slot)
    Pieces[Row2PieceBase + Slot] = Character(Row2Numbers[Slot].View());
  for (int Slot = 0; Slot < GreekLetterCount; ++Slot)
    Pieces[GreekPieceBase + Slot] = Character(GreekLetters[Slot].View());
  // A full-width form of row A3 stands for the byte (trail - 0x80) mod 256,
  // which passes the same filter as a single-byte character.
  for (unsigned Trail = 0; Trail < 256; ++Trail) {
    unsigned Byte = (Trail - 0x80u) & 0xFFu;
    if (OneLine && (Byte == '\n' || Byte == '\r')) Byte = ' ';
    const char Text[1] = {static_cast<char>(Byte)};
    Pieces[Row3PieceBase + Trail] =
        Character(Keep || IsAsciiLetterOrDigit(Byte) ? std::string_view(Text, 1)
                                                     : std::string_view{});
  }
  for (unsigned Byte = 0; Byte < 256; ++Byte) {
    const char Text[1] = {static_cast<char>(Byte)};
    Set->Singles[Byte] = BytePiece<TPiece>(
        std::string_view(Text, Keep || IsAsciiLetterOrDigit(Byte) ? 1 : 0),
        false, Utf8Output);
  }
  // U+20AC is the single byte 0x80 of GBK.
  Pieces[EuroPiece] = Set->Singles[0x80];
  return Set;
}

// Each set is made when first asked for, once, and kept for the program's
// life; a set already made is found without a lock.
template <class TPiece>
const TPieceSetOf<TPiece>& CachedPieceSet(int Mode, bool Utf8Output,
                                          bool OneLine, TStyle Style) {
  constexpr std::size_t StyleCount = 7;
  constexpr std::size_t SetCount = 32 * StyleCount;
  static std::array<std::atomic<const TPieceSetOf<TPiece>*>, SetCount> Made{};
  static std::array<std::unique_ptr<TPieceSetOf<TPiece>>, SetCount> Owned;
  static std::mutex Making;
  const std::size_t Index = static_cast<std::size_t>(Style) * 32 +
                            (OneLine ? 16 : 0) + (Utf8Output ? 8 : 0) +
                            static_cast<std::size_t>(Mode & 7);
  assert(Index < SetCount);
  if (const auto* Set = Made[Index].load(std::memory_order_acquire))
    return *Set;
  const std::lock_guard<std::mutex> Lock(Making);
  if (!Owned[Index]) {
    Owned[Index] = MakePieceSet<TPiece>(Mode & 7, Utf8Output, OneLine, Style);
    Made[Index].store(Owned[Index].get(), std::memory_order_release);
  }
  return *Owned[Index];
}

}  // namespace

const TNarrowPieceSet& NarrowPiecesFor(int Mode, bool Utf8Output, bool OneLine,
                                       TStyle Style) {
  return CachedPieceSet<TNarrowPiece>(Mode, Utf8Output, OneLine, Style);
}

const TWidePieceSet& WidePiecesFor(int Mode, bool Utf8Output, bool OneLine,
                                   TStyle Style) {
  return CachedPieceSet<TWidePiece>(Mode, Utf8Output, OneLine, Style);
}

template <class TPiece>
std::size_t OutputBytesOfJoinedPrefix(const TPiece& Piece, std::size_t Joined,
                                      bool Utf8Output) {
  if (Piece.Length == Piece.Joined && !Piece.Lettered) return Joined;
  std::size_t Output = 0;
  while (Joined > 0 && Output < Piece.Length) {
    const auto Byte = static_cast<unsigned char>(Piece.Bytes[Output]);
    if (Byte < 0x80) {
      ++Output;
      --Joined;
    } else if (!Piece.Lettered) {
      // A kept byte of 0x80 or above: three bytes of UTF-8, one of GBK.
      Output += Utf8Output ? 3 : 1;
      --Joined;
    } else {
      // A letter of two GBK bytes: whole or not at all.
      if (Joined < 2) break;
      Output += Utf8Output ? SequenceLength(Byte) : 2;
      Joined -= 2;
    }
  }
  return Output;
}

template std::size_t OutputBytesOfJoinedPrefix(const TNarrowPiece&,
                                               std::size_t, bool);
template std::size_t OutputBytesOfJoinedPrefix(const TWidePiece&, std::size_t,
                                               bool);

}  // namespace IMCode::Detail
