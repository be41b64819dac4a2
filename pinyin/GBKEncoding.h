// The encoding layer: UTF-8 to GBK (code page 936) and back, and GB18030 to
// UTF-8 and back, through iconv, for the window, the filter and the Python
// module. It is a library of its own (MivoraPinyin::encoding); the
// conversion core does not need it.
//
// No direction ever stops early or drops text: what cannot be converted is
// replaced, counted, and the conversion goes on after it. Every direction
// reports what it replaced in the same TConversionReport.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace IMCode::Encoding {

// The double-byte character that stands in for text GBK cannot hold (a
// character outside GBK, a byte of invalid UTF-8). TextToPinyin gives it no
// reading, so it yields "?" under pyMarkUnknown and is spaced like any other
// character. Lead byte 0xFF is no GBK lead byte, so real text never holds it.
inline constexpr std::string_view NoReadingCharacter = "\xFF\xFF";

// What a conversion replaced. A conversion never stops at a fault, so the
// report is counts, not a position: Clean() is its status.
struct TConversionReport {
  // Bytes of the input that form no character of its encoding: invalid
  // UTF-8 (each one became NoReadingCharacter), or GBK bytes that form no
  // character (each one became U+FFFD).
  std::size_t InvalidBytes = 0;
  // Valid characters that the output encoding has no code for, each one
  // replaced whole by NoReadingCharacter. Only UTF-8 to GBK has them: every
  // GBK character is in Unicode.
  std::size_t Unrepresentable = 0;

  bool Clean() const { return InvalidBytes == 0 && Unrepresentable == 0; }

  TConversionReport& operator+=(const TConversionReport& Other) {
    InvalidBytes += Other.InvalidBytes;
    Unrepresentable += Other.Unrepresentable;
    return *this;
  }
};

// UTF-8 to GBK in blocks. Each invalid byte and each character outside GBK
// becomes NoReadingCharacter. A sequence cut by the end of a block is kept
// and completed by the next block; at the end of the text it is invalid.
class TUtf8ToGbk {
 public:
  TUtf8ToGbk();
  TUtf8ToGbk(const TUtf8ToGbk&) = delete;
  TUtf8ToGbk& operator=(const TUtf8ToGbk&) = delete;
  ~TUtf8ToGbk();

  // Appends the GBK form of Utf8 to Gbk and returns what this call replaced.
  // AtEnd says that no more text follows.
  TConversionReport Convert(std::string_view Utf8, std::string& Gbk,
                            bool AtEnd);

 private:
  void* Handle;         // iconv_t
  std::string Pending;  // an incomplete sequence from the end of the last block
};

// GBK to UTF-8 in blocks. A byte that forms no GBK character becomes U+FFFD.
// A lead byte at the end of a block waits for its trail byte in the next.
class TGbkToUtf8 {
 public:
  TGbkToUtf8();
  TGbkToUtf8(const TGbkToUtf8&) = delete;
  TGbkToUtf8& operator=(const TGbkToUtf8&) = delete;
  ~TGbkToUtf8();

  // Appends the UTF-8 form of Gbk to Utf8 and returns what this call
  // replaced. AtEnd says that no more text follows.
  TConversionReport Convert(std::string_view Gbk, std::string& Utf8,
                            bool AtEnd);

 private:
  void* Handle;         // iconv_t
  std::string Pending;  // a lead byte from the end of the last block
};

// GB18030 to UTF-8 in blocks. Each byte that is part of no GB18030 character
// (as glibc's iconv reads GB18030) becomes Invalid, which is U+FFFD unless
// the caller chooses another stand-in. A whole four-byte form (81-FE, 30-39,
// 81-FE, 30-39) that stands for no character is four such bytes; any other
// fault (0x80, 0xFF, a lead byte that nothing completes) is one byte, and
// what follows it is read afresh, so a broken form never swallows the
// character after it. A sequence cut by the end of a block is kept and
// completed by the next block; at the end of the text it is such faults.
class TGb18030ToUtf8 {
 public:
  explicit TGb18030ToUtf8(std::string_view Invalid = "\xEF\xBF\xBD");
  TGb18030ToUtf8(const TGb18030ToUtf8&) = delete;
  TGb18030ToUtf8& operator=(const TGb18030ToUtf8&) = delete;
  ~TGb18030ToUtf8();

  // Appends the UTF-8 form of Gb18030 to Utf8 and returns what this call
  // replaced (as InvalidBytes). AtEnd says that no more text follows.
  TConversionReport Convert(std::string_view Gb18030, std::string& Utf8,
                            bool AtEnd);

 private:
  void* Handle;         // iconv_t
  std::string Pending;  // an incomplete sequence from the end of the last block
  std::string StandIn;  // what each byte of no character becomes
};

// UTF-8 to GB18030 in blocks. Each byte of invalid UTF-8, and each of the
// few code points that glibc's GB18030 has no code for, becomes the GB18030
// form of U+FFFD (84 31 A4 37), and Convert reports them as TUtf8ToGbk does.
class TUtf8ToGb18030 {
 public:
  TUtf8ToGb18030();
  TUtf8ToGb18030(const TUtf8ToGb18030&) = delete;
  TUtf8ToGb18030& operator=(const TUtf8ToGb18030&) = delete;
  ~TUtf8ToGb18030();

  TConversionReport Convert(std::string_view Utf8, std::string& Gb18030,
                            bool AtEnd);

 private:
  void* Handle;         // iconv_t
  std::string Pending;  // an incomplete sequence from the end of the last block
};

// Whole-text forms of the two converters; what they replaced goes to Report
// when one is given.
std::string Utf8ToGbk(std::string_view Utf8,
                      TConversionReport* Report = nullptr);
std::string GbkToUtf8(std::string_view Gbk,
                      TConversionReport* Report = nullptr);
std::string Gb18030ToUtf8(std::string_view Gb18030);
std::string Utf8ToGb18030(std::string_view Utf8);

}  // namespace IMCode::Encoding
