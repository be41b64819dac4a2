// pinyin-grep over its inputs: each FILE in turn (the files below a folder
// with -r), standard input for "-" or when there is none, with what grep
// prints and the exit status it gives.
#pragma once

#include <string>
#include <vector>

#include "cli/GrepCommandLine.h"
#include "cli/OutputBuffer.h"

namespace Cli {

// Searches every input and returns the exit status: 0 if a line matched, 1
// if none did, 2 if an input could not be opened or read (then each is
// reported on standard error and the search goes on), unless -q matched.
// Bytes of no character of the encoding are reported with the first line
// that holds one, and change nothing of the status. Throws what Output
// throws.
int RunGrep(const TGrepSettings& Settings,
            const std::vector<std::string>& Files, TOutputBuffer& Output);

}  // namespace Cli
