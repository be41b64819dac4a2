// An input file descriptor that is closed when it goes out of scope, also
// when the output throws.
#pragma once

#include <unistd.h>

namespace Cli {

class TInputFile {
 public:
  explicit TInputFile(int Fd) : Fd(Fd) {}
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;
  ~TInputFile() {
    if (Fd >= 0) ::close(Fd);
  }
  int Get() const { return Fd; }

 private:
  int Fd;
};

}  // namespace Cli
