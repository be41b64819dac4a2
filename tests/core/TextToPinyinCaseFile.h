// Reads tests/data/text_to_pinyin_cases.txt, the cases of TextToPinyin that
// the C++ tests, the Python tests and the fuzz seed corpus share. The file's
// header gives the format; tests/data/text_to_pinyin_cases.py reads it the
// same way for Python.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TTextToPinyinCase {
  std::string Id;
  std::string Text;  // GBK bytes
  int Mode = 0;
  int MaxLen = 0;
  std::string Expected;
};

// The rows of the file in order. Throws std::runtime_error, naming the line,
// for a file that cannot be read or a row that is malformed.
std::vector<TTextToPinyinCase> ReadTextToPinyinCases(
    const std::filesystem::path& File);
