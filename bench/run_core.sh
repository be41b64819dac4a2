#!/usr/bin/env bash
# The core's throughput against a baseline commit built from git in the same
# run: the Chinese manual pages of Debian's manpages-zh (zh_CN and zh_TW),
# concatenated and converted to GBK (UTF-8 for the UTF-8 entries), and pure
# Han text. Each benchmark of bench_core runs in ROUNDS rounds, base and head
# taking turns, and the medians are printed side by side with their ratio,
# CPU time (of the thread, as Google Benchmark counts it) beside wall time:
# on a shared machine the neighbours change the wall time more than the
# program does. The memcpy of the same bytes is the floor of any one-pass
# scan.
#
# Usage: bench/run_core.sh [BASE_COMMIT] [Google Benchmark flags]
#   BASE_COMMIT  default 9e3f802 (the last commit before the one engine);
#   ROUNDS       environment, default 5
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-bench}
base_commit=9e3f802
if (($# > 0)) && [[ $1 != -* ]]; then base_commit=$1; shift; fi
rounds=${ROUNDS:-5}

bash "$top/tools/setup.sh" manpages-zh libbenchmark-dev cmake g++ python3 >&2

# The baseline: its own sources and its own bench_core.cpp, in a worktree
# of its own, built once per commit.
base_src=$build/base-$base_commit
if [[ ! -d $base_src ]]; then
  git -C "$top" worktree add --detach "$base_src" "$base_commit" >&2
fi
configure() {  # SOURCE BUILD
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DMIVORA_BUILD_BENCH=ON \
    -DMIVORA_BUILD_TESTS=OFF -DMIVORA_BUILD_APP=OFF -DMIVORA_BUILD_PYTHON=OFF >/dev/null
  cmake --build "$2" -j2 --target bench_core >/dev/null
}
echo "building base $base_commit and head" >&2
configure "$base_src" "$base_src/build"
configure "$top" "$build"

corpus=$build/corpus.gbk
if [[ ! -s $corpus ]]; then
  # Characters that GBK lacks are dropped (-c): the corpus is for speed only.
  find /usr/share/man/zh_CN /usr/share/man/zh_TW -name '*.gz' -print0 | sort -z |
    xargs -0 zcat | iconv -c -f UTF-8 -t GBK >"$corpus" || true
fi
echo "corpus: $(stat -c %s "$corpus") bytes of GBK from manpages-zh; $rounds rounds" >&2

results=$build/core-results
rm -rf "$results"
mkdir -p "$results"
for ((round = 1; round <= rounds; round++)); do
  # Base and head take turns at going first.
  order=(base head)
  ((round % 2 == 0)) && order=(head base)
  for side in "${order[@]}"; do
    binary=$build/bench/bench_core
    [[ $side == base ]] && binary=$base_src/build/bench/bench_core
    echo "round $round: $side" >&2
    MIVORA_CORPUS_GBK=$corpus "$binary" --benchmark_out="$results/$side-$round.json" \
      --benchmark_out_format=json "$@" >/dev/null
  done
done

python3 "$top/bench/core_table.py" "$results" "$base_commit"
