// The generated code point table against its reference, glibc's iconv for
// CP936: every code point of the BMP, one at a time.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>

#include "pinyin/detail/CodePointTable.h"

namespace {

// The CP936 code of one code point as the table stores it, by iconv; 0 for
// none (surrogates included, which iconv refuses).
unsigned IconvCode(iconv_t Converter, std::uint32_t CodePoint) {
  char In[4] = {
      static_cast<char>(CodePoint >> 24), static_cast<char>(CodePoint >> 16),
      static_cast<char>(CodePoint >> 8), static_cast<char>(CodePoint)};
  unsigned char Out[8];
  char* InAt = In;
  char* OutAt = reinterpret_cast<char*>(Out);
  std::size_t InLeft = 4, OutLeft = sizeof Out;
  const std::size_t Result = iconv(Converter, &InAt, &InLeft, &OutAt, &OutLeft);
  iconv(Converter, nullptr, nullptr, nullptr, nullptr);
  if (Result == static_cast<std::size_t>(-1)) return 0;
  const std::size_t Length = sizeof Out - OutLeft;
  if (Length == 1) return Out[0];
  if (Length == 2) return Out[0] * 256u + Out[1];
  ADD_FAILURE() << "CP936 gave " << Length << " bytes for U+" << std::hex
                << CodePoint;
  return 0;
}

TEST(CodePointTable, EveryCodePointHasGlibcsCp936Code) {
  const iconv_t Converter = iconv_open("CP936", "UTF-32BE");
  ASSERT_NE(Converter, reinterpret_cast<iconv_t>(-1));
  int Mismatches = 0;
  for (std::uint32_t CodePoint = 0; CodePoint < 0x10000; ++CodePoint) {
    const unsigned Want = IconvCode(Converter, CodePoint);
    if (IMCode::Detail::CodePointGBK[CodePoint] != Want && ++Mismatches <= 20)
      ADD_FAILURE() << "U+" << std::hex << CodePoint << ": table "
                    << IMCode::Detail::CodePointGBK[CodePoint] << ", iconv "
                    << Want;
  }
  EXPECT_EQ(Mismatches, 0);
  iconv_close(Converter);
}

TEST(CodePointTable, KnownCodes) {
  using IMCode::Detail::CodePointGBK;
  EXPECT_EQ(CodePointGBK[0x6C49], 0xBABAu);  // 汉
  EXPECT_EQ(CodePointGBK[0x20AC], 0x80u);    // €, one byte in glibc's CP936
  EXPECT_EQ(CodePointGBK['a'], unsigned('a'));
  EXPECT_EQ(CodePointGBK[0xFFFD], 0u);  // no code in GBK
}

}  // namespace
