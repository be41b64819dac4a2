// TextToPinyin for texts that arrive in blocks and may be far larger than
// memory: one text is fed block by block and its pinyin goes to a sink as it
// is made.
//
// Feeding a text in blocks of any sizes and calling Finish gives the sink
// exactly the bytes of TextToPinyin(text, Mode, MaxLen, Readings): a
// double-byte character split between two blocks is joined, so is a word
// of the phrase table, the MaxLen cut counts across blocks, and blanks at the
// end are held back until it is known whether anything follows them. It is
// TBlockConverter (BlockConverter.h) for GBK, one text at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "pinyin/BlankHold.h"
#include "pinyin/Options.h"
#include "pinyin/Output.h"

namespace IMCode {

class TBlockConverter;

class TPinyinStream {
 public:
  // As IMCode::NoLimit, which it stands for.
  static constexpr std::int64_t NoLimit = IMCode::NoLimit;

  // MaxLen takes the values of TextToPinyin's MaxLen, and NoLimit. Blanks
  // that wait for what follows them are held in memory, up to
  // TBlankHold::MemoryLimit when a Spill is given (see BlankHold.h).
  TPinyinStream(int Mode, std::int64_t MaxLen, TPinyinSink Sink,
                TReadings Readings = TReadings::Table,
                TBlankSpill* Spill = nullptr);
  ~TPinyinStream();
  TPinyinStream(const TPinyinStream&) = delete;
  TPinyinStream& operator=(const TPinyinStream&) = delete;

  // Converts the next block of the current text.
  void Feed(std::string_view Block);

  // Ends the current text: a byte left over from the last block counts as a
  // single-byte character, trailing blanks are dropped, and the stream is
  // ready for the next text with the same Mode and MaxLen.
  void Finish();

  // Keeps the pinyin of each text on one line: the row-A3 codes that stand
  // for a line feed or a carriage return (A38A, A38D) give a space instead.
  // For a caller that cuts its input into lines and promises one line of
  // pinyin for each; TextToPinyin gives those bytes unchanged. Call before
  // the first Feed of a text.
  void KeepOnOneLine();

  // True once the MaxLen cut has been reached: the rest of the current text
  // cannot change the result, so a caller may skip it until Finish.
  bool LimitReached() const;

 private:
  void StartText();

  TOptions Options;
  TPinyinSink Sink;
  TBlankSpill* Spill;
  std::unique_ptr<TBlockConverter> Text;  // the text in progress
};

}  // namespace IMCode
