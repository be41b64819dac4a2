#include "cli/TempFileSpill.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cli/QuotedName.h"

namespace Cli {
namespace {

constexpr std::size_t ReadBackBytes = 64 * 1024;

[[noreturn]] void Fail(const std::string& Why) {
  throw TSpillError("cannot hold a long run of blanks: " + Why);
}

[[noreturn]] void FailWithErrno() { Fail(std::strerror(errno)); }

}  // namespace

TTempFileSpill::~TTempFileSpill() {
  if (Fd >= 0) ::close(Fd);
}

std::string TTempFileSpill::Folder() {
  const char* Tmpdir = std::getenv("TMPDIR");
  return Tmpdir && *Tmpdir ? Tmpdir : "/tmp";
}

void TTempFileSpill::Open() {
  const std::string Where = Folder();
  // A file without a name is freed by the system however the filter ends.
  Fd = ::open(Where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (Fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // The file system cannot make one: a named file, unlinked at once.
    std::string Template = Where + "/pinyin-blanks-XXXXXX";
    Fd = ::mkostemp(Template.data(), O_CLOEXEC);
    if (Fd >= 0 && ::unlink(Template.c_str()) != 0) {
      const int Error = errno;
      ::close(Fd);
      Fd = -1;
      errno = Error;
    }
  }
  if (Fd < 0)
    throw TSpillError("cannot hold a long run of blanks in " +
                      QuotedName(Where) + ": " + std::strerror(errno));
}

void TTempFileSpill::Append(std::string_view Blanks) {
  if (Fd < 0) Open();
  while (!Blanks.empty()) {
    const ssize_t Written =
        ::pwrite(Fd, Blanks.data(), Blanks.size(), static_cast<off_t>(Size));
    if (Written < 0) {
      if (errno == EINTR) continue;
      FailWithErrno();
    }
    if (Written == 0) {
      errno = ENOSPC;  // no progress and no reason given: the disk is full
      FailWithErrno();
    }
    Size += static_cast<std::uint64_t>(Written);
    Blanks.remove_prefix(static_cast<std::size_t>(Written));
  }
}

void TTempFileSpill::ReleaseTo(const IMCode::TPinyinSink& Sink) {
  std::vector<char> Buffer(
      static_cast<std::size_t>(std::min<std::uint64_t>(Size, ReadBackBytes)));
  std::uint64_t At = 0;
  while (At < Size) {
    const std::size_t Want = static_cast<std::size_t>(
        std::min<std::uint64_t>(Size - At, ReadBackBytes));
    const ssize_t Got =
        ::pread(Fd, Buffer.data(), Want, static_cast<off_t>(At));
    if (Got < 0) {
      if (errno == EINTR) continue;
      FailWithErrno();
    }
    if (Got == 0) Fail("its file ended before all of it was read back");
    Sink(std::string_view(Buffer.data(), static_cast<std::size_t>(Got)));
    At += static_cast<std::uint64_t>(Got);
  }
  Clear();
}

void TTempFileSpill::Clear() {
  if (Size == 0) return;
  // The disk is given back at once: the next run may be far shorter.
  if (::ftruncate(Fd, 0) != 0) FailWithErrno();
  Size = 0;
}

}  // namespace Cli
