// Failures inside the filter's own process, made on demand by a preloaded
// shim (FailureShim.cpp): memory that runs out before and during the
// conversion, and a read error that cuts a UTF-8 sequence. Each must end in
// one clear message and a non-zero status, never in std::terminate.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/SanitizedBuild.h"

namespace {

struct TCase {
  const char* Id;
  std::string Settings;  // the shim's variables
  std::string Args;
  std::string Stdin;
  std::string Stdout;
  std::string Stderr;
  int Status;
};

const TCase Cases[] = {
    {"memory runs out at the start, even for --help",
     "MIVORA_FAIL_MALLOC_ABOVE=100000", "--help", "", "",
     "pinyin: memory exhausted\n", 2},
    {"memory runs out while a long run of blanks is held",
     "MIVORA_FAIL_MALLOC_ABOVE=600000", "-k",
     "a" + std::string(2 << 20, ' ') + "b\n", "a", "pinyin: memory exhausted\n",
     1},
    // The read error cuts 字 (E5 AD 97) after two bytes: those are not
    // reported as invalid UTF-8 on top of the read error.
    {"a read error inside a sequence is reported once",
     "MIVORA_FAIL_STDIN_AFTER=5", "", "汉字\n", "han\n",
     "pinyin: -: Input/output error\n", 1},
};

TEST(FilterFailure, EndsWithOneMessage) {
  if (Hardening::Sanitized)
    GTEST_SKIP() << "a sanitizer's runtime must come first and owns malloc: "
                    "no shim can be preloaded";
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Id);
    const TestSupport::TChildRun Run = TestSupport::RunChild(
        {.Program = "/bin/sh",
         .Args = {"-c",
                  Case.Settings + " LD_PRELOAD=" FAILURE_SHIM " exec \"$0\" " +
                      Case.Args,
                  PINYIN_BINARY},
         .Input = TestSupport::InputOf(Case.Stdin)});
    EXPECT_EQ(Run.Signal, 0);
    EXPECT_EQ(Run.Stdout, Case.Stdout);
    EXPECT_EQ(Run.Stderr, Case.Stderr);
    EXPECT_EQ(Run.ExitStatus, Case.Status);
  }
}

}  // namespace
