/*
 * Starts a program as a child process with its three standard streams on pipes, then feeds its
 * input and drains its output and error from one poll loop until both output pipes are closed, and
 * finally reaps it for its exit status or signal. StartChild runs in the forked child and sets up
 * the folder, redirections, user and SIGPIPE action before exec. RunChild ignores SIGPIPE in the
 * test process for the length of the loop and restores the previous action afterwards. InputOf and
 * UnprivilegedUid build values for a TChildLaunch.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <system_error>

namespace TestSupport {
namespace {

[[noreturn]] void Fail(const char* What) {
  throw std::system_error(errno, std::generic_category(), What);
}

struct TPipe {
  int Read = -1, Write = -1;
  TPipe() {
    int Fds[2];
    // O_CLOEXEC keeps the pipe ends out of the executed program; the copies dup2 makes on
    // descriptors 0 to 2 do not carry the flag, so those survive exec.
    if (::pipe2(Fds, O_CLOEXEC) != 0) Fail("pipe2");
    Read = Fds[0];
    Write = Fds[1];
  }
};

// Setting -1 takes a closed end out of RunChild's loop condition, and poll ignores entries with a
// negative descriptor.
void CloseFd(int& Fd) {
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void StartChild(const TChildLaunch& Launch, char* const* Argv,
                             const TPipe& In, const TPipe& Out,
                             const TPipe& Err) {
  // Setup failures exit with 127, and failing to drop privileges exits with 126, so they show up
  // in the parent's ExitStatus.
  if (!Launch.Folder.empty() && ::chdir(Launch.Folder.c_str()) != 0)
    ::_exit(127);
  int OutFd = Out.Write;
  if (!Launch.OutputFile.empty()) {
    // A relative OutputFile is opened inside Folder, because chdir has already run.
    OutFd = ::open(Launch.OutputFile.c_str(),
                   O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (OutFd < 0) ::_exit(127);
  }
  if (::dup2(In.Read, STDIN_FILENO) < 0 || ::dup2(OutFd, STDOUT_FILENO) < 0 ||
      ::dup2(Err.Write, STDERR_FILENO) < 0)
    ::_exit(127);
  if (Launch.Uid) {
    const gid_t Gid = *Launch.Uid;
    // Supplementary groups and the group id must change before setresuid, since a process that is
    // no longer root can no longer change them; the gid is the uid's own number.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(Gid, Gid, Gid) != 0 ||
        ::setresuid(*Launch.Uid, *Launch.Uid, *Launch.Uid) != 0)
      ::_exit(126);
  }
  ::signal(SIGPIPE, Launch.SigpipeIgnored ? SIG_IGN : SIG_DFL);
  ::execv(Argv[0], Argv);
  ::_exit(127);
}

}  // namespace

TChildRun RunChild(const TChildLaunch& Launch) {
  // Argv points into the strings of Words, so Words must stay alive until fork and execv; argv[0]
  // is the program path that execv also runs.
  std::vector<std::string> Words{Launch.Program.string()};
  Words.insert(Words.end(), Launch.Args.begin(), Launch.Args.end());
  std::vector<char*> Argv;
  for (std::string& Word : Words) Argv.push_back(Word.data());
  Argv.push_back(nullptr);

  TPipe In, Out, Err;
  const pid_t Pid = ::fork();
  if (Pid < 0) Fail("fork");
  if (Pid == 0) StartChild(Launch, Argv.data(), In, Out, Err);
  // The parent closes the child's ends; otherwise reads on Out and Err would never see end of
  // file.
  CloseFd(In.Read);
  CloseFd(Out.Write);
  CloseFd(Err.Write);
  // The child may stop reading early (an error, a closed pipe): writing to
  // its input must give EPIPE, not kill the test.
  struct sigaction Ignore {
  }, Previous{};
  Ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &Ignore, &Previous);
  ::fcntl(In.Write, F_SETFL, O_NONBLOCK);

  TChildRun Run;
  std::size_t OutputBytes = 0;
  std::string_view Pending = Launch.Input ? Launch.Input() : std::string_view{};
  // An empty first piece means empty standard input: closing the write end gives the child end of
  // file at once.
  if (Pending.empty()) CloseFd(In.Write);
  char Buffer[64 * 1024];
  while (In.Write >= 0 || Out.Read >= 0 || Err.Read >= 0) {
    pollfd Fds[3] = {
        {In.Write, POLLOUT, 0}, {Out.Read, POLLIN, 0}, {Err.Read, POLLIN, 0}};
    if (::poll(Fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      Fail("poll");
    }
    if (Fds[0].revents) {
      const ssize_t Written = ::write(In.Write, Pending.data(), Pending.size());
      if (Written < 0 && errno != EAGAIN && errno != EINTR) {
        // Typically EPIPE once the child has closed its input; the rest of the input is dropped.
        CloseFd(In.Write);  // the child has closed its input
      } else if (Written > 0) {
        Pending.remove_prefix(static_cast<std::size_t>(Written));
        if (Pending.empty()) Pending = Launch.Input();
        if (Pending.empty()) CloseFd(In.Write);
      }
    }
    for (int Which : {1, 2}) {
      if (!Fds[Which].revents) continue;
      int& Fd = Which == 1 ? Out.Read : Err.Read;
      const ssize_t Got = ::read(Fd, Buffer, sizeof Buffer);
      if (Got < 0 && errno == EINTR) continue;
      // Zero is end of file and a negative result is a read error; either one closes that stream.
      if (Got <= 0) {
        CloseFd(Fd);
        continue;
      }
      const std::string_view Piece(Buffer, static_cast<std::size_t>(Got));
      if (Which == 2) {
        Run.Stderr.append(Piece);
        continue;
      }
      if (Launch.Output)
        Launch.Output(Piece);
      else
        Run.Stdout.append(Piece);
      OutputBytes += Piece.size();
      // With CloseOutputAfter 1, a first read of 10 bytes brings OutputBytes to 10 and closes
      // standard output at once.
      if (Launch.CloseOutputAfter != 0 &&
          OutputBytes >= Launch.CloseOutputAfter)
        CloseFd(Fd);  // the reader goes away; the child's writes now fail
    }
  }
  ::sigaction(SIGPIPE, &Previous, nullptr);

  int Status = 0;
  // This can wait a long time: the loop also ends when output was closed early, while the child
  // may still be running.
  while (::waitpid(Pid, &Status, 0) < 0)
    if (errno != EINTR) Fail("waitpid");
  // A normal exit sets only ExitStatus and a signal sets only Signal; the other field keeps its
  // default of -1 or 0.
  if (WIFEXITED(Status)) Run.ExitStatus = WEXITSTATUS(Status);
  if (WIFSIGNALED(Status)) Run.Signal = WTERMSIG(Status);
  return Run;
}

TInputSource InputOf(std::string_view Bytes) {
  // The first call gives Bytes and each later call gives an empty view. Bytes is only viewed, so
  // its string must outlive the run.
  return [Bytes, Given = false]() mutable {
    if (Given) return std::string_view{};
    Given = true;
    return Bytes;
  };
}

std::optional<unsigned> UnprivilegedUid() {
  if (::geteuid() != 0) return std::nullopt;
  const passwd* Nobody = ::getpwnam("nobody");
  // If the user database has no "nobody" entry, a fixed uid is returned instead.
  return Nobody ? Nobody->pw_uid : 65534u;
}

}  // namespace TestSupport
