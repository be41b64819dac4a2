// UTF-8 to GBK (code page 936) and back, through iconv, for the window and
// the filter; GB18030 to UTF-8 and back for the filter; and a check of GBK
// text. No direction ever stops early or drops text: what cannot be
// converted is replaced, counted, and the conversion goes on after it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace IMCode {

// The double-byte character that stands in for text GBK cannot hold (a
// character outside GBK, a byte of invalid UTF-8). TextToPinyin gives it no
// reading, so it yields "?" under pyMarkUnknown and is spaced like any other
// character. Lead byte 0xFF is no GBK lead byte, so real text never holds it.
inline constexpr std::string_view NoReadingCharacter = "\xFF\xFF";

// What a conversion to GBK had to replace.
struct TEncodingReport {
  std::size_t InvalidBytes = 0;     // bytes that are not valid UTF-8
  std::size_t Unrepresentable = 0;  // valid characters that GBK has no code for

  bool Clean() const { return InvalidBytes == 0 && Unrepresentable == 0; }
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

  // Appends the GBK form of Utf8 to Gbk and adds what it replaced to Report
  // (which may be null). AtEnd says that no more text follows.
  void Convert(std::string_view Utf8, std::string& Gbk, bool AtEnd,
               TEncodingReport* Report = nullptr);

 private:
  void* Handle;         // iconv_t
  std::string Pending;  // an incomplete sequence from the end of the last block
};

// GBK to UTF-8 in blocks. A byte that forms no GBK character becomes U+FFFD.
// Returns the number of bytes replaced so.
class TGbkToUtf8 {
 public:
  TGbkToUtf8();
  TGbkToUtf8(const TGbkToUtf8&) = delete;
  TGbkToUtf8& operator=(const TGbkToUtf8&) = delete;
  ~TGbkToUtf8();

  std::size_t Convert(std::string_view Gbk, std::string& Utf8, bool AtEnd);

 private:
  void* Handle;         // iconv_t
  std::string Pending;  // a lead byte from the end of the last block
};

// Finds where GBK text that comes in blocks stops being CP936 as glibc's
// iconv reads it, without converting it: at a byte 0x81 or above without a
// trail byte (a trail byte is 0x40 or above), or at a pair that CP936 has
// no character for (lead 0xFF, trail 0x7F or 0xFF, the user-defined areas
// and the other empty cells). Those are the bytes at which GbkToUtf8 puts
// its first U+FFFD; the single byte 0x80 is the euro sign.
class TGbkCheck {
 public:
  // Reads the next block up to its first fault and returns the offset of
  // that fault in Block, or npos when Block holds none. A lead byte that
  // ended the last block and that Block does not complete is a fault at
  // offset 0. After a fault, the next block is read afresh.
  std::size_t FirstFault(std::string_view Block);

  // Ends the text: true when it ended with a lead byte, which is a fault.
  bool Finish();

 private:
  int HeldLead = -1;  // a lead byte that ended the last block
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

  // Appends the UTF-8 form of Gb18030 to Utf8 and returns the number of
  // bytes replaced. AtEnd says that no more text follows.
  std::size_t Convert(std::string_view Gb18030, std::string& Utf8, bool AtEnd);

 private:
  void* Handle;         // iconv_t
  std::string Pending;  // an incomplete sequence from the end of the last block
  std::string StandIns;  // Invalid four times
};

// UTF-8 to GB18030 in blocks. Each byte of invalid UTF-8, and each of the
// few code points that glibc's GB18030 has no code for, becomes the GB18030
// form of U+FFFD (84 31 A4 37). Returns the number of replacements.
class TUtf8ToGb18030 {
 public:
  TUtf8ToGb18030();
  TUtf8ToGb18030(const TUtf8ToGb18030&) = delete;
  TUtf8ToGb18030& operator=(const TUtf8ToGb18030&) = delete;
  ~TUtf8ToGb18030();

  std::size_t Convert(std::string_view Utf8, std::string& Gb18030, bool AtEnd);

 private:
  void* Handle;         // iconv_t
  std::string Pending;  // an incomplete sequence from the end of the last block
};

// Whole-text forms of the converters.
std::string Utf8ToGbk(std::string_view Utf8, TEncodingReport* Report = nullptr);
std::string GbkToUtf8(std::string_view Gbk);
std::string Gb18030ToUtf8(std::string_view Gb18030);
std::string Utf8ToGb18030(std::string_view Utf8);

}  // namespace IMCode
