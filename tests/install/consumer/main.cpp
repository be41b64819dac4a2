// A program of another project that uses the installed (or embedded) core:
// it prints the pinyin of its UTF-8 argument. Every public header is
// included, so that each is shown to compile as C++17 outside the project.
#include <iostream>

#include "pinyin/BlankHold.h"
#include "pinyin/BlockConverter.h"
#include "pinyin/GBKEncoding.h"
#include "pinyin/IMCode.h"
#include "pinyin/IMCodeTables.h"
#include "pinyin/Options.h"
#include "pinyin/Output.h"
#include "pinyin/PinyinScanner.h"
#include "pinyin/PinyinStream.h"
#include "pinyin/ReadingScanner.h"
#include "pinyin/Styles.h"
#include "pinyin/WordList.h"

int main(int Argc, char** Argv) {
  if (Argc != 2) {
    std::cerr << "usage: consumer TEXT\n";
    return 2;
  }
  const std::string Gbk = IMCode::Encoding::Utf8ToGbk(Argv[1]);
  std::cout << IMCode::TextToPinyin(Gbk, IMCode::pyFullSyllable, 255) << '\n';
  return 0;
}
