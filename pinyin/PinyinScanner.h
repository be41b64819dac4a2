// The streaming form of the conversion, for UTF-8 and GBK text alike: input
// in blocks of any size, pinyin written straight into a window of the
// caller's memory, one text per line or the whole input as one text, as the
// options say.
//
// Every text gives exactly the bytes of the GBK route: the text turned into
// GBK as Utf8ToGbk does it (each character GBK lacks and each byte of invalid
// UTF-8 one character without reading), TextToPinyin with the options' Mode
// and MaxLen (counted in bytes of the GBK pinyin), and the result turned
// back as GbkToUtf8 does it. GBK text goes through TextToPinyin as it is.
//
// Use: Scan each block into the window until all of it is read, calling Drain
// whenever Scan stops early (the window is full) and whenever the caller
// wants the output so far; Finish at the end of the input, then Drain. A
// caller that only hands the pinyin on to a sink has TBlockConverter
// (BlockConverter.h) do this.
//
// A scanner keeps a few bytes between blocks and, for a text whose pinyin
// ends in a run of blanks longer than the window, that run (see TBlankHold),
// in memory up to TBlankHold::MemoryLimit and beyond that in the Spill given.
// It is not shared between threads; separate scanners may run in parallel,
// as the tables they read are constant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "pinyin/BlankHold.h"
#include "pinyin/Options.h"
#include "pinyin/Output.h"

namespace IMCode {

class TPinyinScanner {
 public:
  // Scan and Finish write nothing into a window with less room than this.
  static constexpr std::size_t MinRoom = 64;
  // The window of a layout other than the conversion's own, or of every
  // reading, must hold at least this many bytes (a character's text may be
  // long there); Scan throws std::length_error for a smaller one.
  static constexpr std::size_t MinLayoutWindow = 2048;

  // Blanks held beyond TBlankHold::MemoryLimit go to Spill when one is given
  // (see BlankHold.h); without one they stay in memory. A Spill must outlive
  // the scanner, and a Spill's failure (thrown) stops the scan.
  TPinyinScanner(TTextEncoding Encoding, const TOptions& Options,
                 TBlankSpill* Spill = nullptr);
  ~TPinyinScanner();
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
  std::uint64_t FirstInvalidLine() const;
  std::uint64_t InvalidBytes() const;

  // True when the MaxLen cut of the text in progress has been reached: the
  // rest of the text changes nothing but the invalid-byte counts.
  bool CutReached() const;

 private:
  struct TState;
  const std::unique_ptr<TState> State;
};

}  // namespace IMCode
