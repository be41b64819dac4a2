// The filter against the world around it rather than its input: a disk that
// fills while it holds a long run of blanks, a TMPDIR that is not there, an
// output file that is also one of its inputs, and a standard output left
// non-blocking. Each must end in the right output or in a clear error with a
// non-zero status, never in a wrong result reported as success.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/SameBytes.h"
#include "tests/support/TempFolder.h"

namespace {

using TestSupport::RunChild;
using TestSupport::TChildRun;
using TestSupport::TTempFolder;

// "a", 3 MiB of spaces and "b" on one line: the spaces must wait until "b"
// comes, and are more than the filter holds in memory.
const std::string LongBlankRun = std::string(3 << 20, ' ');
const std::string LongBlankLine = "a" + LongBlankRun + "b\n";

// Runs a shell command line with the filter as "$0" and the test's folder as
// the working folder.
TChildRun RunShell(const TTempFolder& Folder, const std::string& Script,
                   const std::string& Stdin = "") {
  return RunChild({.Program = "/bin/sh",
                   .Args = {"-c", Script, PINYIN_BINARY},
                   .Folder = Folder.Path(),
                   .Input = TestSupport::InputOf(Stdin)});
}

// The spill goes where TMPDIR says; a TMPDIR that is not there is an error
// the moment a run needs it, not a silent fall-back to memory. Phrase mode
// converts on a path of its own, which must use the spill as well.
TEST(FilterEnvironment, SpillGoesToTmpdir) {
  TTempFolder Folder;
  Folder.Write("long.txt", LongBlankLine);
  std::filesystem::create_directory(Folder.Path() / "tmp");

  for (const std::string Options : {"-k", "-k -p"}) {
    SCOPED_TRACE(Options);
    const TChildRun Good =
        RunShell(Folder, "TMPDIR=tmp exec \"$0\" " + Options + " long.txt");
    EXPECT_EQ(Good.Stderr, "");
    EXPECT_EQ(Good.ExitStatus, 0);
    EXPECT_TRUE(Hardening::SameBytes(Good.Stdout, "a" + LongBlankRun + "b\n"));

    const TChildRun Missing = RunShell(
        Folder, "TMPDIR=no-such-folder exec \"$0\" " + Options + " long.txt");
    EXPECT_EQ(Missing.Stderr,
              "pinyin: cannot hold a long run of blanks in no-such-folder: No "
              "such file or directory\n");
    EXPECT_EQ(Missing.ExitStatus, 1);
    EXPECT_TRUE(std::string_view(LongBlankLine).starts_with(Missing.Stdout));
  }
}

// A disk that fills while the run is spilled: the filter says so and exits
// with 1. (It once counted bytes as spilled before stdio had written them,
// and lost 4,095 of them from the middle of the line with exit status 0.)
// The tmpfs lives in a private mount namespace, which needs root.
TEST(FilterEnvironment, FullDiskUnderTheSpill) {
  TTempFolder Folder;
  Folder.Write("long.txt", LongBlankLine);
  std::filesystem::create_directory(Folder.Path() / "small");
  const TChildRun Probe = RunShell(Folder, "exec unshare -m true");
  if (Probe.ExitStatus != 0)
    GTEST_SKIP() << "no private mount namespace here (unshare -m: "
                 << Probe.Stderr << "); the full-disk case needs root";

  struct TDisk {
    const char* Size;
    bool RoomEnough;
  };
  for (const TDisk Disk : {TDisk{"1100k", false}, TDisk{"8m", true}}) {
    SCOPED_TRACE(Disk.Size);
    const TChildRun Run = RunShell(
        Folder, std::string("exec unshare -m sh -c 'mount -t tmpfs -o size=") +
                    Disk.Size +
                    " tmpfs small && TMPDIR=small exec \"$0\" -k long.txt' "
                    "\"$0\"");
    EXPECT_EQ(Run.Signal, 0);
    if (Disk.RoomEnough) {
      EXPECT_EQ(Run.Stderr, "");
      EXPECT_EQ(Run.ExitStatus, 0);
      EXPECT_TRUE(Hardening::SameBytes(Run.Stdout, LongBlankLine));
    } else {
      EXPECT_EQ(Run.Stderr,
                "pinyin: cannot hold a long run of blanks: No space left on "
                "device\n");
      EXPECT_EQ(Run.ExitStatus, 1);
      // What came out before the failure is right, as far as it goes.
      EXPECT_LT(Run.Stdout.size(), LongBlankLine.size());
      EXPECT_TRUE(std::string_view(LongBlankLine).starts_with(Run.Stdout));
    }
  }
}

// `pinyin f >> f` would read its own output and grow f until the disk is
// full: the file is refused, as cat refuses it, and the others converted.
TEST(FilterEnvironment, InputThatIsTheOutputIsRefused) {
  struct TCase {
    const char* Id;
    const char* Script;
    std::string Stdout;
    std::string Stderr;
    int Status;
  };
  const TCase Cases[] = {
      {"a file among others, appended to",
       "\"$0\" han.txt self.txt han.txt >> self.txt",
       "zhong guo\nhan zi\nhan zi\n",
       "pinyin: self.txt: input file is output file\n", 1},
      {"standard input, appended to", "\"$0\" < self.txt >> self.txt",
       "zhong guo\n", "pinyin: -: input file is output file\n", 1},
      {"a file that the shell emptied first is read to its end already",
       "\"$0\" self.txt han.txt > self.txt", "han zi\n", "", 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Id);
    TTempFolder Folder;
    Folder.Write("han.txt", "汉字\n");
    Folder.Write("self.txt", "zhong guo\n");
    const TChildRun Run = RunShell(Folder, Case.Script);
    EXPECT_EQ(Run.Stderr, Case.Stderr);
    EXPECT_EQ(Run.ExitStatus, Case.Status);
    EXPECT_EQ(TestSupport::ReadFile(Folder.Path() / "self.txt"), Case.Stdout);
  }
}

// Another program may have set the pipe or terminal that the filter shares
// non-blocking. A full output is then EAGAIN, which once stopped the filter
// after 64 KiB with an error; it must wait until the reader catches up.
TEST(FilterEnvironment, NonBlockingOutputIsWaitedFor) {
  TTempFolder Folder;
  std::string Text, Expected;
  while (Text.size() < (1 << 20)) {
    Text += "汉字转拼音\n";
    Expected += "han zi zhuan pin yin\n";
  }
  const std::string Input = Folder.Write("big.txt", Text).string();

  int Pipe[2];
  ASSERT_EQ(::pipe2(Pipe, O_CLOEXEC), 0);
  ASSERT_EQ(::fcntl(Pipe[1], F_SETFL, O_NONBLOCK), 0);
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    ::dup2(Pipe[1], STDOUT_FILENO);  // the non-blocking flag goes with it
    ::execl(PINYIN_BINARY, PINYIN_BINARY, Input.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(Pipe[1]);

  // Read nothing until the pipe is full, so that the filter meets EAGAIN,
  // or until it has ended (which it must not, with its output unread).
  const int Capacity = ::fcntl(Pipe[0], F_GETPIPE_SZ);
  int Status = 0;
  bool Ended = false;
  for (int Queued = 0; Queued < Capacity && !Ended;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(::ioctl(Pipe[0], FIONREAD, &Queued), 0);
    Ended = ::waitpid(Child, &Status, WNOHANG) == Child;
  }
  std::string Output;
  char Buffer[64 * 1024];
  for (ssize_t Got; (Got = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
    Output.append(Buffer, static_cast<std::size_t>(Got));
  ::close(Pipe[0]);
  if (!Ended) {
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
  }

  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0)
      << "wait status " << Status;
  EXPECT_TRUE(Hardening::SameBytes(Output, Expected));
}

}  // namespace
