// The iconv converters of the calling thread, kept from call to call.
//
// Opening an iconv converter costs more than converting a short text, so
// each thread keeps one pair. A conversion that ends normally leaves them
// empty of pending bytes; one that an exception breaks off drops them, and
// the next conversion opens fresh ones.
#pragma once

#include <optional>

#include "GBKEncoding.h"

namespace MivoraPython {

struct TConverters {
  IMCode::TUtf8ToGbk Decoder;
  IMCode::TGbkToUtf8 Encoder;
};

// Lends the thread's converters for one conversion, which calls
// MarkFinished once the converters hold nothing of it any more.
class TThreadConverters {
 public:
  TThreadConverters() {
    if (!Slot()) Slot().emplace();
  }
  TThreadConverters(const TThreadConverters&) = delete;
  TThreadConverters& operator=(const TThreadConverters&) = delete;
  ~TThreadConverters() {
    if (!Finished) Slot().reset();
  }

  TConverters* operator->() { return &*Slot(); }
  void MarkFinished() { Finished = true; }

 private:
  static std::optional<TConverters>& Slot() {
    thread_local std::optional<TConverters> Converters;
    return Converters;
  }
  bool Finished = false;
};

}  // namespace MivoraPython
