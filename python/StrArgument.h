// A str argument read as UTF-8, block by block, straight from the str's own
// characters: a large text is never copied whole, and the blocks may be
// read with the GIL released (a str never changes, and the argument holds a
// reference to it).
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace MivoraPython {

namespace py = pybind11;

class TStrArgument {
 public:
  // Checks that Value is a str; else a TypeError that names Function and
  // Name. Needs the GIL.
  TStrArgument(py::handle Value, const char* Function, const char* Name);

  // Characters of the text, and an upper bound of its UTF-8 bytes.
  std::size_t Length() const { return Characters; }
  bool Ascii() const { return Kind == 0; }

  // Hands the whole text to Block as UTF-8, in blocks of whole characters.
  // A lone surrogate (a str may hold one, from a file name decoded with
  // surrogateescape for one) becomes U+FFFD, as the window hands it over,
  // so it counts as one character without reading. Needs no GIL.
  // Blocks hold at most BlockCharacters characters: a caller that reads
  // each block at once may ask for blocks that stay in the caches.
  void ForEachBlock(const std::function<void(std::string_view)>& Block,
                    std::size_t BlockCharacters = DefaultBlockCharacters);

  // At most 4 MiB of UTF-8 a block.
  static constexpr std::size_t DefaultBlockCharacters = 1 << 20;

  // The whole text as UTF-8, for conversions that need it at once.
  std::string Utf8();

  // The character at Index.
  char32_t CodePointAt(std::size_t Index) const {
    return Kind == 0 ? static_cast<const unsigned char*>(Data)[Index]
                     : PyUnicode_READ(Kind, Data, Index);
  }

  // For finding a character of the UTF-8 that ForEachBlock gives in the str
  // again: Index is a character of the str and Byte where it starts in that
  // UTF-8; both move on, a character at a time, until Byte is Target (the
  // start of a character).
  void SeekUtf8(std::size_t& Index, std::size_t& Byte,
                std::size_t Target) const {
    if (Byte < Target) SeekUtf8Further(Index, Byte, Target);
  }

  // Warns with a UnicodeWarning if the text held lone surrogates; throws if
  // the caller made warnings errors. Needs the GIL; call after the blocks.
  void WarnOfSurrogates() const;

 private:
  const char* Function;
  const char* Name;
  int Kind = 0;  // 0 for ASCII, else the bytes per character: 1, 2 or 4
  const void* Data = nullptr;
  std::size_t Characters = 0;
  std::size_t Surrogates = 0;

  void SeekUtf8Further(std::size_t& Index, std::size_t& Byte,
                       std::size_t Target) const;
};

}  // namespace MivoraPython
