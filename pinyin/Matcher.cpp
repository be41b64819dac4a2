// The faces of search by pinyin (Matcher.h) over the compiled query
// (detail/QueryPlan.h) and the match scan (detail/MatchScan.h).
#include "pinyin/Matcher.h"

#include "pinyin/detail/MatchScan.h"
#include "pinyin/detail/QueryPlan.h"

namespace IMCode {

// The plan derives from the engine's compiled query, so that the public header can name it by a
// forward declaration only.
struct TPinyinQuery::TPlan : Detail::TQueryPlan {};

// CompileQuery fills the plan, including the Status that Error() reports. The plan is built
// through a mutable pointer and only then stored as a pointer to const.
TPinyinQuery::TPinyinQuery(std::string_view Query, bool Classical) {
  auto Made = std::make_shared<TPlan>();
  Detail::CompileQuery(Query, Classical, Made.get());
  Plan = std::move(Made);
}

TPinyinQuery::~TPinyinQuery() = default;
// Copies share the one compiled plan rather than compiling again; nothing writes the plan after
// the constructor.
TPinyinQuery::TPinyinQuery(const TPinyinQuery&) = default;
TPinyinQuery& TPinyinQuery::operator=(const TPinyinQuery&) = default;

TQueryError TPinyinQuery::Error() const {
  switch (Plan->Status) {
    case Detail::TQueryStatus::Ok:
      return TQueryError::None;
    case Detail::TQueryStatus::Empty:
      return TQueryError::Empty;
    case Detail::TQueryStatus::InvalidUtf8:
      return TQueryError::InvalidUtf8;
    case Detail::TQueryStatus::NotPinyin:
      return TQueryError::NotPinyin;
    case Detail::TQueryStatus::TooLong:
      return TQueryError::TooLong;
  }
  // Reached only for a Status outside the listed values, which is then reported as NotPinyin.
  return TQueryError::NotPinyin;
}

int TPinyinQuery::Length() const {
  return static_cast<int>(Plan->Tokens.size());
}

bool TPinyinQuery::Classical() const { return Plan->Classical; }

struct TPinyinMatcher::TState {
  // The scan reads the plan, which the state keeps alive.
  std::shared_ptr<const TPinyinQuery::TPlan> Plan;
  // Scan is built from a reference to the plan. Plan is declared first, so it is initialised first
  // and keeps that object alive for as long as the state lives.
  Detail::TMatchScan Scan;
};

// The state takes its own share of the query's plan, so the query may be destroyed before the
// matcher.
TPinyinMatcher::TPinyinMatcher(const TPinyinQuery& Query,
                               TTextEncoding Encoding)
    : State(new TState{Query.Plan, {*Query.Plan, Encoding}}) {}

TPinyinMatcher::~TPinyinMatcher() = default;

// Spans are appended after whatever Spans already holds; their offsets count from the first byte
// of the first block.
void TPinyinMatcher::Feed(std::string_view Block,
                          std::vector<TMatchSpan>& Spans) {
  State->Scan.Feed(Block, [&Spans](std::uint64_t Begin, std::uint64_t End) {
    Spans.push_back({Begin, End});
  });
}

void TPinyinMatcher::Finish(std::vector<TMatchSpan>& Spans) {
  State->Scan.Finish([&Spans](std::uint64_t Begin, std::uint64_t End) {
    Spans.push_back({Begin, End});
  });
}

std::uint64_t TPinyinMatcher::Settled() const { return State->Scan.Settled(); }

std::uint64_t TPinyinMatcher::InvalidBytes() const {
  return State->Scan.InvalidBytes();
}

std::uint64_t TPinyinMatcher::FirstInvalidOffset() const {
  return State->Scan.FirstInvalidOffset();
}

// One Feed of the whole text followed by Finish gives the same spans as any cutting into blocks.
std::vector<TMatchSpan> FindMatches(std::string_view Text,
                                    const TPinyinQuery& Query,
                                    TTextEncoding Encoding) {
  std::vector<TMatchSpan> Spans;
  TPinyinMatcher Matcher(Query, Encoding);
  Matcher.Feed(Text, Spans);
  Matcher.Finish(Spans);
  return Spans;
}

void ConvertSpanOffsets(std::string_view Text, TTextUnit Unit,
                        std::vector<TMatchSpan>& Spans) {
  // One walk over the text, character by character, as far as the last
  // offset; every offset of a span falls on a character's first byte.
  const auto* Bytes = reinterpret_cast<const unsigned char*>(Text.data());
  // At and Index persist across calls of IndexOf, so the spans must come in ascending order. The
  // walk over the text is then linear for all of them together.
  std::uint64_t At = 0, Index = 0;
  const auto IndexOf = [&](std::uint64_t Offset) {
    // An offset past the end stops the walk at the text's end.
    while (At < Offset && At < Text.size()) {
      unsigned CodePoint = 0;
      int Length = 1;
      if (Bytes[At] >= 0x80) {
        Length = Detail::DecodeUtf8(Bytes + At, Text.size() - At, &CodePoint);
        // A byte of invalid UTF-8 advances one byte and counts as one unit.
        if (Length <= 0) Length = 1;
      }
      // A four-byte UTF-8 character is a surrogate pair in UTF-16. For "a中😀" and span [1, 8), the
      // code-point result is [1, 3) and the UTF-16 result is [1, 4).
      Index += Unit == TTextUnit::Utf16 && Length == 4 ? 2 : 1;
      At += static_cast<std::uint64_t>(Length);
    }
    return Index;
  };
  for (TMatchSpan& Span : Spans) {
    Span.Begin = IndexOf(Span.Begin);
    Span.End = IndexOf(Span.End);
  }
}

}  // namespace IMCode
