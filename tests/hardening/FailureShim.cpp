// Preloaded into the filter (LD_PRELOAD) to make the failures happen that a
// test cannot cause for real on demand: memory that runs out, and a read
// error in the middle of an input. Each is off unless its variable is set.
//   MIVORA_FAIL_MALLOC_ABOVE=N   malloc fails for any request above N bytes
//   MIVORA_FAIL_STDIN_AFTER=N    standard input gives N bytes, then EIO
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t Size);
ssize_t __read(int Fd, void* Buffer, std::size_t Size);
}

namespace {

// Parsed by hand: the shim may run before the C library is set up.
std::size_t Setting(const char* Name) {
  const char* Text = std::getenv(Name);
  if (!Text || !*Text) return static_cast<std::size_t>(-1);
  std::size_t Value = 0;
  for (; *Text >= '0' && *Text <= '9'; ++Text)
    Value = Value * 10 + static_cast<std::size_t>(*Text - '0');
  return Value;
}

std::size_t StdinGiven = 0;

}  // namespace

extern "C" void* malloc(std::size_t Size) {
  static const std::size_t Above = Setting("MIVORA_FAIL_MALLOC_ABOVE");
  if (Size > Above) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(Size);
}

extern "C" ssize_t read(int Fd, void* Buffer, std::size_t Size) {
  static const std::size_t After = Setting("MIVORA_FAIL_STDIN_AFTER");
  if (Fd != STDIN_FILENO || After == static_cast<std::size_t>(-1))
    return __read(Fd, Buffer, Size);
  if (StdinGiven >= After) {
    errno = EIO;
    return -1;
  }
  if (Size > After - StdinGiven) Size = After - StdinGiven;
  const ssize_t Got = __read(Fd, Buffer, Size);
  if (Got > 0) StdinGiven += static_cast<std::size_t>(Got);
  return Got;
}
