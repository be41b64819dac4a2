// The filter over its inputs: each FILE in turn, standard input for "-" or
// when there is none, with the messages and the exit status that a Unix
// filter gives for what it could not read.
#pragma once

#include <string>
#include <vector>

#include "cli/FilterSettings.h"
#include "cli/OutputBuffer.h"

namespace Cli {

// Converts every input to Output and returns the exit status: 0, or 1 when
// an input could not be opened or read, or held bytes of no character of
// its encoding (invalid UTF-8, not GBK, not GB18030). Each problem
// is reported on standard error and the filter goes on with the next input.
// Throws what Output throws.
int RunFilter(const TFilterSettings& Settings,
              const std::vector<std::string>& Files, TOutputBuffer& Output);

}  // namespace Cli
