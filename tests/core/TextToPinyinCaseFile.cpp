/*
 * Parses the case file into TTextToPinyinCase rows, throwing std::runtime_error that names the
 * file and line for any row it cannot take. ReadTextToPinyinCases reads each line and splits it on
 * tabs into exactly five fields. The text field goes through ExpandRepeats and then HexField. The
 * expected field goes through ExpandRepeats and then EscapedField. MODE and MAXLEN go through
 * IntField. A TRowPlace holding the file name and the current line is passed to every helper, so
 * each failure reaches Malformed with its place.
 */
#include "tests/core/TextToPinyinCaseFile.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string_view>

namespace {

// Where a row is, for the messages.
struct TRowPlace {
  std::string File;
  int Line;
};

// [[noreturn]] lets callers write a bare if before it and go on as if the check passed.
[[noreturn]] void Malformed(const TRowPlace& At, const std::string& What) {
  throw std::runtime_error(At.File + ":" + std::to_string(At.Line) + ": " +
                           What);
}

// Returns -1 for any character that is not a hex digit, and callers test for that.
int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

// The field with each {TEXT}*N written out N times.
std::string ExpandRepeats(std::string_view Field, const TRowPlace& At) {
  // For example "ab{cd}*3e" gives "abcdcdcde", and a count of 0 drops the text. The check below
  // rejects a stray '}', an unclosed '{', a '{' nested before the close, and a close with no '*'
  // after it.
  std::string Out;
  while (!Field.empty()) {
    const std::size_t Open = Field.find_first_of("{}");
    Out.append(Field.substr(0, Open));
    if (Open == std::string_view::npos) break;
    const std::size_t Close = Field.find('}', Open);
    if (Field[Open] == '}' || Close == std::string_view::npos ||
        Field.find('{', Open + 1) < Close || Close + 1 >= Field.size() ||
        Field[Close + 1] != '*')
      Malformed(At, "a brace outside {TEXT}*N");
    const std::string_view Text = Field.substr(Open + 1, Close - Open - 1);
    const char* const CountStart = Field.data() + Close + 2;
    const char* const FieldEnd = Field.data() + Field.size();
    unsigned Times = 0;
    const auto [CountEnd, Error] = std::from_chars(CountStart, FieldEnd, Times);
    // from_chars takes only the leading digits, so "{a}*2b" reads a count of 2 and leaves "b" for
    // the next pass.
    if (Error != std::errc{}) Malformed(At, "no count after {TEXT}*");
    for (unsigned I = 0; I < Times; ++I) Out.append(Text);
    // Moves past the digits, so the loop carries on with whatever follows the count.
    Field.remove_prefix(static_cast<std::size_t>(CountEnd - Field.data()));
  }
  return Out;
}

// Two hexadecimal digits a byte, blanks between bytes.
std::string HexField(std::string_view Field, const TRowPlace& At) {
  std::string Bytes;
  // Blanks may fall between bytes but not inside one. "BA BA" gives two bytes, while "B A" or an
  // odd last digit is malformed.
  for (std::size_t I = 0; I < Field.size();) {
    if (Field[I] == ' ') {
      ++I;
      continue;
    }
    const int High = HexDigit(Field[I]);
    const int Low = I + 1 < Field.size() ? HexDigit(Field[I + 1]) : -1;
    if (High < 0 || Low < 0) Malformed(At, "INPUT is not bytes in hex");
    Bytes += static_cast<char>(High * 16 + Low);
    I += 2;
  }
  return Bytes;
}

// Printable ASCII as itself, \xHH for any byte, \\ for the backslash.
std::string EscapedField(std::string_view Field, const TRowPlace& At) {
  std::string Bytes;
  for (std::size_t I = 0; I < Field.size(); ++I) {
    if (Field[I] != '\\') {
      Bytes += Field[I];
      continue;
    }
    // substr at the very end yields an empty view, not an exception, so a lone trailing backslash
    // falls through to the \xHH check and fails there.
    if (Field.substr(I + 1, 1) == "\\") {
      Bytes += '\\';
      I += 1;
      continue;
    }
    const std::string_view Escape = Field.substr(I + 1, 3);  // xHH
    if (Escape.size() != 3 || Escape[0] != 'x' || HexDigit(Escape[1]) < 0 ||
        HexDigit(Escape[2]) < 0)
      Malformed(At, "a backslash neither \\xHH nor \\\\");
    Bytes += static_cast<char>(HexDigit(Escape[1]) * 16 + HexDigit(Escape[2]));
    I += 3;
  }
  return Bytes;
}

// The whole field must be the number: "12x", "", "+5" and values out of int's range all fail.
int IntField(std::string_view Field, const char* Name, const TRowPlace& At) {
  int Value = 0;
  const auto [End, Error] =
      std::from_chars(Field.data(), Field.data() + Field.size(), Value);
  if (Error != std::errc{} || End != Field.data() + Field.size())
    Malformed(At, std::string(Name) + " is not an int");
  return Value;
}

}  // namespace

std::vector<TTextToPinyinCase> ReadTextToPinyinCases(
    const std::filesystem::path& File) {
  std::ifstream In(File);
  if (!In) throw std::runtime_error("cannot read " + File.string());
  std::vector<TTextToPinyinCase> Cases;
  std::set<std::string> Ids;
  // Only the file name goes into messages. Lines count from 1 because the counter is raised before
  // any check.
  TRowPlace At{File.filename().string(), 0};
  std::string Line;
  while (std::getline(In, Line)) {
    ++At.Line;
    // Skips empty, comment and blank-only lines. These still count toward line numbers.
    if (Line.empty() || Line.front() == '#' ||
        Line.find_first_not_of(" \t\r") == std::string::npos)
      continue;
    // Any byte of 0x80 or above is refused, so non-ASCII text has to be written in hex or \xHH.
    if (std::ranges::any_of(Line, [](char C) { return C & 0x80; }))
      Malformed(At, "a row is ASCII only");
    std::vector<std::string_view> Fields;
    std::string_view Rest = Line;
    // Unlike a getline split, a trailing tab here yields an empty last field: "a\tb\t" gives "a",
    // "b", "".
    for (std::size_t Tab; (Tab = Rest.find('\t')) != std::string_view::npos;
         Rest.remove_prefix(Tab + 1))
      Fields.push_back(Rest.substr(0, Tab));
    Fields.push_back(Rest);
    if (Fields.size() != 5)
      Malformed(At, std::to_string(Fields.size()) + " fields, not 5");
    TTextToPinyinCase Case;
    Case.Id = Fields[0];
    // An ID already seen makes the whole file malformed.
    if (!Ids.insert(Case.Id).second)
      Malformed(At, "the ID '" + Case.Id + "' is taken");
    Case.Text = HexField(ExpandRepeats(Fields[1], At), At);
    Case.Mode = IntField(Fields[2], "MODE", At);
    Case.MaxLen = IntField(Fields[3], "MAXLEN", At);
    Case.Expected = EscapedField(ExpandRepeats(Fields[4], At), At);
    Cases.push_back(std::move(Case));
  }
  return Cases;
}
