// TReadingScanner: the engine's record render, with records appended to the
// caller's vector.
#include "pinyin/ReadingScanner.h"

#include "pinyin/Styles.h"
#include "pinyin/detail/Pieces.h"
#include "pinyin/detail/ScanEngine.h"
#include "pinyin/detail/Styles.h"

namespace IMCode {
namespace {

// Room for the records of one step: n bytes hold at most n characters, and
// the bytes carried from the last step a few more. A long block is read in
// steps, so that the room made ahead stays small.
constexpr std::size_t CarriedRecords = 32;
constexpr std::size_t StepBytes = 64 * 1024;

}  // namespace

struct TReadingScanner::TState {
  Detail::TScanEngine Engine;
};

TReadingScanner::TReadingScanner(TTextEncoding Encoding,
                                 const TOptions& Options)
    : State(new TState{{Encoding, Options}}) {}

TReadingScanner::~TReadingScanner() = default;

void TReadingScanner::Feed(std::string_view Block,
                           std::vector<TCharacterReading>& Records) {
  while (!Block.empty()) {
    const std::string_view Step = Block.substr(0, StepBytes);
    const std::size_t Before = Records.size();
    Records.resize(Before + Step.size() + CarriedRecords);
    Detail::TReadingWindow Window{Records.data() + Before,
                                  Records.data() + Before,
                                  Records.data() + Records.size()};
    // The window has room for every character of the step: all of it is
    // read.
    Block.remove_prefix(State->Engine.ScanReadings(Step, Window));
    Records.resize(static_cast<std::size_t>(Window.Out - Records.data()));
  }
}

void TReadingScanner::Finish(std::vector<TCharacterReading>& Records) {
  const std::size_t Before = Records.size();
  Records.resize(Before + CarriedRecords);
  Detail::TReadingWindow Window{Records.data() + Before,
                                Records.data() + Before,
                                Records.data() + Records.size()};
  State->Engine.FinishReadings(Window);
  Records.resize(static_cast<std::size_t>(Window.Out - Records.data()));
}

std::uint64_t TReadingScanner::FirstInvalidLine() const {
  return State->Engine.FirstInvalidLine();
}

std::uint64_t TReadingScanner::InvalidBytes() const {
  return State->Engine.InvalidBytes();
}

std::string_view ReadingText(std::uint16_t Reading, TTextEncoding Encoding,
                             const TOptions& Options) {
  const int Mode = Options.Mode < 0 ? 0 : Options.Mode;
  const bool Utf8 = Encoding == TTextEncoding::Utf8;
  // Without tones in the style, a reading's tone is no index of its pieces.
  if (!StyleWritesTones(Options.Style)) Reading &= Detail::PieceMask;
  Reading &= Detail::ReadingMask;
  const auto TextOf = [](const auto& Piece) {
    std::string_view Text(Piece.Bytes, Piece.Length);
    // Every piece of a character ends in its separating space.
    if (!Text.empty()) Text.remove_suffix(1);
    return Text;
  };
  if (Detail::StyleNeedsWidePieces(Options.Style))
    return TextOf(
        Detail::WidePiecesFor(Mode, Utf8, Options.OneLine, Options.Style)
            .Pieces[Reading]);
  return TextOf(
      Detail::NarrowPiecesFor(Mode, Utf8, Options.OneLine, Options.Style)
          .Pieces[Reading]);
}

}  // namespace IMCode
