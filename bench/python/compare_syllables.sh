#!/bin/bash
# syllables() of the Python module against the module of a baseline commit
# built from git in the same run, on Debian's Chinese manual pages (zh_CN,
# eight copies in one text): table readings and phrase mode, rounds taking
# turns, medians of CPU time and of wall time side by side.
#
# Usage: bench/python/compare_syllables.sh [BUILD-FOLDER] [BASE_COMMIT] [ROUNDS]
#   BUILD-FOLDER  a build with the module (default: build)
#   BASE_COMMIT   default 9e3f802, the last commit before the one engine
#   ROUNDS        default 5
# A benchmark, not a test: nothing here is checked by CI.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=$(realpath "${1:-$top/build}")
base_commit=${2:-9e3f802}
rounds=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
say() { printf '%s\n' "$*" >&2; }

bash "$top/tools/setup.sh" manpages-zh git >&2
head_module=$(dirname "$(find "$build/python" -name 'mivora_pinyin*.so' -o -name '_core*.so' | head -1)")
# The module may be a package: its folder is the one above the package.
[[ $(basename "$head_module") == mivora_pinyin ]] && head_module=$(dirname "$head_module")

base_build=$top/build-bench/python-$base_commit
if [ ! -d "$base_build/python" ]; then
  say "building the module of commit $base_commit"
  mkdir -p "$work/base-src"
  git -C "$top" archive "$base_commit" | tar -x -C "$work/base-src"
  cmake -S "$work/base-src" -B "$base_build" -DCMAKE_BUILD_TYPE=Release \
    -DMIVORA_BUILD_TESTS=OFF -DMIVORA_BUILD_APP=OFF -DMIVORA_INSTALL=OFF >/dev/null
  cmake --build "$base_build" -j2 --target mivora_pinyin >/dev/null
fi

find /usr/share/man/zh_CN -name '*.gz' -print0 | sort -z | xargs -0 zcat >"$work/pages"
for i in 1 2 3 4 5 6 7 8; do cat "$work/pages"; done >"$work/corpus"

measure() {  # MODULE-FOLDER PHRASES -> "WALL CPU" of one call
  PYTHONPATH=$1 /usr/bin/python3 - "$work/corpus" "$2" <<'PY'
import sys, time
import mivora_pinyin
text = open(sys.argv[1], encoding="utf-8").read()
phrases = sys.argv[2] == "1"
cpu, wall = time.process_time(), time.perf_counter()
mivora_pinyin.syllables(text, phrases=phrases)
print(time.perf_counter() - wall, time.process_time() - cpu)
PY
}

for ((round = 1; round <= rounds; ++round)); do
  say "round $round"
  for phrases in 0 1; do
    for side in base head; do
      folder=$head_module
      [[ $side == base ]] && folder=$base_build/python
      echo "$side $phrases $(measure "$folder" $phrases)" >>"$work/times"
    done
  done
done

python3 - "$work/times" "$(stat -c %s "$work/corpus")" "$base_commit" <<'PY'
import statistics, sys
times, size, base = sys.argv[1], int(sys.argv[2]), sys.argv[3]
cpu, wall = {}, {}
for line in open(times):
    side, phrases, w, c = line.split()
    cpu.setdefault((side, phrases), []).append(float(c))
    wall.setdefault((side, phrases), []).append(float(w))
rate = lambda seconds: size / seconds / 1e6
print(f"syllables() on {size} bytes, medians of {len(cpu[('head', '0')])} rounds, MB/s; base {base}")
print(f"{'readings':10} {'base cpu':>9} {'head cpu':>9} {'head/base':>9} {'base wall':>10} {'head wall':>10}")
for phrases, name in (("0", "table"), ("1", "phrases")):
    b, h = rate(statistics.median(cpu[("base", phrases)])), rate(statistics.median(cpu[("head", phrases)]))
    bw, hw = rate(statistics.median(wall[("base", phrases)])), rate(statistics.median(wall[("head", phrases)]))
    print(f"{name:10} {b:9.1f} {h:9.1f} {h / b:9.2f} {bw:10.1f} {hw:10.1f}")
PY
