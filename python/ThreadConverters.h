// The iconv converters and working buffers of the calling thread, kept from
// call to call.
//
// Opening an iconv converter costs more than converting a short text, and
// so do the allocations of fresh buffers, so each thread keeps one set; the
// buffers never grow past a few times the block size of the conversions. A
// conversion that ends normally leaves the converters empty of pending
// bytes; one that an exception breaks off drops them, and the next
// conversion opens fresh ones. One conversion at a time per thread.
#pragma once

#include <optional>
#include <string>

#include "pinyin/GBKEncoding.h"

namespace MivoraPython {

struct TConverters {
  IMCode::Encoding::TUtf8ToGbk Decoder;
  IMCode::Encoding::TGbkToUtf8 Encoder;
  std::string Gbk;         // decoded text on its way to the core
  std::string Pinyin;      // GBK pinyin from the core
  std::string Utf8Pinyin;  // the same in UTF-8
};

// Lends the thread's converters for one conversion, which calls
// MarkFinished once the converters hold nothing of it any more.
class TThreadConverters {
 public:
  TThreadConverters() : Converters(&Slot()) {
    if (!*Converters) Converters->emplace();
  }
  TThreadConverters(const TThreadConverters&) = delete;
  TThreadConverters& operator=(const TThreadConverters&) = delete;
  ~TThreadConverters() {
    if (!Finished) Converters->reset();
  }

  TConverters* operator->() { return &**Converters; }
  void MarkFinished() { Finished = true; }

 private:
  static std::optional<TConverters>& Slot() {
    thread_local std::optional<TConverters> Converters;
    return Converters;
  }
  // Found once: a thread_local of a shared object costs a call to reach.
  std::optional<TConverters>* const Converters;
  bool Finished = false;
};

}  // namespace MivoraPython
