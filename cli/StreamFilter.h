// The filter's conversion in phrase mode (-p), where words of the phrase
// table choose the readings: it drops a UTF-8 byte order mark, cuts the input
// into lines, turns UTF-8 into GBK for the core's TPinyinStream, which reads
// the words, and the pinyin back into UTF-8. TPinyinFilter hands it the input
// in that mode; every other conversion runs on the core's scanner. Memory
// stays bounded whatever the length of a line or of the input.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/ByteOrderMark.h"
#include "cli/FilterSettings.h"
#include "cli/TempFileSpill.h"
#include "pinyin/GBKEncoding.h"
#include "pinyin/PinyinStream.h"

namespace Cli {

class TStreamFilter {
 public:
  TStreamFilter(const TFilterSettings& Settings, TOutputSink Output);
  TStreamFilter(const TStreamFilter&) = delete;
  TStreamFilter& operator=(const TStreamFilter&) = delete;

  // Converts the next block of the input. Everything that the block
  // completes has gone to the sink when this returns.
  void Feed(std::string_view Block);

  // Ends the input: a last line without line feed is still a line. An input
  // of no bytes (after a byte order mark) gives no output at all.
  void Finish();

  // The number, counted from 1, of the first line of the input that held
  // invalid UTF-8, or 0 while there is none.
  std::uint64_t FirstInvalidLine() const { return InvalidLine; }

 private:
  void Accept(std::string_view Bytes);
  void DecodeInput(std::string_view Block);
  void CarryLinePart(std::string_view Part);
  void Decode(std::string_view Utf8, bool OneLine, bool AtEnd);
  std::uint64_t LocateInvalidLine(std::string_view Lines) const;
  void SplitLines(std::string_view Block);
  void EndText();
  void TakePinyin(std::string_view Piece);
  void FlushPinyin(bool AtEnd);

  const bool Whole;
  TOutputSink Output;
  TTempFileSpill Spill;  // for a run of blanks too long for memory
  IMCode::TPinyinStream Stream;
  std::optional<IMCode::Encoding::TUtf8ToGbk> Decoder;  // UTF-8 input only
  std::optional<IMCode::Encoding::TGbkToUtf8> Encoder;  // UTF-8 output only

  std::string Carry;  // UTF-8 of a line begun at the end of the last block
  bool RawLineOpen = false;  // that line has begun (in Carry or decoded)
  std::string Gbk;           // decoded text on its way to the stream
  std::string Pinyin;        // GBK pinyin on its way to the sink, in batches
  std::string Utf8;          // the batch in UTF-8

  TByteOrderMarkDrop Bom;
  bool HeldCr = false;    // a CR ended the last block; an LF may follow it
  bool TextOpen = false;  // the current line (or input) has begun
  std::uint64_t Line = 1;
  std::uint64_t InvalidLine = 0;
};

}  // namespace Cli
