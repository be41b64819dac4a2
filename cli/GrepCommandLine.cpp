/*
 * Turns pinyin-grep's arguments into a TGrepCommandLine. getopt_long reads the options into
 * TGrepSettings, the first operand left over becomes the query, and the operands after it become
 * Files. The query is compiled here only to reject a bad one before any input is opened. Help and
 * version end parsing at once, and any error returns a UsageError whose Message ends with the
 * pointer to --help. The output options rank by strength whatever order they come in: -q beats -l,
 * -l beats -c, and each of these beats -o.
 */
#include "cli/GrepCommandLine.h"

#include <getopt.h>
#include <strings.h>

#include <charconv>
#include <cstdlib>

#include "cli/QuotedName.h"
#include "pinyin/Matcher.h"

namespace Cli {
namespace {

constexpr std::string_view Help =
    "Usage: pinyin-grep [OPTION]... QUERY [FILE]...\n"
    "Search for QUERY, in pinyin, in each FILE and print each line that\n"
    "holds a match. A character matches the whole toneless syllable of one\n"
    "of its readings or its first letter; the last may be cut short.\n"
    "Spaces and apostrophes in QUERY are ignored; v and u: stand for\n"
    "u-umlaut; Chinese characters and ASCII letters match themselves.\n"
    "With no FILE, read standard input (with -r, the working folder).\n"
    "\n"
    "  -e, --encoding=ENC   encoding of the input: utf-8 (the default), gbk\n"
    "                       or gb18030; lines are printed as they are\n"
    "      --classical      match classical readings too\n"
    "  -o, --only-matching  print only the matched text, one per line\n"
    "  -n, --line-number    print the line number before each line\n"
    "  -c, --count          print only the number of matching lines\n"
    "  -l, --files-with-matches  print only the names of files with a match\n"
    "  -m, --max-count=NUM  stop reading a file after NUM matching lines\n"
    "  -q, --quiet, --silent  print nothing; exit 0 at the first match\n"
    "  -H, --with-filename  print the file name for each match\n"
    "  -h, --no-filename    never print file names\n"
    "  -r, --recursive      search the files in each folder, and below\n"
    "      --color[=WHEN], --colour[=WHEN]  mark matches: never, always\n"
    "                       or auto (the default WHEN)\n"
    "      --help           show this help and exit\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "Examples:\n"
    "  pinyin-grep bjdx notes.txt       lines with Bei Jing Da Xue\n"
    "  pinyin-grep -n zhongqing *.txt   Zhong Qing, and Chong Qing too\n"
    "  pinyin-grep -rl huiji docs/      files that name Hui Ji (Kuai Ji)\n"
    "\n"
    "Exit status: 0 if a line matched, 1 if none did, 2 on an error (a bad\n"
    "option or query, a FILE that could not be read) unless -q matched.\n";

constexpr std::string_view Version =
    "pinyin-grep (Mivora Pinyin) " MIVORA_VERSION "\n";

// Values from 256 up cannot clash with any short option character, so each long-only option gets
// its own code back from getopt_long.
enum : int { ColorOption = 256, ClassicalOption, HelpOption };

// The all-null entry ends the table for getopt_long, and LongName and GetoptError skip it by its
// null name.
const option LongOptions[] = {
    {"encoding", required_argument, nullptr, 'e'},
    {"classical", no_argument, nullptr, ClassicalOption},
    {"only-matching", no_argument, nullptr, 'o'},
    {"line-number", no_argument, nullptr, 'n'},
    {"count", no_argument, nullptr, 'c'},
    {"files-with-matches", no_argument, nullptr, 'l'},
    {"max-count", required_argument, nullptr, 'm'},
    {"quiet", no_argument, nullptr, 'q'},
    {"silent", no_argument, nullptr, 'q'},
    {"with-filename", no_argument, nullptr, 'H'},
    {"no-filename", no_argument, nullptr, 'h'},
    {"recursive", no_argument, nullptr, 'r'},
    {"color", optional_argument, nullptr, ColorOption},
    {"colour", optional_argument, nullptr, ColorOption},
    {"help", no_argument, nullptr, HelpOption},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

constexpr std::string_view TryHelp =
    "Try 'pinyin-grep --help' for more information.\n";

// The message starts with the program name and ends with the TryHelp line, so Message holds only
// whole lines.
TGrepCommandLine UsageError(const std::string& What) {
  TGrepCommandLine Command;
  Command.Action = TGrepCommandLine::TAction::UsageError;
  Command.Message = "pinyin-grep: " + What + "\n" + std::string(TryHelp);
  return Command;
}

// Gives the first long name with that value, so 'q' gives "quiet" rather than "silent"; it is
// empty for a code no long option has.
std::string LongName(int Value) {
  for (const option& Option : LongOptions)
    if (Option.name && Option.val == Value) return Option.name;
  return {};
}

// getopt_long's complaint in glibc's words, as the filter gives them.
std::string GetoptError(int Found, std::string_view Element) {
  // Element is the argument the caller passes as the one just read; it counts as long when it
  // starts with "--".
  const bool Long = Element.starts_with("--");
  const std::string Short(1, static_cast<char>(optopt));
  // The leading ':' in the option string makes getopt_long return ':' rather than '?' when an
  // argument is missing, so the two complaints can differ.
  if (Found == ':')
    return Long ? "option '--" + LongName(optopt) + "' requires an argument"
                : "option requires an argument -- '" + Short + "'";
  // optopt is 0 for a long name that is unknown or ambiguous. The text before any '=' is tried as
  // a prefix of every long name: "--co" gives count, color and colour, so it is ambiguous, while
  // "--zz" gives none and is unrecognized.
  if (optopt == 0) {
    std::string_view Name = Element.substr(2);
    Name = Name.substr(0, Name.find('='));
    std::string Candidates;
    for (const option& Option : LongOptions)
      if (Option.name && std::string_view(Option.name).starts_with(Name))
        Candidates += " '--" + std::string(Option.name) + "'";
    if (Candidates.empty())
      return "unrecognized option '" + std::string(Element) + "'";
    return "option '" + std::string(Element) +
           "' is ambiguous; possibilities:" + Candidates;
  }
  // A long option that takes no argument but is given "=value" comes back with optopt set to its
  // value, which has a long name.
  if (Long && !LongName(optopt).empty())
    return "option '--" + LongName(optopt) + "' doesn't allow an argument";
  return "invalid option -- '" + Short + "'";
}

// Case is ignored, so "UTF8" and "GBK" are accepted; on an unknown name *Encoding is left
// untouched and false is returned.
bool ParseEncoding(const char* Name, TEncoding* Encoding) {
  for (const char* Utf8 : {"utf-8", "utf8"})
    if (strcasecmp(Name, Utf8) == 0) return *Encoding = TEncoding::Utf8, true;
  for (const char* Gbk : {"gbk", "cp936", "gb2312", "euc-cn"})
    if (strcasecmp(Name, Gbk) == 0) return *Encoding = TEncoding::Gbk, true;
  if (strcasecmp(Name, "gb18030") == 0)
    return *Encoding = TEncoding::Gb18030, true;
  return false;
}

// What is wrong with a query, naming it; empty when it can be searched.
std::string QueryProblem(const std::string& Query) {
  // The compiled query is dropped after the check; the search builds its own from Settings.Query
  // together with the classical flag.
  const IMCode::TPinyinQuery Compiled(Query);
  const std::string Named = "'" + Query + "'";
  switch (Compiled.Error()) {
    case IMCode::TQueryError::None:
      return {};
    case IMCode::TQueryError::Empty:
      return "empty query: " + Named;
    case IMCode::TQueryError::InvalidUtf8:
      return "query is not UTF-8: " + QuotedName(Query);
    case IMCode::TQueryError::NotPinyin:
      return "query is not pinyin: " + Named;
    case IMCode::TQueryError::TooLong:
      return "query longer than " +
             std::to_string(IMCode::TPinyinQuery::MaxLength) +
             " letters and characters: " + Named;
  }
  // Reached only for an error value outside the cases above, so that every path returns a message.
  return "query is not pinyin: " + Named;
}

}  // namespace

TGrepCommandLine ParseGrepCommandLine(int Argc, char* const* Argv,
                                      bool StdoutIsTerminal) {
  // getopt_long may reorder the elements it is given, so parsing works on a copy with a fixed
  // argv[0], and the caller's Argv stays in order; the closing null keeps argv[argc] null.
  static char ProgramName[] = "pinyin-grep";
  std::vector<char*> Args{ProgramName};
  for (int I = 1; I < Argc; ++I) Args.push_back(Argv[I]);
  Args.push_back(nullptr);

  TGrepCommandLine Command;
  TGrepSettings& Settings = Command.Settings;
  // Setting optind to 0 makes glibc start its scan afresh, so parsing can run more than once in a
  // process; opterr = 0 stops getopt from printing, because GetoptError builds the messages
  // instead.
  optind = 0;
  opterr = 0;
  for (;;) {
    // The count leaves out the closing null entry.
    const int Option =
        getopt_long(static_cast<int>(Args.size() - 1), Args.data(),
                    ":e:onclm:qHhrV", LongOptions, nullptr);
    if (Option == -1) break;
    switch (Option) {
      case 'e':
        if (!ParseEncoding(optarg, &Settings.Encoding))
          return UsageError("unknown encoding: '" + std::string(optarg) +
                            "' (use utf-8, gbk or gb18030)");
        break;
      case ClassicalOption:
        Settings.Classical = true;
        break;
      case 'o':
        // -c, -l and -q say more about what to print than -o.
        if (Settings.Output == TGrepOutput::Lines)
          Settings.Output = TGrepOutput::Matches;
        break;
      case 'n':
        Settings.LineNumbers = true;
        break;
      // -c replaces Lines and Matches, but not -l or -q, whichever order they come in.
      case 'c':
        if (Settings.Output != TGrepOutput::FileNames &&
            Settings.Output != TGrepOutput::Quiet)
          Settings.Output = TGrepOutput::Counts;
        break;
      case 'l':
        if (Settings.Output != TGrepOutput::Quiet)
          Settings.Output = TGrepOutput::FileNames;
        break;
      case 'q':
        Settings.Output = TGrepOutput::Quiet;
        break;
      case 'm': {
        const std::string_view Digits(optarg);
        std::int64_t Value = 0;
        // from_chars accepts a leading '-', so "-m -5" parses and becomes -1, meaning no limit.
        // "+5", "5x" and an empty argument are usage errors. A value past int64, such as twenty
        // nines, is out of range and is also taken as no limit.
        const auto [End, Error] = std::from_chars(
            Digits.data(), Digits.data() + Digits.size(), Value);
        if (Error == std::errc::result_out_of_range) {
          Value = -1;  // more lines than any file has: no limit
        } else if (Error != std::errc{} ||
                   End != Digits.data() + Digits.size() || Digits.empty()) {
          return UsageError("invalid max count: '" + std::string(optarg) + "'");
        }
        Settings.MaxCount = Value < 0 ? -1 : Value;
        break;
      }
      case 'H':
        Settings.Names = TGrepSettings::TNames::Always;
        break;
      case 'h':
        Settings.Names = TGrepSettings::TNames::Never;
        break;
      case 'r':
        Settings.Recursive = true;
        break;
      case ColorOption: {
        // Because the argument is optional, a WHEN must be joined as --color=WHEN; a bare --color
        // means auto.
        const std::string When = optarg ? optarg : "auto";
        if (When == "always" || When == "yes" || When == "force") {
          Settings.Color = true;
        } else if (When == "never" || When == "no" || When == "none") {
          Settings.Color = false;
        } else if (When == "auto" || When == "tty" || When == "if-tty") {
          // Auto colours only when standard output is a terminal and TERM is set to something
          // other than "dumb".
          const char* Term = std::getenv("TERM");
          Settings.Color =
              StdoutIsTerminal && Term && std::string_view(Term) != "dumb";
        } else {
          return UsageError("invalid argument '" + When +
                            "' for '--color' (use always, never or auto)");
        }
        break;
      }
      case HelpOption:
        Command.Action = TGrepCommandLine::TAction::ShowHelp;
        return Command;
      case 'V':
        Command.Action = TGrepCommandLine::TAction::ShowVersion;
        return Command;
      default:
        // Both '?' and ':' land here, and GetoptError words the complaint from optopt and the
        // element.
        return UsageError(GetoptError(Option, Args[optind - 1]));
    }
  }
  // Last is the index of the closing null. Once options are read, the operands sit in Args[optind,
  // Last); with none, as in "pinyin-grep -n", the query is missing and only the usage line is
  // given.
  const int Last = static_cast<int>(Args.size() - 1);
  if (optind >= Last) {
    TGrepCommandLine Missing;
    Missing.Action = TGrepCommandLine::TAction::UsageError;
    Missing.Message = "Usage: pinyin-grep [OPTION]... QUERY [FILE]...\n" +
                      std::string(TryHelp);
    return Missing;
  }
  // A query that starts with '-' can still be given after "--", which ends the options.
  Settings.Query = Args[optind];
  if (const std::string Problem = QueryProblem(Settings.Query);
      !Problem.empty())
    return UsageError(Problem);
  // Names are kept as given, "-" included; an empty list leaves it to the run to read standard
  // input, or "." with -r.
  for (int I = optind + 1; I < Last; ++I) Command.Files.emplace_back(Args[I]);
  return Command;
}

// Both texts are views of static literals, valid for the whole program.
std::string_view GrepHelpText() { return Help; }
std::string_view GrepVersionText() { return Version; }

}  // namespace Cli
