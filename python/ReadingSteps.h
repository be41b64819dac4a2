// The records of the stream of readings of a str, a step at a time: the
// records of a whole text would take 16 bytes a character, in memory fresh
// from the system, where a step's stay in the caches between its encoding,
// its reading and what the caller makes of them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "pinyin/ReadingScanner.h"
#include "python/LongInput.h"
#include "python/StrArgument.h"

namespace MivoraPython {

// Reads Input with Scanner, handing the records of each step, and last the
// scanner's own, to Use (a callable taking a const vector of records),
// with the GIL held. A long step is read with the GIL released.
template <class TUse>
void ForEachStepOfRecords(TStrArgument& Input, IMCode::TReadingScanner& Scanner,
                          TUse&& Use) {
  constexpr std::size_t StepCharacters = 16 * 1024;
  std::vector<IMCode::TCharacterReading> Records;
  Input.ForEachBlock(
      [&](std::string_view Step) {
        Records.clear();
        {
          const TReleaseForLongInput Release(Step.size());
          Scanner.Feed(Step, Records);
        }
        Use(static_cast<const std::vector<IMCode::TCharacterReading>&>(
            Records));
      },
      StepCharacters);
  Records.clear();
  Scanner.Finish(Records);
  Use(static_cast<const std::vector<IMCode::TCharacterReading>&>(Records));
}

}  // namespace MivoraPython
