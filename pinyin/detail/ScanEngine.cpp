// TScanEngine: the scan that composes the three stages, and the two renders,
// text and records.
//
// The loop (ScanBytes) is one template over the decoder, the choice and the
// render, so that each combination is compiled on its own with every stage
// inlined; the stages themselves are the small functions of Decode.h,
// Choose.h and the render classes below. What must outlive one call of the
// loop lives in the engine, and is taken into locals for the loop's length.
#include "pinyin/detail/ScanEngine.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <stdexcept>
#include <string>

#include "pinyin/Styles.h"
#include "pinyin/detail/AsciiFilter.h"
#include "pinyin/detail/AsciiRun.h"
#include "pinyin/detail/Decode.h"
#include "pinyin/detail/LayoutTexts.h"
#include "pinyin/detail/Pieces.h"
#include "pinyin/detail/Styles.h"

namespace IMCode::Detail {
namespace {

bool IsBlank(char Byte) { return static_cast<unsigned char>(Byte) <= 0x20; }

// Room that one step of the scan may need: a piece is copied whole (up to 16
// bytes), and the filter of an ASCII run writes up to 16 bytes past its end.
constexpr std::size_t StepRoom = 32;
static_assert(StepRoom >= MaxPieceBytes);
static_assert(TScanEngine::MinRoom >= 2 * StepRoom);

// A cut this far away is never reached: it stands for no cut at all.
constexpr std::int64_t Unreachable = std::int64_t{1} << 62;

}  // namespace

// ------------------------------------------------------------ the renders

// Writes the text of each reading into the caller's window: the mode's
// pieces, joined, with the MaxLen cut counted in joined bytes when Cut. The
// trim and the blanks held are EndText's and Drain's. A render lives in the
// scan's locals for one call, so that the compiler keeps its output pointer
// in a register; Close hands its state back.
template <class TPiece>
class TScanEngine::TTextRender {
 public:
  TTextRender(TScanEngine& Engine, TOutputWindow& Window,
              const TPieceSetOf<TPiece>& Set)
      : Engine(&Engine),
        Window(&Window),
        Set(&Set),
        Out(Window.Out),
        Safe(Window.End - StepRoom),
        Left(Engine.CutLeft),
        Open(Engine.TextOpen),
        KeepAll((Engine.Options.Mode & pyKeepNonAlnum) != 0) {}

  // Hands the state back to the engine and the window.
  void Close() const {
    Window->Out = Out;
    Engine->CutLeft = Left;
    Engine->TextOpen = Open;
  }

  MIVORA_HOT_STEP bool HasRoom() const { return Out < Safe; }

  template <bool Cut>
  MIVORA_HOT_STEP void PutSingle(unsigned Byte) {
    Open = true;
    Put<Cut>(Set->Singles[Byte]);
  }

  template <bool Cut>
  MIVORA_HOT_STEP void PutCharacter(TReading Reading, unsigned /*Code*/,
                                    const unsigned char* /*At*/,
                                    int /*Length*/) {
    Open = true;
    Put<Cut>(Set->Pieces[Reading]);
  }

  // Whether a run of plain ASCII may be taken whole: with a cut, only while
  // the cut is ahead.
  template <bool Cut>
  bool TakesAsciiRun() const {
    return !Cut || Left > 0;
  }

  // A run of ASCII from In, copied whole or filtered; returns its length, at
  // least 1. With Lines the run stops at a line feed, which ends a text; else
  // its line feeds are counted in *LineFeeds. With a cut the run stops where
  // the cut may fall: each byte adds at most itself to the joined text.
  template <bool Cut>
  MIVORA_HOT_STEP std::size_t PutAsciiRun(const unsigned char* In,
                                          const unsigned char* End, bool Lines,
                                          std::uint64_t* LineFeeds) {
    std::size_t Most =
        std::min<std::size_t>(static_cast<std::size_t>(End - In),
                              static_cast<std::size_t>(Safe - Out));
    if constexpr (Cut) Most = std::min<std::size_t>(Most, Left);
    const std::size_t Run =
        Lines ? PlainAsciiPrefix(In, Most) : AsciiPrefix(In, Most, LineFeeds);
    Open = true;
    char* const Start = Out;
    if (KeepAll) {
      std::memcpy(Out, In, Run);
      Out += Run;
    } else {
      Out = KeepAsciiLettersAndDigits(In, Run, Out);
    }
    // An ASCII byte is one byte of the output as of the joined text.
    if constexpr (Cut) Left -= Out - Start;
    return Run;
  }

  void EndText() {
    Engine->CutLeft = Left;
    Out = Engine->EndText(Window->Begin, Out);
    Left = Engine->CutLeft;
    Open = false;
  }

 private:
  template <bool Cut>
  MIVORA_HOT_STEP void Put(const TPiece& Piece) {
    std::memcpy(Out, Piece.Bytes, sizeof Piece.Bytes);
    if constexpr (Cut) {
      if (Piece.Joined >= Left) {
        // The cut falls in this piece or has been reached before it.
        Out += OutputBytesOfJoinedPrefix(
            Piece, static_cast<std::size_t>(std::max<std::int64_t>(Left, 0)),
            Engine->Utf8);
        Left = 0;
        return;
      }
      Left -= Piece.Joined;
    }
    Out += Piece.Length;
  }

  TScanEngine* Engine;
  TOutputWindow* Window;
  const TPieceSetOf<TPiece>* Set;
  char* Out;
  char* Safe;
  std::int64_t Left;
  bool Open;
  bool KeepAll;
};

// Writes the texts in the general layouts: the Text and Slug layouts, the
// Pinyin layout with words joined or every reading, all of which space a
// text by its neighbours, so that a separator is written only once what
// follows it is known (in the Pinyin layout, each character's text is
// followed by its space as ever, and a word's space is taken back when the
// word goes on). The cut counts the bytes written and never falls inside a
// character. Its state between calls is the engine's (Last ... AfterEllipsis).
template <class TPiece>
class TScanEngine::TLayoutRender {
 public:
  TLayoutRender(TScanEngine& Engine, TOutputWindow& Window,
                const TPieceSetOf<TPiece>& Set)
      : Engine(&Engine),
        Window(&Window),
        Set(&Set),
        Out(Window.Out),
        Safe(Window.End - LayoutStepRoom),
        Left(Engine.CutLeft),
        Open(Engine.TextOpen),
        Layout(Engine.Options.Layout),
        KeepAll((Engine.Options.Mode & pyKeepNonAlnum) != 0),
        MarkUnknown((Engine.Options.Mode & pyMarkUnknown) != 0),
        JoinWords(Engine.Options.JoinWords),
        AllReadings(Engine.Options.AllReadings),
        SeparatorLength(Engine.Options.Separator.size()) {
    // A copy of its own, to be copied 16 bytes at a time.
    Engine.Options.Separator.copy(Separator, sizeof Separator);
  }

  void Close() const {
    Window->Out = Out;
    Engine->CutLeft = Left;
    Engine->TextOpen = Open;
  }

  bool HasRoom() const { return Out < Safe; }

  template <bool Cut>
  bool TakesAsciiRun() const {
    return !Cut || Left > 0;
  }

  // A run of ASCII: its first byte spaced by what stands before it, the
  // rest as it stands in the text layout (filtered in the Pinyin layout,
  // lower-cased with each run of the rest one separator in a slug).
  template <bool Cut>
  MIVORA_HOT_STEP std::size_t PutAsciiRun(const unsigned char* In,
                                          const unsigned char* End, bool Lines,
                                          std::uint64_t* LineFeeds) {
    const std::size_t Most =
        std::min<std::size_t>(static_cast<std::size_t>(End - In),
                              static_cast<std::size_t>(Safe - Out));
    const std::size_t Run =
        Lines ? PlainAsciiPrefix(In, Most) : AsciiPrefix(In, Most, LineFeeds);
    switch (Layout) {
      case TLayout::Text:
        PutSingle<Cut>(In[0]);
        if (Run > 1) {
          Write<Cut>(
              std::string_view(reinterpret_cast<const char*>(In + 1), Run - 1));
          Engine->Last = ClassOf(In[Run - 1]);
        }
        break;
      case TLayout::Slug:
        if constexpr (Cut) {
          for (std::size_t I = 0; I < Run; ++I) PutSingle<Cut>(In[I]);
        } else {
          PutSlugRun(In, Run);
        }
        break;
      case TLayout::Pinyin: {
        Open = true;
        char* const Start = Out;
        if (KeepAll) {
          Write<Cut>(std::string_view(reinterpret_cast<const char*>(In), Run));
        } else if (!Cut || static_cast<std::uint64_t>(Left) >= Run) {
          Out = KeepAsciiLettersAndDigits(In, Run, Out);
          if constexpr (Cut) Left -= Out - Start;
        } else {
          for (std::size_t I = 0; I < Run; ++I) PutSingle<Cut>(In[I]);
        }
        if (Out > Start) Engine->Last = TLast::Word;
        break;
      }
    }
    return Run;
  }

  // A slug's run of ASCII without a cut: letters and digits in lower case,
  // each run of the rest one separator, none at the start.
  MIVORA_HOT_STEP void PutSlugRun(const unsigned char* In, std::size_t Run) {
    Open = true;
    TLast Last = Engine->Last;
    bool Break = Engine->SpaceAfterMark;
    for (std::size_t I = 0; I < Run; ++I) {
      const unsigned Byte = In[I];
      if (!IsLetterOrDigit(Byte)) {
        Break = Break || Last != TLast::Nothing;
        continue;
      }
      if ((Break || Last == TLast::Syllable) && Last != TLast::Nothing)
        WriteSeparator<false>();
      Break = false;
      *Out++ =
          static_cast<char>(Byte >= 'A' && Byte <= 'Z' ? Byte + 0x20 : Byte);
      Last = TLast::Word;
    }
    Engine->Last = Last;
    Engine->SpaceAfterMark = Break;
  }

  // What a byte of the text layout leaves for the spacing of what follows.
  static TLast ClassOf(unsigned Byte) {
    if (IsLetterOrDigit(Byte)) return TLast::Word;
    if (Byte == '\n') return TLast::Nothing;
    if (Byte == ' ' || Byte == '\t' || Byte == '\r') return TLast::Blank;
    return TLast::Other;
  }

  template <bool Cut>
  void PutSingle(unsigned Byte) {
    Open = true;
    const bool Word = IsLetterOrDigit(Byte);
    switch (Layout) {
      case TLayout::Pinyin:
        if (!KeepAll && !Word) return;
        Write<Cut>(Byte);
        Engine->Last = Byte <= 0x20 ? TLast::Blank : TLast::Word;
        return;
      case TLayout::Slug:
        if (!Word) return SlugBreak();
        if (Engine->Last == TLast::Syllable || Engine->SpaceAfterMark)
          PutSlugSeparator<Cut>();
        Write<Cut>(Byte >= 'A' && Byte <= 'Z' ? Byte + 0x20 : Byte);
        Engine->Last = TLast::Word;
        return;
      case TLayout::Text:
        break;
    }
    if (Word) {
      if (Engine->Last == TLast::Syllable)
        WriteSeparator<Cut>();
      else
        PutSpaceAfterMark<Cut>();
      Engine->Last = TLast::Word;
    } else if (Byte == ' ' || Byte == '\t' || Byte == '\r' || Byte == '\n') {
      // A space of the text's own: no space of a mark beside it, and none
      // before a line end.
      Engine->SpaceAfterMark = false;
      Engine->Last = Byte == '\n' ? TLast::Nothing : TLast::Blank;
    } else {
      PutSpaceAfterMark<Cut>();
      Engine->Last = TLast::Other;
    }
    Write<Cut>(Byte);
    Engine->AfterEllipsis = false;
  }

  template <bool Cut>
  void PutCharacter(TReading Reading, unsigned Code, const unsigned char* At,
                    int Length) {
    Open = true;
    const bool GoesOn = (Reading & ContinuesWord) != 0;
    Reading &= ReadingMask;
    const unsigned Piece = PieceOf(Reading);
    const bool Syllable = Piece != NoReadingPiece && Piece < SyllableCount;
    const TPiece& Own = Set->Pieces[Reading];
    // Less its space; U+20AC, the single byte 0x80 of GBK, has none.
    std::string_view Text(Own.Bytes,
                          Piece == EuroPiece ? Own.Length : Own.Length - 1u);
    if (AllReadings && Syllable) [[unlikely]] {
      Engine->Readings =
          AllReadingsText(Code, Reading, Text, Engine->Options, Engine->Utf8);
      Text = Engine->Readings;
    }
    // A syllable of no text in the style (the initial of 鱼) is no text in
    // the layouts that space by neighbours.
    if (Syllable && Text.empty() && Layout != TLayout::Pinyin) return;
    switch (Layout) {
      case TLayout::Pinyin:
        if (GoesOn && JoinWords && TakeBackSpace<Cut>()) {
          if (StartsWithVowel(Text)) Write<Cut>('\'');
        }
        if (Piece == EuroPiece) {
          Write<Cut>(Text);
          if (!Text.empty()) Engine->Last = TLast::Other;
          return;
        }
        Write<Cut>(Text);
        Write<Cut>(' ');
        if (!Text.empty()) Engine->Last = TLast::Syllable;
        return;
      case TLayout::Slug:
        if (!Syllable) return SlugBreak();
        if (!(GoesOn && JoinWords) &&
            (Engine->Last != TLast::Nothing || Engine->SpaceAfterMark))
          PutSlugSeparator<Cut>();
        Write<Cut>(Text);
        Engine->Last = TLast::Syllable;
        Engine->SpaceAfterMark = false;
        return;
      case TLayout::Text:
        break;
    }
    if (Syllable) {
      if (GoesOn && JoinWords && Engine->Last == TLast::Syllable) {
        if (StartsWithVowel(Text)) Write<Cut>('\'');
      } else if (Engine->Last == TLast::Syllable ||
                 Engine->Last == TLast::Word) {
        WriteSeparator<Cut>();
      } else {
        PutSpaceAfterMark<Cut>();
      }
      Write<Cut>(Text);
      Engine->Last = TLast::Syllable;
      Engine->AfterEllipsis = false;
      return;
    }
    PutMarkOrCharacter<Cut>(Code, At, Length, Piece == NoReadingPiece);
  }

  void EndText() {
    Engine->CutLeft = Left;
    Out = Engine->EndText(Window->Begin, Out);
    Left = Engine->CutLeft;
    Open = false;
  }

 private:
  static bool IsLetterOrDigit(unsigned Byte) {
    return (Byte >= '0' && Byte <= '9') || (Byte >= 'A' && Byte <= 'Z') ||
           (Byte >= 'a' && Byte <= 'z');
  }

  static bool StartsWithVowel(std::string_view Text) {
    if (Text.empty()) return false;
    // a, o, e, and their tone letters (UTF-8 and GBK alike start with a
    // byte above ASCII: the letter's first byte tells it only in part, so
    // the plain letters are what counts; marks styles spell ā as C4 81, GBK
    // as A8 A1).
    const auto First = static_cast<unsigned char>(Text[0]);
    if (First == 'a' || First == 'o' || First == 'e') return true;
    static constexpr std::string_view Vowels[] = {
        "\xC4\x81", "\xC3\xA1", "\xC7\x8E", "\xC3\xA0",   // ā á ǎ à
        "\xC5\x8D", "\xC3\xB3", "\xC7\x92", "\xC3\xB2",   // ō ó ǒ ò
        "\xC4\x93", "\xC3\xA9", "\xC4\x9B", "\xC3\xA8",   // ē é ě è
        "\xA8\xA1", "\xA8\xA2", "\xA8\xA3", "\xA8\xA4",   // ā á ǎ à in GBK
        "\xA8\xAD", "\xA8\xAE", "\xA8\xAF", "\xA8\xB0",   // ō ó ǒ ò
        "\xA8\xA5", "\xA8\xA6", "\xA8\xA7", "\xA8\xA8"};  // ē é ě è
    for (const std::string_view Vowel : Vowels)
      if (Text.starts_with(Vowel)) return true;
    return false;
  }

  // Pinyin layout: the space after the last character's text, taken back
  // so that a word is written together. It is there to take: the space
  // written last waits in the window (Drain keeps a few blanks there).
  template <bool Cut>
  bool TakeBackSpace() {
    if (Engine->Last != TLast::Syllable || Out == Window->Begin ||
        Out[-1] != ' ')
      return false;
    --Out;
    if constexpr (Cut) ++Left;
    return true;
  }

  template <bool Cut>
  void PutSpaceAfterMark() {
    if (Engine->SpaceAfterMark) Write<Cut>(' ');
    Engine->SpaceAfterMark = false;
  }

  // A slug: one separator for every run of what is no letter or digit,
  // none at either end.
  void SlugBreak() {
    if (Engine->Last != TLast::Nothing) Engine->SpaceAfterMark = true;
  }
  template <bool Cut>
  void PutSlugSeparator() {
    if (Engine->Last != TLast::Nothing) Write<Cut>(Engine->Options.Separator);
    Engine->SpaceAfterMark = false;
  }

  // Text layout: a character that is no syllable stays as it stands, but
  // for Chinese punctuation, which becomes its ASCII counterpart spaced as
  // English spaces it, and a character without reading, "?" with the mode's
  // mark.
  template <bool Cut>
  void PutMarkOrCharacter(unsigned Code, const unsigned char* At, int Length,
                          bool Unread) {
    const TMark Mark = MarkOfCode(Code);
    switch (Mark.Spacing) {
      case TMarkSpacing::Trailing:
        Engine->SpaceAfterMark = false;
        Write<Cut>(Mark.Ascii);
        Engine->SpaceAfterMark = true;
        break;
      case TMarkSpacing::Ellipsis:
        // Two marks of … are one ellipsis.
        if (!Engine->AfterEllipsis) {
          Engine->SpaceAfterMark = false;
          Write<Cut>(Mark.Ascii);
          Engine->SpaceAfterMark = true;
        }
        Engine->Last = TLast::Other;
        Engine->AfterEllipsis = !Engine->AfterEllipsis;
        return;
      case TMarkSpacing::Opening:
        if (Engine->SpaceAfterMark || Engine->Last == TLast::Syllable ||
            Engine->Last == TLast::Word)
          Write<Cut>(' ');
        Engine->SpaceAfterMark = false;
        Write<Cut>(Mark.Ascii);
        break;
      case TMarkSpacing::Closing:
        Engine->SpaceAfterMark = false;
        Write<Cut>(Mark.Ascii);
        Engine->SpaceAfterMark = true;
        break;
      case TMarkSpacing::Dash:
        Engine->SpaceAfterMark = false;
        Write<Cut>(Mark.Ascii);
        break;
      case TMarkSpacing::NotAMark:
        PutSpaceAfterMark<Cut>();
        if (MarkUnknown && Unread && IsHan(Code))
          Write<Cut>('?');
        else
          Write<Cut>(std::string_view(reinterpret_cast<const char*>(At),
                                      static_cast<std::size_t>(Length)));
        break;
    }
    Engine->Last = TLast::Other;
    Engine->AfterEllipsis = false;
  }

  // A Han character of GBK (levels 1 and 2 and the extensions), as opposed
  // to its symbols.
  static bool IsHan(unsigned Code) {
    const unsigned Lead = Code >> 8;
    return (Lead >= 0xB0 && Lead <= 0xF7) || (Lead >= 0x81 && Lead <= 0xA0) ||
           (Lead >= 0xAA && Lead <= 0xFE && (Code & 0xFF) < 0xA1);
  }

  template <bool Cut>
  MIVORA_HOT_STEP void WriteSeparator() {
    if (SeparatorLength <= 16 && (!Cut || Left >= 16)) {
      std::memcpy(Out, Separator, 16);
      Out += SeparatorLength;
      if constexpr (Cut) Left -= static_cast<std::int64_t>(SeparatorLength);
      return;
    }
    Write<Cut>(std::string_view(Separator, SeparatorLength));
  }

  template <bool Cut>
  MIVORA_HOT_STEP void Write(unsigned Byte) {
    if constexpr (Cut) {
      if (Left <= 0) return;
      --Left;
    }
    *Out++ = static_cast<char>(Byte);
  }

  template <bool Cut>
  MIVORA_HOT_STEP void Write(std::string_view Bytes) {
    if (Bytes.size() <= 16 && (!Cut || Left >= 16) && ReadableFrom(Bytes)) {
      // Copied 16 bytes whole, as pieces are: no call of memcpy.
      std::memcpy(Out, Bytes.data(), 16);
      Out += Bytes.size();
      if constexpr (Cut) Left -= static_cast<std::int64_t>(Bytes.size());
      return;
    }
    if constexpr (Cut) {
      if (Left <= 0) return;
      if (static_cast<std::uint64_t>(Left) < Bytes.size()) {
        // Whole characters only.
        std::size_t Keep = static_cast<std::size_t>(Left);
        while (Keep > 0 && !StartsCharacter(Bytes, Keep)) --Keep;
        Bytes = Bytes.substr(0, Keep);
        Left = 0;
      } else {
        Left -= static_cast<std::int64_t>(Bytes.size());
      }
    }
    std::memcpy(Out, Bytes.data(), Bytes.size());
    Out += Bytes.size();
  }

  // Whether a character starts at Bytes[At] (At inside Bytes).
  bool StartsCharacter(std::string_view Bytes, std::size_t At) const {
    if (Engine->Utf8)
      return (static_cast<unsigned char>(Bytes[At]) & 0xC0) != 0x80;
    // GBK: count the characters from the start.
    std::size_t I = 0;
    while (I < At) I += static_cast<unsigned char>(Bytes[I]) >= 0x81 ? 2 : 1;
    return I == At;
  }

  // Whether 16 bytes may be read from Bytes: those of a piece (a piece set
  // holds them whole) and of the separator.
  bool ReadableFrom(std::string_view Bytes) const {
    const auto* Data = reinterpret_cast<const TPiece*>(Bytes.data());
    return (Data >= Set->Pieces.get() &&
            Data < Set->Pieces.get() + (ReadingMask + 1) - 1) ||
           Bytes.data() == Separator;
  }

  TScanEngine* Engine;
  TOutputWindow* Window;
  const TPieceSetOf<TPiece>* Set;
  char* Out;
  char* Safe;
  std::int64_t Left;
  bool Open;
  const TLayout Layout;
  const bool KeepAll;
  const bool MarkUnknown;
  const bool JoinWords;
  const bool AllReadings;
  char Separator[64 + 16] = {};
  const std::size_t SeparatorLength;
};

// Hands each character's reading on as a record, with where it stands in the
// input; single bytes, which have no reading, give none.
class TScanEngine::TRecordRender {
 public:
  TRecordRender(TReadingWindow& Window, const unsigned char* Base,
                std::uint64_t BaseOffset)
      : Window(&Window), Out(Window.Out), Base(Base), BaseOffset(BaseOffset) {}

  void Close() const { Window->Out = Out; }
  bool HasRoom() const { return Out < Window->End; }

  template <bool>
  void PutSingle(unsigned) {}

  template <bool>
  void PutCharacter(TReading Reading, unsigned Code, const unsigned char* At,
                    int Length) {
    // U+20AC is a single byte in GBK terms.
    if (PieceOf(Reading) == EuroPiece) return;
    *Out++ = {BaseOffset + static_cast<std::uint64_t>(At - Base),
              static_cast<std::uint16_t>(Code), Reading,
              static_cast<std::uint8_t>(Length)};
  }

  template <bool>
  bool TakesAsciiRun() const {
    return true;
  }
  template <bool>
  std::size_t PutAsciiRun(const unsigned char* In, const unsigned char* End,
                          bool Lines, std::uint64_t* LineFeeds) {
    const auto Most = static_cast<std::size_t>(End - In);
    return Lines ? PlainAsciiPrefix(In, Most)
                 : AsciiPrefix(In, Most, LineFeeds);
  }
  void EndText() {}

 private:
  TReadingWindow* Window;
  TCharacterReading* Out;
  const unsigned char* Base;
  std::uint64_t BaseOffset;
};

// ------------------------------------------------------------ the engine

bool TScanEngine::WindowFull(const TOutputWindow& Window) const {
  return Window.Out >= Window.End - (General ? LayoutStepRoom : StepRoom);
}

namespace {

// Whether the general render writes the texts: every layout and option but
// the conversion's own layout.
bool UsesGeneralRender(const TOptions& Options) {
  return Options.Layout != TLayout::Pinyin || Options.AllReadings ||
         (Options.JoinWords && Options.Readings == TReadings::Phrases);
}

}  // namespace

TScanEngine::TScanEngine(TTextEncoding Encoding, const TOptions& Options,
                         TBlankSpill* Spill)
    : Options(Options),
      Utf8(Encoding == TTextEncoding::Utf8),
      Toned(StyleWritesTones(Options.Style)),
      Cells(Utf8 ? CodePointCells(Toned) : GbkPairCells(Toned)),
      WordMask(Toned ? ReadingMask : PieceMask),
      NarrowPieces(StyleNeedsWidePieces(Options.Style)
                       ? nullptr
                       : &NarrowPiecesFor(Options.Mode < 0 ? 0 : Options.Mode,
                                          Utf8, Options.OneLine,
                                          Options.Style)),
      WidePieces(StyleNeedsWidePieces(Options.Style)
                     ? &WidePiecesFor(Options.Mode < 0 ? 0 : Options.Mode, Utf8,
                                      Options.OneLine, Options.Style)
                     : nullptr),
      LimitedCut(Options.Mode < 0 || Options.MaxLen < Unreachable),
      TextCut(Options.Mode < 0 ? 0 : std::max<std::int64_t>(Options.MaxLen, 0)),
      MarkPossible(Utf8 && Options.DropByteOrderMark),
      UserWords(Options.Words   ? &UserWordsOf(*Options.Words)
                : Options.Names ? &NoUserWords()
                                : nullptr),
      WordsOrNames(Options.Words != nullptr || Options.Names),
      Word{nullptr, 0, Options.Names},
      General(UsesGeneralRender(Options)),
      Trimmed(Options.Layout == TLayout::Pinyin),
      CutLeft(TextCut),
      Held(Spill) {}

std::size_t TScanEngine::Scan(std::string_view Input, TOutputWindow& Window) {
  if (General &&
      static_cast<std::size_t>(Window.End - Window.Begin) < MinLayoutWindow)
    throw std::length_error("the window of the layout has less than " +
                            std::to_string(MinLayoutWindow) + " bytes");
  return ScanInput(Input, Window);
}

bool TScanEngine::Finish(TOutputWindow& Window) {
  if (static_cast<std::size_t>(Window.End - Window.Out) <
      (General ? LayoutStepRoom : MinRoom))
    return false;
  if (!FinishInput(Window)) return false;
  if (TextOpen) Window.Out = EndText(Window.Begin, Window.Out);
  return true;
}

std::size_t TScanEngine::ScanReadings(std::string_view Input,
                                      TReadingWindow& Window) {
  return ScanInput(Input, Window);
}

bool TScanEngine::FinishReadings(TReadingWindow& Window) {
  return FinishInput(Window);
}

void TScanEngine::Feed(std::string_view Input, TOutputWindow& Window,
                       const TPinyinSink& Sink, bool SkipPastCut) {
  // A whole text is read in steps, so that the rest of a long one is
  // skipped once its cut is reached. A step is no longer than the joined
  // bytes the cut still allows (bytes that give no pinyin only make more
  // steps), so that a short cut such as the window's 255 reads a few
  // hundred bytes of a text of any size rather than 16 KiB of it.
  const bool InSteps = SkipPastCut && !Options.TextPerLine;
  constexpr std::int64_t LongestStep = 16 * 1024, ShortestStep = 64;
  while (!Input.empty() && !(SkipPastCut && CutReached())) {
    const std::size_t Step = InSteps ? static_cast<std::size_t>(std::clamp(
                                           CutLeft, ShortestStep, LongestStep))
                                     : Input.size();
    std::string_view Part = Input.substr(0, Step);
    Input.remove_prefix(Part.size());
    while (!Part.empty()) {
      Part.remove_prefix(Scan(Part, Window));
      if (!Part.empty()) Drain(Window, Sink);
    }
  }
  Drain(Window, Sink);
}

void TScanEngine::FinishTo(TOutputWindow& Window, const TPinyinSink& Sink) {
  while (!Finish(Window)) Drain(Window, Sink);
  Drain(Window, Sink);
}

std::size_t TScanEngine::TakeByteOrderMark(std::string_view Input) {
  static constexpr unsigned char Mark[] = {0xEF, 0xBB, 0xBF};
  std::size_t Taken = 0;
  while (CarryLength < sizeof Mark && Taken < Input.size()) {
    const auto Byte = static_cast<unsigned char>(Input[Taken++]);
    Carry[CarryLength++] = Byte;
    if (Byte != Mark[CarryLength - 1]) {
      MarkPossible = false;  // the bytes in Carry are text
      return Taken;
    }
  }
  if (CarryLength == sizeof Mark) {
    MarkPossible = false;
    CarryLength = 0;  // the mark is dropped, never converted
    Consumed += sizeof Mark;
  }
  return Taken;
}

template <class TWindow>
std::size_t TScanEngine::ScanInput(std::string_view Input, TWindow& Window) {
  const auto* const Begin =
      reinterpret_cast<const unsigned char*>(Input.data());
  const auto* const InEnd = Begin + Input.size();
  const unsigned char* In = Begin;
  const auto Read = [&] { return static_cast<std::size_t>(In - Begin); };
  if (MarkPossible) {
    In += TakeByteOrderMark(Input);
    if (MarkPossible) return Read();  // all of Input may be the mark's
  }
  if (CarryLength > 0) {
    In += ScanCarry(std::string_view(reinterpret_cast<const char*>(In),
                                     static_cast<std::size_t>(InEnd - In)),
                    Window);
    if (CarryLength > 0) return Read();
  }
  const unsigned char* const Start = In;
  In = Dispatch(In, InEnd, false, Consumed, Window);
  Consumed += static_cast<std::size_t>(In - Start);
  if (In < InEnd && !WindowFull(Window)) {
    // Not stopped by a full window: a character, or in phrase mode what may
    // be a word, is cut by the end of the block, and waits for the rest.
    CarryLength = static_cast<std::size_t>(InEnd - In);
    assert(CarryLength <= CarryCapacity);
    std::memcpy(Carry, In, CarryLength);
    In = InEnd;
  }
  return Read();
}

template <class TWindow>
std::size_t TScanEngine::ScanCarry(std::string_view Input, TWindow& Window) {
  if (Input.empty() || WindowFull(Window)) return 0;
  // The carried bytes and enough of this block to settle them: the rest of a
  // character, or of what may be a word.
  unsigned char Joined[2 * CarryCapacity];
  const std::size_t Taken = std::min<std::size_t>(Input.size(), CarryCapacity);
  std::memcpy(Joined, Carry, CarryLength);
  std::memcpy(Joined + CarryLength, Input.data(), Taken);
  const std::size_t Used = static_cast<std::size_t>(
      Dispatch(Joined, Joined + CarryLength + Taken, false, Consumed, Window) -
      Joined);
  if (Used < CarryLength) {
    if (WindowFull(Window)) {
      // The window filled inside the carried bytes: the rest of them waits
      // for the next call, after a Drain.
      std::memmove(Carry, Carry + Used, CarryLength - Used);
      CarryLength -= Used;
      Consumed += Used;
      return 0;
    }
    // Still waiting: the block was shorter than what settles the carried
    // bytes, so all of it joins them.
    CarryLength += Taken - Used;
    assert(CarryLength <= CarryCapacity);
    std::memmove(Carry, Joined + Used, CarryLength);
    Consumed += Used;
    return Taken;
  }
  const std::size_t FromInput = Used - CarryLength;
  Consumed += Used;
  CarryLength = 0;
  return FromInput;
}

template <class TWindow>
bool TScanEngine::FinishInput(TWindow& Window) {
  MarkPossible = false;  // bytes held as the start of a mark are text
  if (CarryLength == 0) return true;
  if (WindowFull(Window)) return false;
  const std::size_t Used = static_cast<std::size_t>(
      Dispatch(Carry, Carry + CarryLength, true, Consumed, Window) - Carry);
  Consumed += Used;
  if (Used < CarryLength) {
    // The window filled: the rest of the carried bytes waits for a Drain.
    std::memmove(Carry, Carry + Used, CarryLength - Used);
    CarryLength -= Used;
    return false;
  }
  CarryLength = 0;
  return true;
}

template <class TWindow>
const unsigned char* TScanEngine::Dispatch(const unsigned char* In,
                                           const unsigned char* InEnd,
                                           bool AtEnd, std::uint64_t Offset,
                                           TWindow& Window) {
  if constexpr (std::is_same_v<TWindow, TOutputWindow>) {
    if (General) {
      if (WidePieces) {
        const TLayoutRender<TWidePiece> Render(*this, Window, *WidePieces);
        if (LimitedCut) return DispatchChoice<true>(In, InEnd, AtEnd, Render);
        return DispatchChoice<false>(In, InEnd, AtEnd, Render);
      }
      const TLayoutRender<TNarrowPiece> Render(*this, Window, *NarrowPieces);
      if (LimitedCut) return DispatchChoice<true>(In, InEnd, AtEnd, Render);
      return DispatchChoice<false>(In, InEnd, AtEnd, Render);
    }
    if (WidePieces) {
      const TTextRender<TWidePiece> Render(*this, Window, *WidePieces);
      if (LimitedCut) return DispatchChoice<true>(In, InEnd, AtEnd, Render);
      return DispatchChoice<false>(In, InEnd, AtEnd, Render);
    }
    const TTextRender<TNarrowPiece> Render(*this, Window, *NarrowPieces);
    if (LimitedCut) return DispatchChoice<true>(In, InEnd, AtEnd, Render);
    return DispatchChoice<false>(In, InEnd, AtEnd, Render);
  } else {
    return DispatchChoice<false>(In, InEnd, AtEnd,
                                 TRecordRender(Window, In, Offset));
  }
}

template <bool Cut, class TRender>
const unsigned char* TScanEngine::DispatchChoice(const unsigned char* In,
                                                 const unsigned char* InEnd,
                                                 bool AtEnd, TRender Render) {
  if (WordsOrNames) {
    if (Utf8)
      return ScanBytes<TUtf8Decode, TWordsChoice<TUtf8Decode>, Cut>(
          In, InEnd, AtEnd, Render);
    return ScanBytes<TGbkDecode, TWordsChoice<TGbkDecode>, Cut>(In, InEnd,
                                                                AtEnd, Render);
  }
  const bool Phrases = Options.Readings == TReadings::Phrases;
  if (Utf8) {
    if (Phrases)
      return ScanBytes<TUtf8Decode, TPhraseChoice<TUtf8Decode>, Cut>(
          In, InEnd, AtEnd, Render);
    return ScanBytes<TUtf8Decode, TTableChoice<TUtf8Decode>, Cut>(
        In, InEnd, AtEnd, Render);
  }
  if (Phrases)
    return ScanBytes<TGbkDecode, TPhraseChoice<TGbkDecode>, Cut>(In, InEnd,
                                                                 AtEnd, Render);
  return ScanBytes<TGbkDecode, TTableChoice<TGbkDecode>, Cut>(In, InEnd, AtEnd,
                                                              Render);
}

template <class TDecode, class TChoice, bool Cut, class TRender>
const unsigned char* TScanEngine::ScanBytes(const unsigned char* In,
                                            const unsigned char* InEnd,
                                            bool AtEnd, TRender Render) {
  const TDecode Decode{Cells};
  TChoice Choice(Word,
                 TChoiceSettings{WordMask, Cells, Toned && Options.ToneSandhi,
                                 General && Options.JoinWords},
                 UserWords, Options.Names);
  const bool Lines = Options.TextPerLine;

  while (In < InEnd && Render.HasRoom()) {
    const unsigned Byte = *In;
    if (Byte < 0x80) {
      // A run of plain ASCII, taken whole. Most runs between Han characters
      // are a byte or two, which the byte step below takes without looking
      // for the end of a run.
      if ((Byte != '\n' || !Lines) && In + 1 < InEnd && In[1] < 0x80 &&
          Render.template TakesAsciiRun<Cut>()) {
        In += Render.template PutAsciiRun<Cut>(In, InEnd, Lines, &Line);
        continue;
      }
      if (Byte == '\n') {
        ++Line;
        if (Lines) {
          Render.EndText();
          Choice.StartText();
          ++In;
          continue;
        }
      }
      Render.template PutSingle<Cut>(Byte);
      ++In;
      continue;
    }
    {
      // A run of characters of the decoder's run step (Han characters),
      // taken in a loop of its own that tests each character once.
      const unsigned char* const RunStart = In;
      bool Waiting = false;
      TCell Cell;
      unsigned Key;
      while (InEnd - In >= TDecode::RunBytes && Render.HasRoom() &&
             Decode.RunCharacter(In, &Cell, &Key)) {
        TReading Reading;
        if (!Choice.Choose(Cell, Key, In + TDecode::RunBytes, InEnd, AtEnd,
                           &Reading)) {
          Waiting = true;
          break;
        }
        Render.template PutCharacter<Cut>(Reading, TDecode::CodeOf(Key), In,
                                          TDecode::RunBytes);
        In += TDecode::RunBytes;
      }
      if (Waiting) break;  // what may be a word goes on in the next block
      if (In != RunStart) continue;
    }
    const TDecoded Char =
        Decode.Character(In, static_cast<std::size_t>(InEnd - In), AtEnd);
    if (Char.Kind == TDecoded::Wait) break;  // the rest comes with the next
    if (Char.Kind == TDecoded::Single) {
      if (Char.Invalid) NoteInvalid();
      Render.template PutSingle<Cut>(Byte);
      ++In;
      continue;
    }
    TReading Reading;
    if (!Choice.Choose(Char.Cell, Char.Key, In + Char.Length, InEnd, AtEnd,
                       &Reading))
      break;  // what may be a word goes on in the next block
    if (Char.Invalid) NoteInvalid();
    Render.template PutCharacter<Cut>(Reading, TDecode::CodeOf(Char.Key), In,
                                      Char.Length);
    In += Char.Length;
  }
  Render.Close();
  Word = Choice.Cursor();
  return In;
}

void TScanEngine::NoteInvalid() {
  ++Invalid;
  if (InvalidLine == 0) InvalidLine = Line;
}

char* TScanEngine::EndText(char* Begin, char* Out) {
  // The general render's place starts anew with each text.
  Last = TLast::Nothing;
  SpaceAfterMark = false;
  AfterEllipsis = false;
  if (!Trimmed) {
    // A layout that keeps the text as it stands trims nothing.
    if (Options.LineFeedAfterText) *Out++ = '\n';
    TextStart = static_cast<std::size_t>(Out - Begin);
    TextOpen = false;
    CutLeft = TextCut;
    return Out;
  }
  char* const Start = Begin + TextStart;
  char* End = Out;
  while (End > Start && IsBlank(End[-1])) --End;
  if (!HeldBeforeWindow && !Held.Empty()) {
    // Blanks of this text that Drain set aside: they stay only if text
    // follows them.
    if (End == Start)
      Held.Drop();
    else
      HeldBeforeWindow = true;
  }
  if (End > Start && !TextWrittenOut) {
    char* First = Start;
    while (IsBlank(*First)) ++First;
    if (First > Start) {
      std::memmove(Start, First, static_cast<std::size_t>(End - First));
      End -= First - Start;
    }
  }
  if (Options.LineFeedAfterText) *End++ = '\n';
  TextStart = static_cast<std::size_t>(End - Begin);
  TextOpen = false;
  TextWrittenOut = false;
  CutLeft = TextCut;
  return End;
}

void TScanEngine::Drain(TOutputWindow& Window, const TPinyinSink& Sink) {
  if (!Trimmed) {
    // Nothing waits: every byte written is settled.
    if (Window.Out > Window.Begin)
      Sink(std::string_view(
          Window.Begin, static_cast<std::size_t>(Window.Out - Window.Begin)));
    Window.Out = Window.Begin;
    TextStart = 0;
    return;
  }
  char* const Begin = Window.Begin;
  char* const Start = Begin + TextStart;
  char* const Out = Window.Out;
  if (HeldBeforeWindow) {
    Held.ReleaseTo(Sink);
    HeldBeforeWindow = false;
  }
  if (Start > Begin)
    Sink(std::string_view(Begin, static_cast<std::size_t>(Start - Begin)));

  // The text in progress: what ends in a byte above 0x20 is settled; blanks
  // after it wait, and blanks before its first such byte fall to the trim.
  char* Last = Out;
  while (Last > Start && IsBlank(Last[-1])) --Last;
  char* Tail = Out;
  if (Last > Start) {
    char* First = Start;
    if (!TextWrittenOut)
      while (IsBlank(*First)) ++First;
    if (!Held.Empty()) Held.ReleaseTo(Sink);
    Sink(std::string_view(First, static_cast<std::size_t>(Last - First)));
    TextWrittenOut = true;
    Tail = Last;
  } else if (TextWrittenOut) {
    Tail = Start;
  }

  // Waiting blanks stay in the window when they are few, else they go to
  // the hold, so that a text of blanks only never fills memory.
  const std::size_t Waiting = static_cast<std::size_t>(Out - Tail);
  const std::size_t Capacity = static_cast<std::size_t>(Window.End - Begin);
  if (Waiting > 0 && Held.Empty() && Waiting <= Capacity / 4 &&
      Capacity - Waiting >= MinRoom) {
    std::memmove(Begin, Tail, Waiting);
    Window.Out = Begin + Waiting;
  } else {
    if (Waiting > 0) Held.Add(std::string_view(Tail, Waiting));
    Window.Out = Begin;
  }
  TextStart = 0;
}

}  // namespace IMCode::Detail
