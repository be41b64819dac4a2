// pinyin: the command-line filter of Mivora Pinyin. Reads Chinese text from
// files or standard input and writes its toneless Hanyu Pinyin.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>

#include "cli/CommandLine.h"
#include "cli/FilterRun.h"
#include "cli/OutputBuffer.h"

namespace {

// Whether whoever started the filter ignores SIGPIPE (a shell script with
// `trap '' PIPE`, a program that does so): the filter then inherits that.
bool CallerIgnoresSigpipe() {
  struct sigaction Current {};
  return ::sigaction(SIGPIPE, nullptr, &Current) == 0 &&
         Current.sa_handler == SIG_IGN;
}

int Run(int Argc, char** Argv, int& FailureStatus) {
  using Cli::TCommandLine;
  const TCommandLine Command = Cli::ParseCommandLine(Argc, Argv);
  Cli::TOutputBuffer Output(STDOUT_FILENO);
  switch (Command.Action) {
    case TCommandLine::TAction::UsageError:
      std::fputs(Command.Message.c_str(), stderr);
      return 2;
    case TCommandLine::TAction::ShowHelp:
      Output.Append(Cli::HelpText());
      Output.Flush();
      return 0;
    case TCommandLine::TAction::ShowVersion:
      Output.Append(Cli::VersionText());
      Output.Flush();
      return 0;
    case TCommandLine::TAction::Convert: {
      // A word list that cannot be read stops the filter before it
      // converts anything, as a bad option does.
      Cli::TFilterSettings Settings = Command.Settings;
      if (const auto Error = Cli::ReadWordLists(Settings)) {
        std::fputs(Error->c_str(), stderr);
        return 2;
      }
      FailureStatus = 1;
      return Cli::RunFilter(Settings, Command.Files, Output);
    }
  }
  return 1;
}

}  // namespace

int main(int Argc, char** Argv) {
  const bool SigpipeIgnored = CallerIgnoresSigpipe();
  // A closed pipe shows up as EPIPE from write, which ends the filter below.
  std::signal(SIGPIPE, SIG_IGN);
  // A failure before the conversion starts is one of set-up, like a bad
  // option; once it has started, the output may be incomplete.
  int FailureStatus = 2;
  try {
    return Run(Argc, Argv, FailureStatus);
  } catch (const Cli::TOutputClosed&) {
    if (SigpipeIgnored) {
      // Whoever ignores SIGPIPE wants to hear of a closed output, as cat
      // tells it.
      std::fputs("pinyin: write error: Broken pipe\n", stderr);
      return 1;
    }
    // The reader has all it wanted: end without a word, the way a filter
    // killed by SIGPIPE does, so that the shell sees the usual status.
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
    return 1;
  } catch (const std::bad_alloc&) {
    std::fputs("pinyin: memory exhausted\n", stderr);
    return FailureStatus;
  } catch (const std::exception& Error) {
    std::fprintf(stderr, "pinyin: %s\n", Error.what());
    return FailureStatus;
  }
}
