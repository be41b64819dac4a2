// The command line of pinyin-grep: `pinyin-grep [OPTION]... QUERY [FILE]...`,
// with GNU grep's options where grep has them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/FilterSettings.h"

namespace Cli {

enum class TGrepOutput {
  Lines,      // each line that holds a match (the default)
  Matches,    // -o: each match on a line of its own
  Counts,     // -c: the number of matching lines of each input
  FileNames,  // -l: the name of each input with a match
  Quiet       // -q: nothing; the exit status tells
};

struct TGrepSettings {
  std::string Query;
  TEncoding Encoding = TEncoding::Utf8;
  bool Classical = false;
  TGrepOutput Output = TGrepOutput::Lines;
  bool LineNumbers = false;  // -n
  // -H, -h; else names are shown when more than one FILE is named, or -r.
  enum class TNames { Default, Always, Never } Names = TNames::Default;
  bool Recursive = false;
  bool Color = false;  // --color, resolved against the terminal
  // -m: matching lines read from each input before it stops; -1 for no
  // limit.
  std::int64_t MaxCount = -1;
};

struct TGrepCommandLine {
  enum class TAction { Search, ShowHelp, ShowVersion, UsageError };
  TAction Action = TAction::Search;
  TGrepSettings Settings;
  std::vector<std::string> Files;  // empty: standard input (or "." with -r)
  std::string Message;  // with UsageError: whole lines for standard error
};

// Reads the options, the query and the FILE names. StdoutIsTerminal
// decides --color=auto. Prints nothing.
TGrepCommandLine ParseGrepCommandLine(int Argc, char* const* Argv,
                                      bool StdoutIsTerminal);

std::string_view GrepHelpText();
std::string_view GrepVersionText();

}  // namespace Cli
