// The conversions behind the Python module, on UTF-8 text. They are kept
// apart from the bindings so that the route they take through the core is
// chosen in this one place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pinyin/PinyinStream.h"
#include "python/ThreadConverters.h"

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
// It takes the filter's route through the core: UTF-8 to GBK, one
// TPinyinStream fed line by line, the GBK pinyin back to UTF-8. The text may
// come in blocks cut anywhere; the working memory stays a few hundred KiB
// however large the text is.
class TLinesToPinyin {
 public:
  TLinesToPinyin(int Mode, std::int64_t MaxLen, TUtf8Sink Sink,
                 IMCode::TReadings Readings = IMCode::TReadings::Table);

  void Feed(std::string_view Utf8);
  void Finish();

 private:
  void FeedGbk(std::string_view Gbk);
  void FlushPinyin(bool AtEnd);

  TUtf8Sink Sink;
  TThreadConverters Converters;
  IMCode::TPinyinStream Stream;
  std::string Gbk;         // decoded text on its way to the stream
  std::string Pinyin;      // GBK pinyin on its way to the sink
  std::string Utf8Pinyin;  // the same in UTF-8
  bool AtStart = true;     // a byte order mark may still come
  bool HeldCr = false;     // a CR ended the last block
  bool LineOpen = false;   // the current line has begun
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
