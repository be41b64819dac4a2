// The filter's command line: `pinyin [OPTION]... [FILE]...`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/FilterSettings.h"

namespace Cli {

struct TCommandLine {
  enum class TAction { Convert, ShowHelp, ShowVersion, UsageError };
  TAction Action = TAction::Convert;
  TFilterSettings Settings;
  std::vector<std::string> Files;  // empty: standard input
  // With UsageError: what is wrong and the hint to --help, in whole lines
  // for standard error.
  std::string Message;
};

// Reads the options and the FILE names. Prints nothing: a bad option or
// value gives UsageError and its Message.
TCommandLine ParseCommandLine(int Argc, char* const* Argv);

// Reads the word lists that -d names into Settings.Words, in order (a later
// list over an earlier one). Returns the message for standard error when a
// list cannot be read: "pinyin: words.txt:12: 3 syllables for 2
// characters", and nothing when all are read.
std::optional<std::string> ReadWordLists(TFilterSettings& Settings);

std::string_view HelpText();
std::string_view VersionText();

}  // namespace Cli
