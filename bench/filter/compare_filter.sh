#!/bin/bash
# Throughput of the filter `pinyin` (also with phrases, -p), whole process,
# against in the same run:
# the filter as it was at commit df8459e (before the scanner; built here from
# git), `cat` of the same file (the floor), and the npm packages
# @napi-rs/pinyin (native code, one call on the whole text) and pinyin-pro
# (line by line), on Debian's Chinese manual pages; then the filter's peak
# memory on 1 GB of input, and ways of spreading it over the cores. Prints
# one table, with CPU time (user + system) beside wall time: on a shared
# machine wall time alone says more about the neighbours than about the
# program.
#
# Usage: bench/filter/compare_filter.sh [PATH-TO-PINYIN] [RUNS]
#   PATH-TO-PINYIN  the built filter (default: build/cli/pinyin)
#   RUNS            runs of each measure, the best counts (default: 5)
#
# Installs what only it needs through tools/setup.sh (manpages-zh, time,
# git, parallel, and nodejs and npm unless their commands are there) and the two npm packages into a temporary folder
# removed at the end. The baseline filter is kept in build-bench/ between
# runs. A benchmark, not a test: nothing here is checked by CI.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
pinyin=$(realpath "${1:-$top/build/cli/pinyin}")
runs=${2:-5}
baseline_commit=df8459e
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

say() { printf '%s\n' "$*" >&2; }

# Node.js and npm may come from elsewhere than Debian (whose npm package then
# conflicts): only a missing command asks for its package.
packages=(manpages-zh time git parallel)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
bash "$top/tools/setup.sh" "${packages[@]}" >&2
[ -x "$pinyin" ] || { say "no filter at $pinyin (give its path)"; exit 1; }

# The filter before this work, from git, built once.
baseline_build=$top/build-bench/baseline-$baseline_commit
baseline=$baseline_build/cli/pinyin
if [ ! -x "$baseline" ]; then
  say "building the filter of commit $baseline_commit"
  mkdir -p "$work/baseline-src"
  git -C "$top" archive "$baseline_commit" | tar -x -C "$work/baseline-src"
  cmake -S "$work/baseline-src" -B "$baseline_build" -DCMAKE_BUILD_TYPE=Release \
    -DMIVORA_BUILD_TESTS=OFF -DMIVORA_BUILD_APP=OFF >/dev/null
  cmake --build "$baseline_build" -j2 --target pinyin >/dev/null
fi

say "installing pinyin-pro and @napi-rs/pinyin from npm into $work/node"
npm install --prefix "$work/node" --no-audit --no-fund --silent \
  pinyin-pro @napi-rs/pinyin >/dev/null
peer_versions=$(cd "$work/node" && node -p \
  'const l=require("./package-lock.json").packages;
   ["pinyin-pro","@napi-rs/pinyin"].map(n=>n+" "+l["node_modules/"+n].version).join(", ")')

# The corpus: every zh_CN page, decompressed and concatenated, 32 times in
# one file (about 200 MB, so that CPU time, counted in 10 ms steps, is known
# to a few per cent), in UTF-8 as shipped and in GBK (iconv -c leaves out
# the few characters GBK lacks, and then exits with 1).
find /usr/share/man/zh_CN -name '*.gz' -print0 | sort -z | xargs -0 zcat >"$work/pages.utf8"
for ((i = 0; i < 32; ++i)); do cat "$work/pages.utf8"; done >"$work/corpus.utf8"
iconv -c -f UTF-8 -t GBK "$work/corpus.utf8" >"$work/corpus.gbk" || true

# Best wall time and best CPU time (user + system, children included) of RUNS
# runs of a command, output to /dev/null: "WALL CPU" in seconds.
best_times() {
  local wall=0 cpu=0 w c
  for ((run = 0; run < ${times_runs:-$runs}; ++run)); do
    /usr/bin/time -f '%e %U %S' -o "$work/time.txt" "$@" >/dev/null
    read -r w c < <(awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$work/time.txt")
    if awk -v a="$w" -v b="$wall" 'BEGIN { exit !(b == 0 || a < b) }'; then wall=$w; fi
    if awk -v a="$c" -v b="$cpu" 'BEGIN { exit !(b == 0 || a < b) }'; then cpu=$c; fi
  done
  echo "$wall $cpu"
}

mb_per_s() {  # BYTES SECONDS (a time of 0 is below the clock's 10 ms)
  awk -v bytes="$1" -v s="$2" 'BEGIN { if (s <= 0) s = 0.005; printf "%.1f", bytes / 1e6 / s }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { if awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; then echo met; else echo MISSED; fi; }

rows=()
declare -A wall_rate cpu_rate
measure() {  # NAME INPUT COMMAND...
  local name=$1 input=$2 wall cpu
  shift 2
  say "measuring $name"
  read -r wall cpu <<<"$(best_times "$@" "$input")"
  wall_rate[$name]=$(mb_per_s "$(stat -c %s "$input")" "$wall")
  cpu_rate[$name]=$(mb_per_s "$(stat -c %s "$input")" "$cpu")
  rows+=("$(printf '%-34s %8s %8s %10s %10s' "$name" "$wall" "$cpu" "${wall_rate[$name]}" "${cpu_rate[$name]}")")
}
peer() {  # NAME PACKAGE
  local wall cpu
  say "measuring $1"
  read -r wall cpu <<<"$(node "$here/peers.mjs" "$work/node" "$2" "$work/pages.utf8" 3)"
  wall_rate[$1]=$wall
  cpu_rate[$1]=$cpu
  rows+=("$(printf '%-34s %8s %8s %10s %10s' "$1" - - "$wall" "$cpu")")
}

measure "cat (UTF-8)" "$work/corpus.utf8" cat
measure "pinyin $baseline_commit (UTF-8)" "$work/corpus.utf8" "$baseline"
measure "pinyin (UTF-8)" "$work/corpus.utf8" "$pinyin"
measure "pinyin $baseline_commit -e gbk (GBK)" "$work/corpus.gbk" "$baseline" -e gbk
measure "pinyin -e gbk (GBK)" "$work/corpus.gbk" "$pinyin" -e gbk
measure "pinyin -k (UTF-8)" "$work/corpus.utf8" "$pinyin" -k
measure "pinyin -w (UTF-8)" "$work/corpus.utf8" "$pinyin" -w
measure "pinyin -p (UTF-8)" "$work/corpus.utf8" "$pinyin" -p
peer "node @napi-rs/pinyin (UTF-8)" @napi-rs/pinyin
peer "node pinyin-pro (UTF-8)" pinyin-pro

# Spreading over the cores, against plain pinyin just before; --pipe is so
# slow that one run of it says enough.
say "measuring parallel runs"
measure "pinyin (UTF-8), again" "$work/corpus.utf8" "$pinyin"
times_runs=1 measure "parallel --pipe -k pinyin" "$work/corpus.utf8" \
  sh -c 'parallel --pipe -k "$0" <"$1"' "$pinyin"
measure "parallel --pipepart --block -1 -k" "$work/corpus.utf8" \
  sh -c 'parallel --pipepart --block -1 -k -a "$1" "$0"' "$pinyin"

# Peak memory on 1 GB of UTF-8: lines, the same as one text (-w), and one
# single line of 1 GB; through a pipe, so the input is never on disk.
say "measuring peak memory on 1 GB"
one_gb() {
  local size times
  size=$(stat -c %s "$work/pages.utf8")
  times=$(((1000000000 + size - 1) / size))
  for ((i = 0; i < times; ++i)); do cat "$work/pages.utf8"; done
}
peak_kib() {  # ARGS... ; reads standard input
  /usr/bin/time -f '%M' -o "$work/time.txt" "$pinyin" "$@" >/dev/null
  cat "$work/time.txt"
}
rss_lines=$(one_gb | peak_kib)
rss_whole=$(one_gb | peak_kib -w)
rss_line=$(one_gb | tr -d '\n' | peak_kib)
rss_phrases=$(one_gb | tr -d '\n' | peak_kib -p)

echo "Filter: $pinyin ($("$pinyin" --version)); baseline: commit $baseline_commit"
echo "Machine: $(nproc) cores, load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Peers: $peer_versions, node $(node --version)"
echo "Corpus: the zh_CN manual pages 32 times, $(stat -c %s "$work/corpus.utf8") bytes UTF-8," \
  "$(stat -c %s "$work/corpus.gbk") GBK; best of $runs runs. The peers' figures"
echo "(best of 3 runs in one process, on one copy) are the conversion alone, without"
echo "starting Node or reading the file, which favours them."
echo
printf '%-34s %8s %8s %10s %10s\n' "" "wall s" "cpu s" "MB/s wall" "MB/s cpu"
printf '%s\n' "${rows[@]}"
echo
u="pinyin (UTF-8)"
g="pinyin -e gbk (GBK)"
printf '%-44s %8s %8s %8s %s\n' ratio "by wall" "by cpu" target ""
check() {  # LABEL A B TARGET [wall]: judged by CPU time, or by wall time
  local by_wall by_cpu
  by_wall=$(ratio "${wall_rate[$2]}" "${wall_rate[$3]}")
  by_cpu=$(ratio "${cpu_rate[$2]}" "${cpu_rate[$3]}")
  if [ "${5:-cpu}" = wall ]; then
    printf '%-44s %8s %8s %8s %s\n' "$1" "$by_wall" "$by_cpu" ">= $4" "$(verdict "$by_wall" "$4") (by wall)"
  else
    printf '%-44s %8s %8s %8s %s\n' "$1" "$by_wall" "$by_cpu" ">= $4" "$(verdict "$by_cpu" "$4") (by cpu)"
  fi
}
check "UTF-8: pinyin / pinyin $baseline_commit" "$u" "pinyin $baseline_commit (UTF-8)" 4
check "GBK: pinyin / pinyin $baseline_commit" "$g" "pinyin $baseline_commit -e gbk (GBK)" 2
check "UTF-8: pinyin / @napi-rs/pinyin" "$u" "node @napi-rs/pinyin (UTF-8)" 8
check "GBK: pinyin / @napi-rs/pinyin" "$g" "node @napi-rs/pinyin (UTF-8)" 8
check "UTF-8: pinyin / pinyin-pro" "$u" "node pinyin-pro (UTF-8)" 300
check "GBK: pinyin / pinyin-pro" "$g" "node pinyin-pro (UTF-8)" 300
check "phrases: pinyin -p / pinyin" "pinyin -p (UTF-8)" "$u" 0.5
check "phrases: pinyin -p / pinyin-pro" "pinyin -p (UTF-8)" "node pinyin-pro (UTF-8)" 100
# Parallel runs spend CPU time to save wall time: only the wall ratio counts.
check "parallel --pipe / pinyin" "parallel --pipe -k pinyin" "pinyin (UTF-8), again" 1 wall
check "parallel --pipepart / pinyin" "parallel --pipepart --block -1 -k" "pinyin (UTF-8), again" 1 wall
echo
echo "Peak resident memory of pinyin on 1 GB of UTF-8 input (target <= 8192 KiB):"
printf '  %-32s %8s KiB\n' "lines" "$rss_lines" "whole input (-w)" "$rss_whole" "one line of 1 GB" "$rss_line" \
  "one line of 1 GB, phrases (-p)" "$rss_phrases"
