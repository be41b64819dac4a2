// The conversions behind the Python module, on UTF-8 text. They are kept
// apart from the bindings so that the route they take through the core is
// chosen in this one place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pinyin/PinyinScanner.h"
#include "pinyin/PinyinStream.h"

namespace MivoraPython {

// A MaxLen that never cuts.
inline constexpr std::int64_t NoMaxLen = IMCode::TPinyinStream::NoLimit;

// Receives UTF-8 pinyin in pieces, in order.
using TUtf8Sink = std::function<void(std::string_view)>;

// The pinyin of a UTF-8 text exactly as the filter `pinyin` writes it for
// that text with the same Mode, MaxLen and Readings (its -p): a leading byte
// order mark is dropped, every line (ended by LF or CR LF) becomes one line of
// pinyin, and the cut counts per line. The one difference: the filter ends the
// last line with a line feed also when the text did not, and here the last line
// ends as the text does, so that a text without line breaks gives a result
// without one. A text of no characters gives nothing.
//
// It takes the filter's route through the core: the scanner reads the UTF-8
// straight, a line at a time, into a window on the stack. The text may come
// in blocks cut anywhere; the working memory stays that window and the
// scanner's few bytes, however large the text is.
class TLinesToPinyin {
 public:
  TLinesToPinyin(int Mode, std::int64_t MaxLen, TUtf8Sink Sink,
                 IMCode::TReadings Readings = IMCode::TReadings::Table);

  void Feed(std::string_view Utf8);
  void Finish();

 private:
  void Settle();  // hands what the window holds to Sink

  TUtf8Sink Sink;
  IMCode::TPinyinScanner Scanner;
  char Memory[16 * 1024];  // the scanner's window
  IMCode::TOutputWindow Window{Memory, Memory, Memory + sizeof Memory};
  IMCode::TPinyinSink Deliver;  // Sink, one line feed held back
  bool HeldLineFeed = false;    // the last byte given to Sink, held back
  bool AtStart = true;          // a byte order mark may still come
  bool EndsInLineFeed = true;   // the last byte fed, if any, was a LF
};

// Every double-byte character of Utf8 in GBK terms, in order, as a code that
// CharacterText reads; characters that GBK cannot hold count as characters
// without reading, and characters that are single bytes in GBK (ASCII) have
// no code. A code stands for the character's two bytes, so a text of many
// characters shares few codes.
//
// With TReadings::Phrases a character whose reading a word of the phrase
// table chooses, and that differs from its own, gets the code of that
// syllable instead: the codes then read as TextToPinyin reads the text in
// phrase mode, character by character.
std::vector<std::uint16_t> CharacterCodes(
    std::string_view Utf8,
    IMCode::TReadings Readings = IMCode::TReadings::Table);

// The character text of a code under Mode (only pyFullSyllable counts): the
// pinyin, digits or letters that the conversion gives the character (or the
// syllable that a word chose for it), without its separating space; empty
// for a character without reading.
std::string_view CharacterText(std::uint16_t Code, int Mode);

}  // namespace MivoraPython
