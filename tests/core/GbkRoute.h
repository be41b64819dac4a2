// Test helper: the slow, obviously right route that the UTF-8 entry and the
// scanner must match byte for byte: iconv into GBK, the reference converter,
// iconv back.
#pragma once

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "pinyin/IMCode.h"
#include "tests/reference/ReferenceConverter.h"

inline std::string GbkRoute(
    std::string_view Utf8, int Mode, std::int64_t MaxLen,
    IMCode::TReadings Readings = IMCode::TReadings::Table) {
  return Reference::Utf8ToPinyin(Utf8, Mode, MaxLen, Readings);
}

// Random UTF-8, valid and not: pieces at which the reading of UTF-8 and the
// joining change their course (Han, symbols of rows A2, A3 and A6, U+20AC,
// characters GBK lacks, four-byte forms, broken and cut sequences, blanks,
// letters and line breaks).
inline std::string RandomUtf8(std::mt19937& Random, int Pieces) {
  static const std::string_view Alphabet[] = {"汉",
                                              "字",
                                              "中",
                                              "国",
                                              "。",
                                              "，",
                                              "Ａ",
                                              "ｚ",
                                              "１",
                                              "①",
                                              "⑩",
                                              "Ⅻ",
                                              "α",
                                              "Θ",
                                              "€",
                                              "ぁ",
                                              "ア",
                                              "😀",
                                              "\xF0\xA0\x80\x80",
                                              "\xEF\xBF\xBD",
                                              "\xEE\x80\x80",
                                              "\xEF\xBC\x80",
                                              "\xE2\x80\x94",
                                              "a",
                                              "Z",
                                              "7",
                                              " ",
                                              "\t",
                                              "\r",
                                              "\n",
                                              "\r\n",
                                              ",",
                                              "\x7F",
                                              "\x80",
                                              "\xBF",
                                              "\xC0\xAF",
                                              "\xC3",
                                              "\xE6\xB1",
                                              "\xF0\x9F\x98",
                                              "\xED\xA0\x80",
                                              "\xF4\x90\x80\x80",
                                              "\xF8\x88\x80\x80\x80",
                                              "\xFE",
                                              "\xFF",
                                              "\xF3\xA0\x80\x81",
                                              "\x00",
                                              "\xEF\xBB\xBF",
                                              "\xC2\xA0",
                                              "\xE3\x80\x80"};
  std::uniform_int_distribution<std::size_t> Pick(0, std::size(Alphabet) - 1);
  std::string Text;
  for (int I = 0; I < Pieces; ++I) Text += Alphabet[Pick(Random)];
  return Text;
}
