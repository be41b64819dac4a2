// Where standard output goes, when that is a regular file: the filter and
// pinyin-grep refuse to read an input that is their own output, which would
// grow while it is read.
#pragma once

#include <sys/types.h>

namespace Cli {

struct TOutputFile {
  bool Regular = false;
  dev_t Device = 0;
  ino_t Inode = 0;
};

TOutputFile StandardOutputFile();

// True when the input open on Fd is the very file the output goes to, with
// bytes still to read: reading it would read the program's own output, and
// `pinyin f >> f` would grow f until the disk is full. An input read to its
// end already (`pinyin < f > f` after the shell emptied f) is harmless.
bool IsOutputFile(int Fd, const TOutputFile& Output);

}  // namespace Cli
