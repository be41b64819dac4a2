// pinyin-grep: search Chinese text by pinyin. Reads files or standard input
// and prints the lines that a query in pinyin matches, as grep does.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>

#include "cli/GrepCommandLine.h"
#include "cli/GrepRun.h"
#include "cli/OutputBuffer.h"

namespace {

bool CallerIgnoresSigpipe() {
  struct sigaction Current {};
  return ::sigaction(SIGPIPE, nullptr, &Current) == 0 &&
         Current.sa_handler == SIG_IGN;
}

int Run(int Argc, char** Argv) {
  using Cli::TGrepCommandLine;
  const TGrepCommandLine Command =
      Cli::ParseGrepCommandLine(Argc, Argv, ::isatty(STDOUT_FILENO) == 1);
  Cli::TOutputBuffer Output(STDOUT_FILENO);
  switch (Command.Action) {
    case TGrepCommandLine::TAction::UsageError:
      std::fputs(Command.Message.c_str(), stderr);
      return 2;
    case TGrepCommandLine::TAction::ShowHelp:
      Output.Append(Cli::GrepHelpText());
      Output.Flush();
      return 0;
    case TGrepCommandLine::TAction::ShowVersion:
      Output.Append(Cli::GrepVersionText());
      Output.Flush();
      return 0;
    case TGrepCommandLine::TAction::Search:
      return Cli::RunGrep(Command.Settings, Command.Files, Output);
  }
  return 2;
}

}  // namespace

int main(int Argc, char** Argv) {
  const bool SigpipeIgnored = CallerIgnoresSigpipe();
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return Run(Argc, Argv);
  } catch (const Cli::TOutputClosed&) {
    if (SigpipeIgnored) {
      std::fputs("pinyin-grep: write error: Broken pipe\n", stderr);
      return 2;
    }
    // The reader has all it wanted: end as a program killed by SIGPIPE.
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
    return 2;
  } catch (const std::bad_alloc&) {
    std::fputs("pinyin-grep: memory exhausted\n", stderr);
    return 2;
  } catch (const std::exception& Error) {
    std::fprintf(stderr, "pinyin-grep: %s\n", Error.what());
    return 2;
  }
}
