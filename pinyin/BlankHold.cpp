#include "pinyin/BlankHold.h"

namespace IMCode {

void TBlankHold::Add(std::string_view Blanks) {
  if (Spill && Memory.size() + Blanks.size() > MemoryLimit) {
    // Memory goes to the spill in one piece, so that the spill sees few,
    // large appends; then Memory starts over with the new blanks.
    if (!Memory.empty()) {
      Spill->Append(Memory);
      Spilled += Memory.size();
      Memory.clear();
    }
    if (Blanks.size() > MemoryLimit) {
      Spill->Append(Blanks);
      Spilled += Blanks.size();
      return;
    }
  }
  Memory.append(Blanks);
}

void TBlankHold::ReleaseTo(const TPinyinSink& Sink) {
  if (Spilled > 0) {
    Spill->ReleaseTo(Sink);
    Spilled = 0;
  }
  if (!Memory.empty()) Sink(Memory);
  Memory.clear();
}

void TBlankHold::Drop() {
  if (Spilled > 0) {
    Spill->Clear();
    Spilled = 0;
  }
  Memory.clear();
}

}  // namespace IMCode
