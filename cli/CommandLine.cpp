#include "cli/CommandLine.h"

#include <getopt.h>
#include <strings.h>

#include <charconv>
#include <optional>
#include <string>
#include <variant>

namespace Cli {
namespace {

constexpr std::string_view Help =
    "Usage: pinyin [OPTION]... [FILE]...\n"
    "Write the toneless Hanyu Pinyin of each FILE to standard output: one\n"
    "line of pinyin for each line of input.\n"
    "With no FILE, or when FILE is -, read standard input.\n"
    "\n"
    "  -e, --encoding=ENC   encoding of the input: utf-8 (the default), gbk\n"
    "                       (also cp936, gb2312, euc-cn) or gb18030; the\n"
    "                       output is in the same encoding\n"
    "  -i, --initials       first letter of each syllable only\n"
    "  -u, --mark-unknown   write \"?\" for a character without reading\n"
    "  -k, --keep           keep punctuation, spaces and every other\n"
    "                       single-byte character\n"
    "      --mode=N         the mode bits as one signed number: 1 whole\n"
    "                       syllables, 2 mark unknown, 4 keep; a negative N\n"
    "                       gives empty results; overrides -i, -u and -k\n"
    "  -p, --phrases        let words choose the readings: the longest word\n"
    "                       that starts at a character gives the readings\n"
    "                       of its characters (yin hang, xing zou), also in\n"
    "                       traditional characters\n"
    "  -n, --max-len=N      cut each result to N bytes before trimming it\n"
    "                       (default: no limit)\n"
    "  -w, --whole          convert each input as one text, as the window\n"
    "                       does; line breaks vanish unless kept\n"
    "  -h, --help           show this help and exit\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "Syllables are separated by one space, by two where a character has no\n"
    "reading; ASCII letters and digits pass through. Every result ends with\n"
    "a line feed. A byte order mark of UTF-8 or GB18030 is dropped;\n"
    "characters that GBK cannot hold count as characters without reading.\n"
    "\n"
    "GB18030 input gives what its UTF-8 form would give: a character in\n"
    "four bytes is one without reading. Its output is GB18030: the pinyin\n"
    "is ASCII, and a kept euro sign is A2E3.\n"
    "\n"
    "Bytes that form no character of the encoding (for GBK, as glibc's\n"
    "iconv reads CP936) are reported with the first line that holds one.\n"
    "In UTF-8 and GB18030 each such byte is a character without reading;\n"
    "in GBK a byte 0x81 or above and the byte after it, if 0x40 or above,\n"
    "are one character, as everywhere.\n"
    "\n"
    "Each line of input gives exactly one line of output: without -w, the\n"
    "GBK codes A38A and A38D, which -k would keep as a line feed and a\n"
    "carriage return, give a space instead.\n"
    "\n"
    "One process converts faster than GNU parallel can cut a pipe into\n"
    "blocks, so do not use parallel --pipe. On a file, with cores to spare,\n"
    "  parallel --pipepart --block -1 -k -a FILE pinyin\n"
    "gives the same output over all cores; with busy cores it gains nothing.\n"
    "\n"
    "Spaces and other blanks in the pinyin of a line wait until text follows\n"
    "them, since the end of a result is trimmed. Up to 1 MiB of them wait in\n"
    "memory; a longer run waits in an unnamed file in $TMPDIR (else /tmp)\n"
    "and takes as many bytes of disk as it is long.\n"
    "\n"
    "A FILE that is standard output itself (pinyin f >> f) is refused.\n"
    "\n"
    "Exit status: 0 if all went well; 1 if a FILE could not be read, held\n"
    "bytes that are no character of its encoding or was the output, or if\n"
    "writing, memory or the disk for blanks failed; 2 for a bad option, or\n"
    "if memory failed at the start.\n";

constexpr std::string_view Version =
    "pinyin (Mivora Pinyin) " MIVORA_VERSION "\n";

enum : int { ModeOption = 256 };

const option LongOptions[] = {
    {"encoding", required_argument, nullptr, 'e'},
    {"initials", no_argument, nullptr, 'i'},
    {"mark-unknown", no_argument, nullptr, 'u'},
    {"keep", no_argument, nullptr, 'k'},
    {"mode", required_argument, nullptr, ModeOption},
    {"max-len", required_argument, nullptr, 'n'},
    {"phrases", no_argument, nullptr, 'p'},
    {"whole", no_argument, nullptr, 'w'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

constexpr std::string_view TryHelp =
    "Try 'pinyin --help' for more information.\n";

// A bad option or value: the message's first words, without "pinyin: ".
struct TUsageError {
  std::string What;
};

// A whole decimal int, or what is wrong with the text: no blanks, no
// trailing text, nothing that would wrap around beyond the range of int.
std::variant<int, TUsageError> ParseInt(const char* Text, const char* What) {
  const std::string_view Digits(Text);
  int Value = 0;
  const auto [End, Error] =
      std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
  if (Error == std::errc::result_out_of_range)
    return TUsageError{std::string(What) + " out of range: '" + Text + "'"};
  if (Error != std::errc{} || End != Digits.data() + Digits.size() ||
      Digits.empty())
    return TUsageError{"invalid " + std::string(What) + ": '" + Text + "'"};
  return Value;
}

std::variant<TEncoding, TUsageError> ParseEncoding(const char* Name) {
  for (const char* Utf8 : {"utf-8", "utf8"})
    if (strcasecmp(Name, Utf8) == 0) return TEncoding::Utf8;
  // GBK holds GB2312 (EUC-CN) whole, with the same codes.
  for (const char* Gbk : {"gbk", "cp936", "gb2312", "euc-cn"})
    if (strcasecmp(Name, Gbk) == 0) return TEncoding::Gbk;
  if (strcasecmp(Name, "gb18030") == 0) return TEncoding::Gb18030;
  return TUsageError{"unknown encoding: '" + std::string(Name) +
                     "' (use utf-8, gbk or gb18030)"};
}

std::string LongName(int Value) {
  for (const option& Option : LongOptions)
    if (Option.name && Option.val == Value) return Option.name;
  return {};
}

// What getopt_long found wrong, in the words glibc's getopt uses when it
// prints them itself. Found is what it returned: ':' for a missing argument,
// '?' for the rest; Element is the argument before optind, which is the long
// option at fault whenever there is one (a short option at fault may sit in
// an argument after it, as -x in "--keep -xy").
TUsageError GetoptError(int Found, std::string_view Element) {
  const bool Long = Element.starts_with("--");
  const std::string Short(1, static_cast<char>(optopt));
  if (Found == ':') {
    return {Long ? "option '--" + LongName(optopt) + "' requires an argument"
                 : "option requires an argument -- '" + Short + "'"};
  }
  if (optopt == 0) {
    // A long option that names none of them, or more than one.
    std::string_view Name = Element.substr(2);
    Name = Name.substr(0, Name.find('='));
    std::string Candidates;
    for (const option& Option : LongOptions)
      if (Option.name && std::string_view(Option.name).starts_with(Name))
        Candidates += " '--" + std::string(Option.name) + "'";
    if (Candidates.empty())
      return {"unrecognized option '" + std::string(Element) + "'"};
    return {"option '" + std::string(Element) +
            "' is ambiguous; possibilities:" + Candidates};
  }
  // A short option that is none of them is never the value of a long one:
  // those are all short options too.
  if (Long && !LongName(optopt).empty())
    return {"option '--" + LongName(optopt) + "' doesn't allow an argument"};
  return {"invalid option -- '" + Short + "'"};
}

TCommandLine UsageError(const TUsageError& Error) {
  TCommandLine Command;
  Command.Action = TCommandLine::TAction::UsageError;
  Command.Message = "pinyin: " + Error.What + "\n" + std::string(TryHelp);
  return Command;
}

}  // namespace

TCommandLine ParseCommandLine(int Argc, char* const* Argv) {
  // getopt_long permutes the arguments it is given: it gets a copy, which
  // starts with a program name also when the caller gave none.
  static char ProgramName[] = "pinyin";
  std::vector<char*> Args{ProgramName};
  for (int I = 1; I < Argc; ++I) Args.push_back(Argv[I]);
  Args.push_back(nullptr);

  TCommandLine Command;
  TFilterSettings& Settings = Command.Settings;
  int FlagMode = IMCode::pyFullSyllable;
  std::optional<int> RawMode;
  optind = 0;  // start a fresh scan
  opterr = 0;  // the messages go back to the caller, not to standard error
  for (;;) {
    // The leading ':' tells a missing argument (':') from the rest ('?').
    const int Option =
        getopt_long(static_cast<int>(Args.size() - 1), Args.data(),
                    ":e:iukn:pwhV", LongOptions, nullptr);
    if (Option == -1) break;
    switch (Option) {
      case 'e': {
        const auto Encoding = ParseEncoding(optarg);
        if (const auto* Error = std::get_if<TUsageError>(&Encoding))
          return UsageError(*Error);
        Settings.Encoding = std::get<TEncoding>(Encoding);
        break;
      }
      case 'i':
        FlagMode &= ~IMCode::pyFullSyllable;
        break;
      case 'u':
        FlagMode |= IMCode::pyMarkUnknown;
        break;
      case 'k':
        FlagMode |= IMCode::pyKeepNonAlnum;
        break;
      case ModeOption: {
        const auto Mode = ParseInt(optarg, "mode");
        if (const auto* Error = std::get_if<TUsageError>(&Mode))
          return UsageError(*Error);
        RawMode = std::get<int>(Mode);
        break;
      }
      case 'n': {
        const auto MaxLen = ParseInt(optarg, "max length");
        if (const auto* Error = std::get_if<TUsageError>(&MaxLen))
          return UsageError(*Error);
        Settings.MaxLen = std::get<int>(MaxLen);
        break;
      }
      case 'p':
        Settings.Readings = IMCode::TReadings::Phrases;
        break;
      case 'w':
        Settings.Whole = true;
        break;
      case 'h':
        Command.Action = TCommandLine::TAction::ShowHelp;
        return Command;
      case 'V':
        Command.Action = TCommandLine::TAction::ShowVersion;
        return Command;
      default:
        return UsageError(GetoptError(Option, Args[optind - 1]));
    }
  }
  Settings.Mode = RawMode.value_or(FlagMode);
  for (int I = optind; I < static_cast<int>(Args.size() - 1); ++I)
    Command.Files.emplace_back(Args[I]);
  return Command;
}

std::string_view HelpText() { return Help; }
std::string_view VersionText() { return Version; }

}  // namespace Cli
