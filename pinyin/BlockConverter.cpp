// TBlockConverter: the engine's one driver with a window of its own.
#include "pinyin/BlockConverter.h"

#include <vector>

#include "pinyin/detail/ScanEngine.h"

namespace IMCode {

// The scan engine, the sink and the window's memory are kept together behind one pointer, so
// Window's pointers into Memory stay valid as long as the converter lives.
struct TBlockConverter::TState {
  // Memory is never smaller than TScanEngine::MinRoom: a WindowBytes of 0 still gets MinRoom
  // bytes. The window starts with its first two pointers at the start of Memory and its last at
  // the end.
  TState(TTextEncoding Encoding, const TOptions& Options, TPinyinSink Sink,
         TBlankSpill* Spill, std::size_t WindowBytes)
      : Engine(Encoding, Options, Spill),
        Sink(std::move(Sink)),
        Memory(std::max(WindowBytes, Detail::TScanEngine::MinRoom)),
        Window{Memory.data(), Memory.data(), Memory.data() + Memory.size()} {}

  Detail::TScanEngine Engine;
  const TPinyinSink Sink;
  std::vector<char> Memory;
  // Declared after Memory on purpose: members are built in declaration order, and Window takes its
  // pointers from Memory.
  TOutputWindow Window;
};

TBlockConverter::TBlockConverter(TTextEncoding Encoding,
                                 const TOptions& Options, TPinyinSink Sink,
                                 TBlankSpill* Spill, std::size_t WindowBytes)
    : State(std::make_unique<TState>(Encoding, Options, std::move(Sink), Spill,
                                     WindowBytes)) {}

TBlockConverter::~TBlockConverter() = default;

void TBlockConverter::Feed(std::string_view Block) {
  // Every block is scanned into the same Window and handed to the same Sink.
  State->Engine.Feed(Block, State->Window, State->Sink);
}

void TBlockConverter::Finish() {
  State->Engine.FinishTo(State->Window, State->Sink);
}

std::uint64_t TBlockConverter::FirstInvalidLine() const {
  return State->Engine.FirstInvalidLine();
}

std::uint64_t TBlockConverter::InvalidBytes() const {
  return State->Engine.InvalidBytes();
}

bool TBlockConverter::CutReached() const { return State->Engine.CutReached(); }

}  // namespace IMCode
