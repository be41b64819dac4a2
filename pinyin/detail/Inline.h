// The steps of the engine's loop are small functions of their own, one per
// stage; the loop is fast only when the compiler puts them back together.
// In a loop as large as the engine's, GCC stopped inlining some of them (the
// phrase choice ran as a call, its object in memory, at 55 % of the time of
// phrase mode), so the hot steps ask for it. Internal to the core.
#pragma once

#if defined(__GNUC__)
#define MIVORA_HOT_STEP [[gnu::always_inline]] inline
#define MIVORA_COLD_STEP [[gnu::noinline]]
#else
#define MIVORA_HOT_STEP inline
#define MIVORA_COLD_STEP
#endif
