// The cases of the filter binary, run end to end: each row of a table gives a
// command line and its standard input, and the whole standard output,
// standard error and exit status that must come of them. The tables live
// with their tests (tests/cli: the filter as a user meets it;
// tests/hardening: bad input); this is the one runner they share.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace TestSupport {

struct TFilterCase {
  const char* Id;  // what the row shows; a failure names it
  std::vector<std::string> Args = {};
  std::string Stdin = {};
  std::string Stdout = {};
  std::string Stderr = {};
  int Status = 0;
  // Standard output goes straight to this file, as `pinyin > file` sends it,
  // so that the filter meets the file's own errors; it is not caught.
  std::string StdoutPath = {};
  bool Unprivileged = false;  // run as a user that file permissions bind
};

// Where the cases run: the filter binary, the folder that holds the input
// files the rows name, and the user to run as (needs root).
struct TFilterPlace {
  std::filesystem::path Program;
  std::filesystem::path Folder;
  std::optional<unsigned> Uid = {};
};

// Runs the row's command line with its standard input.
TChildRun RunFilterCase(const TFilterCase& Case, const TFilterPlace& Place);

// Runs the row and checks everything it states: no signal, the same bytes of
// standard output (a long difference is shown by its first offset), the same
// standard error and exit status. Each failure is traced to the row's Id.
void ExpectFilterCase(const TFilterCase& Case, const TFilterPlace& Place);

}  // namespace TestSupport
