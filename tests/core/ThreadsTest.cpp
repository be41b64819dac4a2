// TextToPinyin from many threads at once gives what it gives on one, and a
// thread keeps at most 1 MiB of scratch between calls, whatever the size of
// the texts it has converted.
#include <gtest/gtest.h>
#include <malloc.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "pinyin/IMCode.h"
#include "tests/core/HexBytes.h"
#include "tests/support/SanitizedBuild.h"

namespace {

using IMCode::TextToPinyin;

// Short texts (joined in the thread's scratch) and long ones (joined into
// the result): from 300 kB on, the pinyin may exceed the 1 MiB of scratch.
std::vector<std::string> Texts(std::size_t Longest) {
  const std::string Han =
      HexBytes("BA BA D7 D6 D7 AA C6 B4 D2 F4");  // 汉字转拼音
  const std::string Mixed = HexBytes("A6 A8 A2 E2 A3 C1 A1 A3") + " ls -l\r\n";
  std::vector<std::string> Result;
  for (std::size_t Size : {std::size_t{1}, std::size_t{255}, std::size_t{4000},
                           std::size_t{150'000}, Longest}) {
    std::string Text;
    for (int I = 0; Text.size() < Size; ++I) Text += I % 3 ? Han : Mixed;
    Result.push_back(Text);
  }
  return Result;
}

TEST(Threads, EightThreadsAtOnceMatchOne) {
  const std::vector<std::string> Inputs = Texts(400'000);
  const int Modes[] = {0, 1, 3, 5, 7};
  std::vector<std::string> Expected;
  for (const std::string& Text : Inputs)
    for (int Mode : Modes)
      Expected.push_back(TextToPinyin(Text, Mode, INT_MAX));

  constexpr int ThreadCount = 8;
  std::vector<int> Mismatches(ThreadCount, 0);
  std::vector<std::thread> Threads;
  for (int T = 0; T < ThreadCount; ++T) {
    Threads.emplace_back([&, T] {
      // Each thread starts at another text, so that short and long calls
      // overlap.
      for (int Round = 0; Round < 2; ++Round) {
        for (std::size_t I = 0; I < Expected.size(); ++I) {
          const std::size_t K = (I + T) % Expected.size();
          const std::string& Text = Inputs[K / std::size(Modes)];
          const int Mode = Modes[K % std::size(Modes)];
          if (TextToPinyin(Text, Mode, INT_MAX) != Expected[K]) ++Mismatches[T];
        }
      }
    });
  }
  for (std::thread& Thread : Threads) Thread.join();
  for (int T = 0; T < ThreadCount; ++T)
    EXPECT_EQ(Mismatches[T], 0) << "thread " << T;
}

// Bytes the allocator has handed out and not had back, in the main arena and
// in separately mapped blocks.
std::size_t BytesInUse() {
  const struct mallinfo2 Info = ::mallinfo2();
  return Info.uordblks + Info.hblkhd;
}

TEST(Threads, ScratchKeptPerThreadIsAtMostOneMebibyte) {
  if (Hardening::Sanitized)
    GTEST_SKIP() << "a sanitizer's allocator keeps its own counts";
  // The allocator counts the main arena: this runs on the main thread.
  const std::vector<std::string> Inputs = Texts(3'000'000);
  const std::size_t Before = BytesInUse();
  for (const std::string& Text : Inputs)
    EXPECT_FALSE(TextToPinyin(Text, 1, INT_MAX).empty());
  const std::size_t After = BytesInUse();
  EXPECT_LE(After, Before + (1u << 20) + 64 * 1024)
      << "bytes kept after converting texts of up to 3 MB";
}

}  // namespace
