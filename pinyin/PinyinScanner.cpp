// TPinyinScanner: the engine's text render behind the scanner's interface.
#include "pinyin/PinyinScanner.h"

#include "pinyin/detail/ScanEngine.h"

namespace IMCode {

// These checks keep the public constants equal to the engine's, so changing one without the other
// fails to compile.
static_assert(TPinyinScanner::MinRoom == Detail::TScanEngine::MinRoom);
static_assert(TPinyinScanner::MinLayoutWindow ==
              Detail::TScanEngine::MinLayoutWindow);

struct TPinyinScanner::TState {
  Detail::TScanEngine Engine;
};

// The scanner keeps only the engine, behind a pointer, and passes Spill to it as given.
TPinyinScanner::TPinyinScanner(TTextEncoding Encoding, const TOptions& Options,
                               TBlankSpill* Spill)
    : State(new TState{{Encoding, Options, Spill}}) {}

TPinyinScanner::~TPinyinScanner() = default;

// Every call below forwards to the engine unchanged, so the engine's rules on call order and
// window room apply as they stand.
std::size_t TPinyinScanner::Scan(std::string_view Input,
                                 TOutputWindow& Window) {
  return State->Engine.Scan(Input, Window);
}

bool TPinyinScanner::Finish(TOutputWindow& Window) {
  return State->Engine.Finish(Window);
}

void TPinyinScanner::Drain(TOutputWindow& Window, const TPinyinSink& Sink) {
  State->Engine.Drain(Window, Sink);
}

std::uint64_t TPinyinScanner::FirstInvalidLine() const {
  return State->Engine.FirstInvalidLine();
}

std::uint64_t TPinyinScanner::InvalidBytes() const {
  return State->Engine.InvalidBytes();
}

// Reports whether the engine has reached the MaxLen cut.
bool TPinyinScanner::CutReached() const { return State->Engine.CutReached(); }

}  // namespace IMCode
