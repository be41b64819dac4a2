// What the engine writes into: the caller's memory for pinyin text, the sink
// that settled text goes to, and the record of one character's reading for
// callers who want the characters rather than the joined text.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace IMCode {

// Receives the pinyin of the text in pieces, in order.
using TPinyinSink = std::function<void(std::string_view)>;

// The caller's memory for the pinyin: [Begin, Out) is written and waits for
// Drain, [Out, End) is free.
struct TOutputWindow {
  char* Begin;
  char* Out;
  char* End;
};

// One character of the input and the reading the engine chose for it: one
// record for each character that the conversion gives a text and a space
// (every double-byte character in GBK terms; in UTF-8 every character but
// ASCII and U+20AC, which GBK holds in one byte, and every byte of invalid
// UTF-8).
struct TCharacterReading {
  std::uint64_t Offset;   // of the character's first byte in the input
  std::uint16_t Code;     // its GBK code, lead * 256 + trail; 0 where GBK
                          // has none (and for invalid bytes)
  std::uint16_t Reading;  // for ReadingText (ReadingScanner.h)
  std::uint8_t Length;    // its bytes in the input
};

}  // namespace IMCode
