/*
 * Records standard output's device and inode when it is a regular file, then matches an input
 * descriptor against that record while unread bytes remain.
 */
#include "cli/OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace Cli {

TOutputFile StandardOutputFile() {
  struct stat Out {};
  if (::fstat(STDOUT_FILENO, &Out) != 0 || !S_ISREG(Out.st_mode)) return {};
  return {true, Out.st_dev, Out.st_ino};
}

bool IsOutputFile(int Fd, const TOutputFile& Output) {
  if (!Output.Regular) return false;
  struct stat In {};
  if (::fstat(Fd, &In) != 0 || !S_ISREG(In.st_mode)) return false;
  if (In.st_dev != Output.Device || In.st_ino != Output.Inode) return false;
  // An offset of 0 in a 10-byte file gives true; an offset of 10 gives false.
  return ::lseek(Fd, 0, SEEK_CUR) < In.st_size;
}

}  // namespace Cli
