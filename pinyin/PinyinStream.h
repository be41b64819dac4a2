// The streaming form of TextToPinyin, for texts that arrive in blocks and
// may be far larger than memory: one text is fed block by block and its
// pinyin goes to a sink as it is made.
//
// Feeding a text in blocks of any sizes and calling Finish gives the sink
// exactly the bytes of TextToPinyin(text, Mode, MaxLen, Readings): a
// double-byte character split between two blocks is joined, so is a word
// of the phrase table, the MaxLen cut counts across blocks, and blanks at the
// end are held back until it is known whether anything follows them.
// TextToPinyin itself is this stream fed once.
#pragma once

#include <cstdint>
#include <string_view>

#include "pinyin/BlankHold.h"
#include "pinyin/IMCode.h"

namespace IMCode {

namespace Detail {
struct TModeTexts;

// Where a text stands inside a word of the phrase table: the syllable
// numbers of the word's characters still to come. TPhraseChoice moves it.
struct TPhraseCursor {
  const std::uint16_t* Pending = nullptr;
  int PendingCount = 0;
};
}  // namespace Detail

class TPinyinStream {
 public:
  // A MaxLen that never cuts: unlike any int, it also holds for a text whose
  // pinyin exceeds 2 GiB.
  static constexpr std::int64_t NoLimit = INT64_MAX;

  // MaxLen takes the values of TextToPinyin's MaxLen, and NoLimit. Blanks
  // that wait for what follows them are held in memory, up to
  // TBlankHold::MemoryLimit when a Spill is given (see BlankHold.h).
  TPinyinStream(int Mode, std::int64_t MaxLen, TPinyinSink Sink,
                TReadings Readings = TReadings::Table,
                TBlankSpill* Spill = nullptr);

  // Converts the next block of the current text.
  void Feed(std::string_view Block);

  // Ends the current text: a byte left over from the last block counts as a
  // single-byte character, trailing blanks are dropped, and the stream is
  // ready for the next text with the same Mode and MaxLen.
  void Finish();

  // Keeps the pinyin of each text on one line: the row-A3 codes that stand
  // for a line feed or a carriage return (A38A, A38D) give a space instead.
  // For a caller that cuts its input into lines and promises one line of
  // pinyin for each; TextToPinyin gives those bytes unchanged.
  void KeepOnOneLine();

  // True once the MaxLen cut has been reached: the rest of the current text
  // cannot change the result, so a caller may skip it until Finish.
  bool LimitReached() const { return Remaining <= 0; }

 private:
  void Emit(const char* Joined, std::size_t Length);
  void KeepCarry(const unsigned char* Rest, std::size_t Length);
  void ConvertBlock(const unsigned char* Bytes, std::size_t Length, bool AtEnd,
                    std::size_t* Consumed);

  int Mode;
  std::int64_t MaxLen;
  TPinyinSink Sink;
  std::int64_t Remaining;  // bytes of joined text the cut still allows
  // The end of the last block that could not be converted without what
  // follows it: a possible lead byte, or the start of what may be a word of
  // the phrase table (fewer characters than its longest word, and a lead
  // byte).
  static constexpr std::size_t CarryCapacity = 8;
  unsigned char Carry[CarryCapacity];
  std::size_t CarryLength = 0;
  bool SeenNonBlank = false;  // the leading trim is over
  TBlankHold Held;
  const Detail::TModeTexts* Texts;  // prepared once for the text's mode
  const TReadings Readings;
  Detail::TPhraseCursor Word;  // the word being read, in phrase mode
};

}  // namespace IMCode
