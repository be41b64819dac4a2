#!/usr/bin/env bash
# Builds the core benchmark and runs it on the Chinese manual pages of
# Debian's manpages-zh (zh_CN and zh_TW), concatenated and converted to GBK,
# then prints each throughput as a ratio to memcpy of the same run. Google
# Benchmark gives wall time ("Time") and the CPU time of the thread ("CPU")
# side by side; the ratios use CPU time, which the neighbours on a shared
# machine disturb less.
# Usage: bench/run_core.sh [extra Google Benchmark flags]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-bench}

bash "$top/tools/setup.sh" manpages-zh libbenchmark-dev cmake g++ python3 >&2

corpus=$build/corpus.gbk
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIVORA_BUILD_BENCH=ON \
  -DMIVORA_BUILD_TESTS=OFF -DMIVORA_BUILD_APP=OFF >/dev/null
cmake --build "$build" -j2 --target bench_core >/dev/null
if [[ ! -s $corpus ]]; then
  # Characters that GBK lacks are dropped (-c): the corpus is for speed only.
  find /usr/share/man/zh_CN /usr/share/man/zh_TW -name '*.gz' -print0 | sort -z |
    xargs -0 zcat | iconv -c -f UTF-8 -t GBK >"$corpus" || true
fi
echo "corpus: $(stat -c %s "$corpus") bytes of GBK from manpages-zh"
MIVORA_CORPUS_GBK=$corpus "$build/bench/bench_core" \
  --benchmark_out="$build/bench_core.json" --benchmark_out_format=json "$@"

python3 - "$build/bench_core.json" <<'PY'
import json, sys
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if "bytes_per_second" in b]
floor = next(b for b in runs if b["name"] == "MemcpyFloor")
# bytes_per_second is counted by CPU time; the wall figure is derived.
def wall_rate(b):
    return b["bytes_per_second"] * b["cpu_time"] / b["real_time"]
print()
print(f"{'benchmark':34} {'GB/s cpu':>9} {'GB/s wall':>10} {'/ memcpy':>9}")
for b in runs:
    print(f"{b['name']:34} {b['bytes_per_second'] / 1e9:9.3f} {wall_rate(b) / 1e9:10.3f}"
          f" {b['bytes_per_second'] / floor['bytes_per_second']:9.3f}")
han = next(b for b in runs if b["name"] == "PureHanScanner")
print(f"\ntarget: the core on pure Han GBK >= 1.3 GB/s (single core, by cpu):"
      f" {han['bytes_per_second'] / 1e9:.2f} GB/s,"
      f" {'met' if han['bytes_per_second'] >= 1.3e9 else 'MISSED'}")
PY
