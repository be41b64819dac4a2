// TPinyinStream: a block converter over GBK, made anew for each text.
#include "pinyin/PinyinStream.h"

#include "pinyin/BlockConverter.h"

namespace IMCode {

TPinyinStream::TPinyinStream(int Mode, std::int64_t MaxLen, TPinyinSink Sink,
                             TReadings Readings, TBlankSpill* Spill)
    : Sink(std::move(Sink)), Spill(Spill) {
  Options.Mode = Mode;
  Options.MaxLen = MaxLen;
  Options.Readings = Readings;
  // Made here so that Feed, Finish and LimitReached, which all dereference Text, always find a
  // converter.
  StartText();
}

TPinyinStream::~TPinyinStream() = default;

void TPinyinStream::StartText() {
  Text = std::make_unique<TBlockConverter>(TTextEncoding::Gbk, Options, Sink,
                                           Spill);
}

void TPinyinStream::KeepOnOneLine() {
  Options.OneLine = true;
  // Rebuilt so that the converter is made with OneLine set; this replaces the text in progress,
  // hence the call before a text's first Feed.
  StartText();
}

void TPinyinStream::Feed(std::string_view Block) {
  // Once the cut is reached, later blocks cannot change the pinyin, so they are skipped.
  if (!LimitReached()) Text->Feed(Block);
}

void TPinyinStream::Finish() {
  Text->Finish();
  StartText();
}

bool TPinyinStream::LimitReached() const { return Text->CutReached(); }

}  // namespace IMCode
