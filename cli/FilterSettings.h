// What the filter was asked to do: the encoding of its input and output, the
// conversion's mode, cut and readings, and whether an input is one text or
// many lines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pinyin/Options.h"
#include "pinyin/WordList.h"

namespace Cli {

// Gbk stands for every name of GBK-compatible input (gbk, cp936, gb2312,
// euc-cn); Gb18030 input is read through iconv into UTF-8 and the pinyin
// turned back into GB18030.
enum class TEncoding { Utf8, Gbk, Gb18030 };

// Receives the output in pieces, in order.
using TOutputSink = std::function<void(std::string_view)>;

// MaxLen when no -n is given: no cut at all, also for an input whose pinyin
// exceeds what an int counts. The cut counts bytes of one line's (or one
// input's) pinyin.
inline constexpr std::int64_t NoMaxLen = IMCode::NoLimit;

struct TFilterSettings {
  TEncoding Encoding = TEncoding::Utf8;
  int Mode = IMCode::pyFullSyllable;  // the window's mode
  std::int64_t MaxLen = NoMaxLen;
  bool Whole = false;  // each input is one text, not one text per line
  // Whether words choose the readings of their characters (-p).
  IMCode::TReadings Readings = IMCode::TReadings::Table;
  // How the readings are written and laid out (-s, --tone-sandhi, -t,
  // --slug, --separator, --join-words, -a, --classical), as the options
  // value of the core has them.
  IMCode::TStyle Style = IMCode::TStyle::Plain;
  bool ToneSandhi = false;
  IMCode::TLayout Layout = IMCode::TLayout::Pinyin;
  std::string Separator = " ";
  bool JoinWords = false;
  bool AllReadings = false;
  bool ClassicalReadings = false;
  // The user's word lists (-d), in order, read before any conversion, and
  // whether each line is a person's name (-N).
  std::vector<std::string> WordFiles{};
  std::shared_ptr<const IMCode::TWordList> Words{};
  bool Names = false;
};

}  // namespace Cli
