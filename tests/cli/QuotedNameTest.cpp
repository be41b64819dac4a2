// File names in messages are quoted as GNU cat quotes them (the expected
// texts are cat's own, from coreutils 9.1), so that no name can pass for two
// names or for a message line.
#include <gtest/gtest.h>

#include "cli/QuotedName.h"

namespace {

struct TCase {
  const char* Id;
  std::string Name;
  std::string Quoted;
};

const TCase Cases[] = {
    {"plain names stay as they are", "han-zi_2.txt", "han-zi_2.txt"},
    {"standard input", "-", "-"},
    {"a name in Chinese", "汉字.txt", "汉字.txt"},
    {"characters plain except at the start", "x#~", "x#~"},
    {"a hash at the start", "#x", "'#x'"},
    {"a tilde at the start", "~x", "'~x'"},
    {"a brace alone", "{", "'{'"},
    {"a space", "a b", "'a b'"},
    {"a colon, which ends the name in a message", "a:b", "'a:b'"},
    {"shell characters", "a$b*c?", "'a$b*c?'"},
    {"the empty name", "", "''"},
    {"a line feed", "a\nb", "'a'$'\\n''b'"},
    {"a line feed alone", "\n", "''$'\\n'"},
    {"control characters in a row", "\t\n", "''$'\\t\\n'"},
    {"DEL and other controls in octal",
     "a\x7F"
     "b\x01",
     "'a'$'\\177''b'$'\\001'"},
    {"a byte that is no UTF-8", "\xE6", "''$'\\346'"},
    {"a C1 control", "\xC2\x85", "''$'\\302\\205'"},
    {"a single quote alone takes double quotes", "it's", "\"it's\""},
    {"a single quote and a space", "it's x", "\"it's x\""},
    {"a single quote with a shell character", "it's $x", "'it'\\''s $x'"},
};

TEST(QuotedName, QuotesAsGnuToolsDo) {
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Id);
    EXPECT_EQ(Cli::QuotedName(Case.Name), Case.Quoted);
  }
}

}  // namespace
