// The filter's conversion of one input that arrives in blocks of any size:
// the core's block converter, each line (or, with Whole, the whole input) one
// text, its pinyin ended by a line feed, a UTF-8 byte order mark dropped.
// GB18030 is turned into UTF-8 on the way in, each byte of no character an
// invalid byte of UTF-8, and the pinyin back into GB18030 on the way out.
// Memory stays bounded whatever the length of a line or of the input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/FilterSettings.h"
#include "cli/TempFileSpill.h"
#include "pinyin/BlockConverter.h"
#include "pinyin/GBKEncoding.h"

namespace Cli {

class TPinyinFilter {
 public:
  TPinyinFilter(const TFilterSettings& Settings, TOutputSink Output);
  TPinyinFilter(const TPinyinFilter&) = delete;
  TPinyinFilter& operator=(const TPinyinFilter&) = delete;

  // Converts the next block of the input. Everything that the block
  // completes has gone to the sink when this returns.
  void Feed(std::string_view Block);

  // Ends the input: a last line without line feed is still a line. An input
  // of no bytes (after a byte order mark) gives no output at all.
  void Finish();

  // The number, counted from 1, of the first line of the input that held
  // bytes of no character of its encoding (invalid UTF-8, not GBK, not
  // GB18030), or 0 while there is none.
  std::uint64_t FirstInvalidLine() const {
    return Converter.FirstInvalidLine();
  }

 private:
  void Encode(std::string_view Utf8, bool AtEnd);

  TOutputSink Sink;  // where the output goes
  // GB18030 only: the input in UTF-8, and the pinyin on its way back.
  std::optional<IMCode::Encoding::TGb18030ToUtf8> Decoder;
  std::optional<IMCode::Encoding::TUtf8ToGb18030> Encoder;
  std::string Decoded;
  std::string Encoded;
  TTempFileSpill Spill;  // for a run of blanks too long for memory
  IMCode::TBlockConverter Converter;
};

}  // namespace Cli
