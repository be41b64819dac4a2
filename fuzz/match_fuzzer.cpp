// Search by pinyin against the plain reference matcher on the same bytes.
// Input: one byte of flags (bit 0 classical readings, bit 1 GBK text), one
// byte that gives the query's length, two that choose a split point and one
// the block size after it, then the query and the text. The text is
// searched whole and in blocks; any difference from the reference aborts,
// and so does a query that cannot be searched with yet matches.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "pinyin/Matcher.h"
#include "tests/reference/ReferenceMatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data,
                                      std::size_t Size) {
  MivoraFuzz::TFuzzInput Input(Data, Size);
  if (!Input.Has(5)) return 0;
  const unsigned Flags = Input.Byte();
  const std::size_t QueryBytes = Input.Byte() % 80;
  const std::uint16_t SplitChoice = Input.Raw16();
  const std::size_t Block = Input.Byte() + 1u;
  std::string_view Rest = Input.Text();
  const std::string_view QueryText =
      Rest.substr(0, std::min(QueryBytes, Rest.size()));
  const std::string_view Text = Rest.substr(QueryText.size());
  const std::size_t Split = SplitChoice % (Text.size() + 1);
  const bool Classical = Flags & 1;
  const auto Encoding =
      Flags & 2 ? IMCode::TTextEncoding::Gbk : IMCode::TTextEncoding::Utf8;

  const IMCode::TPinyinQuery Query(QueryText, Classical);
  std::vector<IMCode::TMatchSpan> Expected;
  std::u32string Letters;
  if (Query.Valid()) {
    MivoraFuzz::Require(Reference::QueryLetters(QueryText, &Letters),
                        "a valid query is no query to the reference");
    for (const auto& [Begin, End] :
         Reference::FindMatches(Text, Encoding, Letters, Classical))
      Expected.push_back({Begin, End});
  }
  MivoraFuzz::Require(IMCode::FindMatches(Text, Query, Encoding) == Expected,
                      "the matcher differs from the reference");

  IMCode::TPinyinMatcher Matcher(Query, Encoding);
  std::vector<IMCode::TMatchSpan> Spans;
  Matcher.Feed(Text.substr(0, Split), Spans);
  for (std::size_t At = Split; At < Text.size(); At += Block) {
    Matcher.Feed(Text.substr(At, Block), Spans);
    MivoraFuzz::Require(Spans.empty() || Spans.back().End <= Matcher.Settled(),
                        "a span given past the settled offset");
  }
  Matcher.Finish(Spans);
  MivoraFuzz::Require(Spans == Expected,
                      "the matcher in blocks differs from the reference");
  return 0;
}
