#include "cli/QuotedName.h"

#include <cstdio>

#include "pinyin/detail/Utf8Decode.h"

namespace Cli {
namespace {

// Bytes that never need quotes. A colon does, since it ends the name in a
// message; so do '#' and '~' at the start, and '{' or '}' standing alone.
bool IsPlain(unsigned char Byte) {
  if ((Byte >= 'A' && Byte <= 'Z') || (Byte >= 'a' && Byte <= 'z') ||
      (Byte >= '0' && Byte <= '9'))
    return true;
  switch (Byte) {
    case '%':
    case '+':
    case ',':
    case '-':
    case '.':
    case '/':
    case '@':
    case ']':
    case '_':
    case '#':
    case '~':
    case '{':
    case '}':
      return true;
    default:
      return false;
  }
}

// One character of the name: a byte, or a whole UTF-8 sequence.
struct TUnit {
  std::string_view Bytes;
  bool Printable;  // shown as it is, inside quotes if need be
  bool Plain;      // needs no quotes at all
};

TUnit UnitAt(std::string_view Name, std::size_t At, bool First) {
  const auto Byte = static_cast<unsigned char>(Name[At]);
  if (Byte < 0x80) {
    const bool Printable = Byte >= 0x20 && Byte < 0x7F;
    bool Plain = IsPlain(Byte);
    if (First && (Byte == '#' || Byte == '~')) Plain = false;
    if ((Byte == '{' || Byte == '}') && Name.size() == 1) Plain = false;
    return {Name.substr(At, 1), Printable, Plain};
  }
  const std::size_t Length =
      IMCode::Detail::ValidUtf8SequenceLength(Name.substr(At));
  // A character of U+00A0 and above shows as itself; the controls
  // U+0080..U+009F (C2 80..C2 9F) and bytes that are no UTF-8 do not.
  const bool Printable =
      Length > 1 &&
      !(Byte == 0xC2 && static_cast<unsigned char>(Name[At + 1]) < 0xA0);
  if (!Printable) return {Name.substr(At, 1), false, false};
  return {Name.substr(At, Length), true, true};
}

// The $'...' escape of a byte: C's letter escapes, else three octal digits.
std::string Escaped(unsigned char Byte) {
  switch (Byte) {
    case '\a':
      return "\\a";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    case '\v':
      return "\\v";
    default: {
      char Octal[5];
      std::snprintf(Octal, sizeof Octal, "\\%03o", Byte);
      return Octal;
    }
  }
}

}  // namespace

std::string QuotedName(std::string_view Name) {
  bool AllPlain = !Name.empty();
  bool HasSingleQuote = false;
  // Printable, and needs no escape inside double quotes.
  bool DoubleQuotesWill = true;
  for (std::size_t At = 0; At < Name.size();) {
    const TUnit Unit = UnitAt(Name, At, At == 0);
    AllPlain = AllPlain && Unit.Plain;
    const char Byte = Unit.Bytes.front();
    HasSingleQuote = HasSingleQuote || Byte == '\'';
    if (!Unit.Plain && Byte != ' ' && Byte != '\'' && Byte != ':')
      DoubleQuotesWill = false;
    At += Unit.Bytes.size();
  }
  if (AllPlain) return std::string(Name);
  if (HasSingleQuote && DoubleQuotesWill) {
    std::string Quoted = "\"";
    Quoted.append(Name).push_back('"');
    return Quoted;
  }

  std::string Quoted = "'";
  bool InEscape = false;  // inside $'...'
  for (std::size_t At = 0; At < Name.size();) {
    const TUnit Unit = UnitAt(Name, At, At == 0);
    At += Unit.Bytes.size();
    if (!Unit.Printable) {
      if (!InEscape) Quoted += "'$'";
      InEscape = true;
      Quoted += Escaped(static_cast<unsigned char>(Unit.Bytes.front()));
      continue;
    }
    if (InEscape) Quoted += "''";  // ends $'...' and opens '...' again
    InEscape = false;
    if (Unit.Bytes == "'")
      Quoted += "'\\''";
    else
      Quoted += Unit.Bytes;
  }
  return Quoted + "'";
}

}  // namespace Cli
