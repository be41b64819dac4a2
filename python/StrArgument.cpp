#include "python/StrArgument.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <memory>

namespace MivoraPython {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsSurrogate(char32_t Code) { return Code >= 0xD800 && Code <= 0xDFFF; }

// Encodes Count characters into Utf8, which has room for 4 bytes each.
// Returns the end of what was written.
template <typename TUnit>
char* EncodeUtf8(const TUnit* Units, std::size_t Count, char* Utf8,
                 std::size_t& Surrogates) {
  for (std::size_t Index = 0; Index < Count; ++Index) {
    char32_t Code = Units[Index];
    if (IsSurrogate(Code)) [[unlikely]] {
      Code = ReplacementCharacter;
      ++Surrogates;
    }
    Utf8 = utf8::unchecked::append(Code, Utf8);
  }
  return Utf8;
}

}  // namespace

TStrArgument::TStrArgument(py::handle Value, const char* Function,
                           const char* Name)
    : Function(Function), Name(Name) {
  PyObject* Text = Value.ptr();
  if (!PyUnicode_Check(Text)) {
    const bool Bytes = PyBytes_Check(Text) || PyByteArray_Check(Text);
    throw py::type_error(
        std::string(Function) + "(): " + Name + " must be str, not " +
        Py_TYPE(Text)->tp_name +
        (Bytes ? " (decode the bytes first, or give GBK bytes to "
                 "text_to_pinyin)"
               : ""));
  }
  Kind = PyUnicode_IS_ASCII(Text) ? 0 : PyUnicode_KIND(Text);
  Data = PyUnicode_DATA(Text);
  Characters = static_cast<std::size_t>(PyUnicode_GET_LENGTH(Text));
}

void TStrArgument::ForEachBlock(
    const std::function<void(std::string_view)>& Block,
    std::size_t BlockCharacters) {
  if (Kind == 0) {
    // ASCII characters are their own UTF-8: the str's bytes are the text.
    Block(std::string_view(static_cast<const char*>(Data), Characters));
    return;
  }
  // A character takes at most 4 bytes of UTF-8. A short text is encoded on
  // the stack, as an allocation would cost more than its encoding.
  constexpr std::size_t ShortCharacters = 256;
  char Short[ShortCharacters * 4];
  std::unique_ptr<char[]> Long;
  if (Characters > ShortCharacters)
    Long = std::make_unique<char[]>(std::min(Characters, BlockCharacters) * 4);
  char* const Utf8 = Long ? Long.get() : Short;
  for (std::size_t At = 0; At < Characters; At += BlockCharacters) {
    const std::size_t Count = std::min(Characters - At, BlockCharacters);
    char* End = nullptr;
    switch (Kind) {
      case PyUnicode_1BYTE_KIND:
        End = EncodeUtf8(static_cast<const Py_UCS1*>(Data) + At, Count, Utf8,
                         Surrogates);
        break;
      case PyUnicode_2BYTE_KIND:
        End = EncodeUtf8(static_cast<const Py_UCS2*>(Data) + At, Count, Utf8,
                         Surrogates);
        break;
      default:
        End = EncodeUtf8(static_cast<const Py_UCS4*>(Data) + At, Count, Utf8,
                         Surrogates);
        break;
    }
    Block(std::string_view(Utf8, static_cast<std::size_t>(End - Utf8)));
  }
}

namespace {

// The bytes of each character in UTF-8: a lone surrogate three, as U+FFFD.
template <typename TUnit>
void SeekUtf8In(const TUnit* Units, std::size_t& Index, std::size_t& Byte,
                std::size_t Target) {
  std::size_t At = Index, Bytes = Byte;
  // Runs of ASCII, the most of most texts, go a block of characters at a
  // time: where each takes one byte, there are as many bytes as characters.
  constexpr std::size_t Block = 16;
  while (Bytes < Target) {
    if (Target - Bytes >= Block) {
      TUnit Any = 0;
      for (std::size_t K = 0; K < Block; ++K) Any |= Units[At + K];
      if (Any < 0x80) {
        At += Block;
        Bytes += Block;
        continue;
      }
    }
    const char32_t Code = Units[At++];
    Bytes += Code < 0x80 ? 1 : Code < 0x800 ? 2 : Code < 0x10000 ? 3 : 4;
  }
  Index = At;
  Byte = Bytes;
}

}  // namespace

void TStrArgument::SeekUtf8Further(std::size_t& Index, std::size_t& Byte,
                                   std::size_t Target) const {
  switch (Kind) {
    case 0:  // ASCII: a character is a byte
      Index += Target - Byte;
      Byte = Target;
      return;
    case PyUnicode_1BYTE_KIND:
      return SeekUtf8In(static_cast<const Py_UCS1*>(Data), Index, Byte, Target);
    case PyUnicode_2BYTE_KIND:
      return SeekUtf8In(static_cast<const Py_UCS2*>(Data), Index, Byte, Target);
    default:
      return SeekUtf8In(static_cast<const Py_UCS4*>(Data), Index, Byte, Target);
  }
}

std::string TStrArgument::Utf8() {
  std::string Whole;
  ForEachBlock([&Whole](std::string_view Block) { Whole += Block; });
  return Whole;
}

void TStrArgument::WarnOfSurrogates() const {
  if (Surrogates == 0) return;
  const std::string Warning =
      std::string(Function) + "(): " + Name + " holds " +
      std::to_string(Surrogates) + " lone surrogate" +
      (Surrogates == 1 ? "" : "s") +
      ", not characters; each counts as a character without reading";
  if (PyErr_WarnEx(PyExc_UnicodeWarning, Warning.c_str(), 1) < 0)
    throw py::error_already_set();  // the caller made warnings errors
}

}  // namespace MivoraPython
