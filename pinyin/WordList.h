// The user's own words: a list of words with their readings, which the
// conversion prefers to its own (TOptions::Words in Options.h).
//
// The text of a list is UTF-8, one entry a line: the word, blanks, then one
// syllable for each of its characters, separated by blanks:
//
//   # a comment, to the end of the line; blank lines are skipped
//   词语  ci yu          toneless
//   银行  yin2 hang2     tone numbers, 5 (or 0) for the neutral tone
//   行长  háng zhǎng     tone marks
//   绿    lv             u-umlaut as ü, v or u: (lü, lv4, lu:4, nüè, nve4)
//
// A word has 1 to 16 characters, each a Chinese character of GBK that the
// tables read as a syllable; a syllable is one that the tables know, in
// upper or lower case. A toneless syllable takes the tone of the
// character's own reading where that is the same syllable, else the tone
// of the first reading of that syllable that the character's every-reading
// data gives, else none: the styles with tones write it without one. A
// one-character entry sets its character's reading. An entry in simplified
// characters also matches the text in traditional ones (银行 matches 銀行);
// one that holds a traditional character matches the text as written only.
// Of two entries of one word, the later one counts.
//
// A list is made once and never changes, so that one list serves any number
// of conversions in any number of threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace IMCode {

// A list that cannot be read. what() is the message that a program prints
// after its own name: "words.txt:12: 3 syllables for 2 characters" for a
// line (the list's name, the line's number counted from 1, the fault), or
// "words.txt: No such file or directory" for a file that cannot be read.
class TWordListError : public std::runtime_error {
 public:
  TWordListError(const std::string& ListName, std::uint64_t Line,
                 const std::string& Reason);
  const std::string& ListName() const noexcept { return Name; }
  // The line at fault, or 0 where the file itself cannot be read.
  std::uint64_t Line() const noexcept { return LineNumber; }
  const std::string& Reason() const noexcept { return Fault; }

 private:
  std::string Name;
  std::uint64_t LineNumber;
  std::string Fault;
};

class TWordList {
 public:
  // The list in the file at Path, which its errors name as Path is written.
  // An empty file is an empty list. Throws TWordListError.
  static std::shared_ptr<const TWordList> FromFile(const std::string& Path);
  // The list of Text, which its errors name Name. Throws TWordListError.
  static std::shared_ptr<const TWordList> FromText(std::string_view Text,
                                                   const std::string& Name);
  // The same without an exception, for a caller built without them (the
  // WebAssembly face): null where Text cannot be read, and Error set to
  // what FromText would throw.
  static std::shared_ptr<const TWordList> TryFromText(
      std::string_view Text, const std::string& Name,
      std::optional<TWordListError>& Error);
  // The entries of Lists, in order, as one list: of two entries of one
  // word, that of the later list counts. Null pointers are skipped.
  static std::shared_ptr<const TWordList> Join(
      const std::vector<std::shared_ptr<const TWordList>>& Lists);

  // The number of entries, each entry counted as often as it is written.
  std::size_t Size() const;

  ~TWordList();
  TWordList(const TWordList&) = delete;
  TWordList& operator=(const TWordList&) = delete;

 private:
  struct TImpl;
  friend class TWordListAccess;  // the core's view of the words
  explicit TWordList(std::unique_ptr<TImpl> Impl);
  const std::unique_ptr<TImpl> Impl;
};

}  // namespace IMCode
