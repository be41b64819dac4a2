// The fast streaming form of the conversion, for UTF-8 and GBK text alike:
// input in blocks of any size, pinyin written straight into a window of the
// caller's memory, one text per line or the whole input as one text.
//
// Every text gives exactly the bytes of the GBK route: the text turned into
// GBK as Utf8ToGbk does it (each character GBK lacks and each byte of invalid
// UTF-8 one character without reading), TextToPinyin with the scanner's
// Mode and MaxLen (counted in bytes of the GBK pinyin), and the result turned
// back as GbkToUtf8 does it. GBK text goes through TextToPinyin as it is.
// UTF-8 is read through a generated table of code points instead of a
// converter, and line ends are found in the same pass.
//
// Use: Scan each block into the window until all of it is read, calling Drain
// whenever Scan stops early (the window is full) and whenever the caller
// wants the output so far; Finish at the end of the input, then Drain.
//
// A scanner keeps a few bytes between blocks and, for a text whose pinyin
// ends in a run of blanks longer than the window, that run (see TBlankHold),
// in memory up to TBlankHold::MemoryLimit and beyond that in the Spill given.
// It is not shared between threads; separate scanners may run in parallel,
// as the tables they read are constant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pinyin/IMCode.h"
#include "pinyin/PinyinStream.h"

namespace IMCode {

namespace Detail {
struct TPieceSet;
}

enum class TTextEncoding { Utf8, Gbk };

struct TScanSettings {
  TTextEncoding Encoding = TTextEncoding::Utf8;
  int Mode = pyFullSyllable;
  std::int64_t MaxLen = TPinyinStream::NoLimit;  // as TextToPinyin's MaxLen
  bool TextPerLine = false;  // a line feed ends a text and is not part of it
  bool LineFeedAfterText = false;  // each text's pinyin ends with a line feed
  // As TPinyinStream::KeepOnOneLine: the GBK codes A38A and A38D, which
  // pyKeepNonAlnum would keep as LF and CR, give a space, so that the pinyin
  // of a text holds no line break of its own. Texts then differ from
  // TextToPinyin in those two codes only.
  bool OneLine = false;
  // As TextToPinyin's Readings: with Phrases the words of the phrase table
  // choose the syllables of their characters.
  TReadings Readings = TReadings::Table;
};

// The caller's memory for the pinyin: [Begin, Out) is written and waits for
// Drain, [Out, End) is free.
struct TOutputWindow {
  char* Begin;
  char* Out;
  char* End;
};

class TPinyinScanner {
 public:
  // Scan and Finish write nothing into a window with less room than this.
  static constexpr std::size_t MinRoom = 64;

  // Blanks held beyond TBlankHold::MemoryLimit go to Spill when one is given
  // (see BlankHold.h); without one they stay in memory. A Spill must outlive
  // the scanner, and a Spill's failure (thrown) stops the scan.
  explicit TPinyinScanner(const TScanSettings& Settings,
                          TBlankSpill* Spill = nullptr);
  TPinyinScanner(const TPinyinScanner&) = delete;
  TPinyinScanner& operator=(const TPinyinScanner&) = delete;

  // Converts Input into the window and returns the bytes read: all of them,
  // or fewer when the window is full. A character cut by the end of Input
  // waits for the next block.
  std::size_t Scan(std::string_view Input, TOutputWindow& Window);

  // Ends the input: a character left incomplete counts as invalid bytes (in
  // GBK as a single byte), and the text in progress, if any byte of it came,
  // ends. Returns false when the window has less than MinRoom free, or
  // fills before the bytes held back from the last block (in phrase mode up
  // to a few characters) are written; Drain and call again.
  bool Finish(TOutputWindow& Window);

  // Hands the pinyin of the window that is settled to Sink, in order, and
  // keeps at the window's Begin only what may still change: blanks at the end
  // of the text in progress, which the trim drops if the text ends there.
  // Afterwards at least MinRoom bytes of the window are free (a window must
  // have that many in all).
  void Drain(TOutputWindow& Window, const TPinyinSink& Sink);

  // The number, counted from 1, of the first line that held bytes of no
  // character, or 0; and how many such faults came so far. In UTF-8 each
  // invalid byte is one. In GBK a fault is a byte 0x81 or above without a
  // trail byte, or a pair that is no character of CP936 as glibc's iconv
  // reads it (the bytes that GbkToUtf8 replaces); the pinyin is that of
  // TextToPinyin all the same, and the first fault is where iconv stops.
  std::uint64_t FirstInvalidLine() const { return InvalidLine; }
  std::uint64_t InvalidBytes() const { return Invalid; }

  // True when the MaxLen cut of the text in progress has been reached: the
  // rest of the text changes nothing but the invalid-byte counts.
  bool CutReached() const { return CutLeft <= 0; }

 private:
  template <bool Utf8, bool Cut, bool Phrases>
  const unsigned char* ScanBytes(const unsigned char* In,
                                 const unsigned char* InEnd, bool AtEnd,
                                 TOutputWindow& Window);
  std::size_t ScanCarry(std::string_view Input, TOutputWindow& Window);
  const unsigned char* Dispatch(const unsigned char* In,
                                const unsigned char* InEnd, bool AtEnd,
                                TOutputWindow& Window);
  char* EndText(char* Begin, char* Out);
  void NoteInvalid();
  void StartText();

  const TScanSettings Settings;
  const Detail::TPieceSet* Pieces;
  const bool LimitedCut;  // MaxLen can be reached (or Mode is negative)
  const std::int64_t TextCut;

  std::int64_t CutLeft;         // joined bytes the cut still allows
  std::size_t TextStart = 0;    // offset of the text in progress in the window
  bool TextOpen = false;        // a byte of the text in progress has come
  bool TextWrittenOut = false;  // Drain gave away text before TextStart
  bool HeldBeforeWindow = false;  // Held goes out before the window's bytes
  TBlankHold Held;

  // The end of the last block that waits for what follows: an incomplete
  // character or, in phrase mode, the start of what may be a word (at most
  // three characters of three bytes and an incomplete fourth).
  static constexpr std::size_t CarryCapacity = 16;
  unsigned char Carry[CarryCapacity] = {};
  std::size_t CarryLength = 0;

  // Phrase mode: the syllable numbers of the characters still to come of the
  // word that the last character began.
  const std::uint16_t* Pending = nullptr;
  int PendingCount = 0;

  std::uint64_t Line = 1;
  std::uint64_t InvalidLine = 0;
  std::uint64_t Invalid = 0;
};

}  // namespace IMCode
