// The engine: one pass over UTF-8 or GBK bytes in three stages. Decode finds
// each character and its cell (Decode.h), choose gives it a reading
// (Choose.h), render writes the reading (Pieces.h: the text of the mode,
// joined, cut and trimmed per text, blanks held, line ends) or hands it on as
// a record (TCharacterReading). The stages meet in one small per-character
// value, the reading, so a new way of choosing or of writing a reading is a
// stage of its own and never another loop.
//
// Every public face runs on it: TextToPinyin and Utf8ToPinyin, the scanner
// (PinyinScanner.h), the stream of readings (ReadingScanner.h). Internal to
// the core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pinyin/BlankHold.h"
#include "pinyin/Options.h"
#include "pinyin/Output.h"
#include "pinyin/detail/Choose.h"

namespace IMCode::Detail {

template <class TPiece>
struct TPieceSetOf;
template <std::size_t Width>
struct TPieceOf;

// The caller's memory for reading records: [Begin, Out) is written, [Out,
// End) is free.
struct TReadingWindow {
  TCharacterReading* Begin;
  TCharacterReading* Out;
  TCharacterReading* End;
};

class TScanEngine {
 public:
  // Scan and Finish write no text into a window with less room than this.
  static constexpr std::size_t MinRoom = 64;
  // The general layouts (Text, Slug, joined words, every reading) write a
  // character's text, which may be long, only into this much room: their
  // window must be larger than it.
  static constexpr std::size_t LayoutStepRoom = 1024;
  static constexpr std::size_t MinLayoutWindow = 2 * LayoutStepRoom;

  TScanEngine(TTextEncoding Encoding, const TOptions& Options,
              TBlankSpill* Spill = nullptr);
  TScanEngine(const TScanEngine&) = delete;
  TScanEngine& operator=(const TScanEngine&) = delete;

  // The text render: as TPinyinScanner's members of the same names.
  std::size_t Scan(std::string_view Input, TOutputWindow& Window);
  bool Finish(TOutputWindow& Window);
  void Drain(TOutputWindow& Window, const TPinyinSink& Sink);
  bool CutReached() const { return CutLeft <= 0; }

  // The one driver of the text render, for every caller that hands its
  // pinyin to a sink: Feed scans Input whole, draining Window into Sink
  // whenever it fills and once at the end; with SkipPastCut, a whole text
  // (not one per line) stops being read once its cut is reached, as the
  // rest can change nothing but the counts of invalid bytes. FinishTo ends
  // the input and hands the rest to Sink.
  void Feed(std::string_view Input, TOutputWindow& Window,
            const TPinyinSink& Sink, bool SkipPastCut = false);
  void FinishTo(TOutputWindow& Window, const TPinyinSink& Sink);

  // The record render: one record per character into Window; returns the
  // bytes read, all of Input unless the window fills. A window must have
  // room for MinRecords records.
  static constexpr std::size_t MinRecords = 8;
  std::size_t ScanReadings(std::string_view Input, TReadingWindow& Window);
  bool FinishReadings(TReadingWindow& Window);

  std::uint64_t FirstInvalidLine() const { return InvalidLine; }
  std::uint64_t InvalidBytes() const { return Invalid; }

 private:
  template <class TPiece>
  class TTextRender;
  template <class TPiece>
  class TLayoutRender;
  class TRecordRender;

  // The steps common to both renders; TWindow is the window of one of them.
  template <class TWindow>
  std::size_t ScanInput(std::string_view Input, TWindow& Window);
  // Whether a scan stopped because the window filled.
  bool WindowFull(const TOutputWindow& Window) const;
  static bool WindowFull(const TReadingWindow& Window) {
    return Window.Out >= Window.End;
  }
  std::size_t TakeByteOrderMark(std::string_view Input);
  template <class TWindow>
  bool FinishInput(TWindow& Window);
  template <class TWindow>
  std::size_t ScanCarry(std::string_view Input, TWindow& Window);
  // Scans [In, InEnd), whose first byte is byte Offset of the input, with
  // the stages that the options and the window ask for.
  template <class TWindow>
  const unsigned char* Dispatch(const unsigned char* In,
                                const unsigned char* InEnd, bool AtEnd,
                                std::uint64_t Offset, TWindow& Window);
  template <bool Cut, class TRender>
  const unsigned char* DispatchChoice(const unsigned char* In,
                                      const unsigned char* InEnd, bool AtEnd,
                                      TRender Render);
  // The loop. Cut: the MaxLen cut can be reached, so every piece is counted.
  template <class TDecode, class TChoice, bool Cut, class TRender>
  const unsigned char* ScanBytes(const unsigned char* In,
                                 const unsigned char* InEnd, bool AtEnd,
                                 TRender Render);
  char* EndText(char* Begin, char* Out);
  void NoteInvalid();

  const TOptions Options;
  const bool Utf8;
  // Decode's cells and choose's readings of words, with tones where the
  // style writes them.
  const bool Toned;
  const TCell* const Cells;
  const TReading WordMask;
  // Render's pieces: narrow, or wide for the styles that need them.
  const TPieceSetOf<TPieceOf<8>>* const NarrowPieces;
  const TPieceSetOf<TPieceOf<16>>* const WidePieces;
  const bool LimitedCut;  // MaxLen can be reached (or Mode is negative)
  const std::int64_t TextCut;

  // Decode: the end of the last block that waits for what follows (an
  // incomplete character or, in phrase mode, the start of what may be a
  // word: with the user's words at most fifteen characters of three bytes
  // and an incomplete sixteenth), and where the input stands.
  static constexpr std::size_t CarryCapacity = 64;
  static_assert(CarryCapacity >= 3 * UserWordMaxChars);
  unsigned char Carry[CarryCapacity] = {};
  std::size_t CarryLength = 0;
  // A UTF-8 byte order mark may still start the input: its first bytes wait
  // in Carry until they are known to be the mark (dropped) or text.
  bool MarkPossible;
  std::uint64_t Consumed = 0;  // input bytes before the next Scan's first
  std::uint64_t Line = 1;
  std::uint64_t InvalidLine = 0;
  std::uint64_t Invalid = 0;

  // Choose: the user's words (an empty list for names alone, none for
  // neither) and whether each text is a name; the rest of the word that the
  // last character began.
  const TUserWords* const UserWords;
  const bool WordsOrNames;
  TWordCursor Word;

  // Render: whether the general render (TLayoutRender) writes the texts, and
  // whether the ends of each text are trimmed.
  const bool General;
  const bool Trimmed;
  // The general render's place in the text in progress.
  enum class TLast : std::uint8_t {
    Nothing,   // the text has no output yet
    Syllable,  // a syllable
    Word,      // a letter or digit
    Blank,     // a blank of the text's own
    Other      // anything else
  };
  TLast Last = TLast::Nothing;
  bool SpaceAfterMark = false;  // a mark of punctuation (or in a slug, a run
                                // of what is no letter) wants a space after
  bool AfterEllipsis = false;   // the last character was "…"
  std::string Readings;         // every reading of the last character

  // Render: the cut and the trim of the text in progress.
  std::int64_t CutLeft;         // joined bytes the cut still allows
  std::size_t TextStart = 0;    // offset of the text in progress in the window
  bool TextOpen = false;        // a byte of the text in progress has come
  bool TextWrittenOut = false;  // Drain gave away text before TextStart
  bool HeldBeforeWindow = false;  // Held goes out before the window's bytes
  TBlankHold Held;
};

}  // namespace IMCode::Detail
