#!/bin/bash
# Throughput of pinyin-grep, whole process, on Debian's Chinese manual pages
# (UTF-8) for a query of four initials and a query of whole syllables,
# against in the same run: cat of the same file (the floor of reading it;
# not GNU grep, which stops at the first match when its output is
# /dev/null), and the npm packages pinyin-match and pinyin-pro's
# match, called line by line on one copy of the pages; then pinyin-grep's
# peak memory on 1 GB of input in lines and in one line. Prints one table,
# CPU time (user + system) beside wall time, each the median of RUNS runs:
# on a shared machine wall time says more about the neighbours than about
# the program.
#
# Usage: bench/grep/compare_grep.sh [PATH-TO-PINYIN-GREP] [RUNS]
#   PATH-TO-PINYIN-GREP  the built program (default: build/cli/pinyin-grep)
#   RUNS                 runs of each measure (default: 5)
#
# Installs what only it needs through tools/setup.sh (manpages-zh, time,
# and nodejs and npm unless their commands are there) and the two npm
# packages into a temporary folder removed at the end. A benchmark, not a
# test: nothing here is checked by CI.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
grep_program=$(realpath "${1:-$top/build/cli/pinyin-grep}")
runs=${2:-5}
initials=wjml    # 文件名列(表): four first letters
syllables=wenjian  # 文件: whole syllables
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

say() { printf '%s\n' "$*" >&2; }

packages=(manpages-zh time)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
bash "$top/tools/setup.sh" "${packages[@]}" >&2
[ -x "$grep_program" ] || { say "no pinyin-grep at $grep_program (give its path)"; exit 1; }

say "installing pinyin-match and pinyin-pro from npm into $work/node"
npm install --prefix "$work/node" --no-audit --no-fund --silent \
  pinyin-match pinyin-pro >/dev/null
peer_versions=$(cd "$work/node" && node -p \
  'const l=require("./package-lock.json").packages;
   ["pinyin-match","pinyin-pro"].map(n=>n+" "+l["node_modules/"+n].version).join(", ")')

# The corpus: every zh_CN page, decompressed and concatenated, 32 times in
# one file (about 200 MB, so that CPU time, counted in 10 ms steps, is known
# to a few per cent). The peers search one copy.
find /usr/share/man/zh_CN -name '*.gz' -print0 | sort -z | xargs -0 zcat >"$work/pages.utf8"
for ((i = 0; i < 32; ++i)); do cat "$work/pages.utf8"; done >"$work/corpus.utf8"
corpus_bytes=$(stat -c %s "$work/corpus.utf8")

# Median wall time and median CPU time of RUNS runs of a command, its
# output to /dev/null: "WALL CPU" in seconds.
median_times() {
  : >"$work/times.txt"
  for ((run = 0; run < runs; ++run)); do
    /usr/bin/time -f '%e %U %S' -o "$work/time.txt" "$@" >/dev/null || true
    awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$work/time.txt" >>"$work/times.txt"
  done
  local middle=$(((runs + 1) / 2))
  echo "$(cut -d' ' -f1 "$work/times.txt" | sort -g | sed -n "${middle}p")" \
    "$(cut -d' ' -f2 "$work/times.txt" | sort -g | sed -n "${middle}p")"
}

mb_per_s() {  # BYTES SECONDS (a time of 0 is below the clock's 10 ms)
  awk -v bytes="$1" -v s="$2" 'BEGIN { if (s <= 0) s = 0.005; printf "%.1f", bytes / 1e6 / s }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", a / b }'; }
verdict() { if awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; then echo met; else echo MISSED; fi; }

rows=()
declare -A cpu_rate lines_found
measure() {  # NAME COMMAND... (the corpus is its last argument)
  local name=$1 wall cpu
  shift
  say "measuring $name"
  read -r wall cpu <<<"$(median_times "$@" "$work/corpus.utf8")"
  cpu_rate[$name]=$(mb_per_s "$corpus_bytes" "$cpu")
  lines_found[$name]=-
  [ "$1" = cat ] || lines_found[$name]=$("$@" -c "$work/pages.utf8" 2>/dev/null | tail -1 || true)
  rows+=("$(printf '%-40s %7s %7s %9s %9s %7s' "$name" "$wall" "$cpu" \
    "$(mb_per_s "$corpus_bytes" "$wall")" "${cpu_rate[$name]}" "${lines_found[$name]}")")
}
peer() {  # NAME PACKAGE QUERY
  local wall cpu found
  say "measuring $1"
  read -r wall cpu found <<<"$(node "$here/peers.mjs" "$work/node" "$2" "$work/pages.utf8" "$3" 3)"
  cpu_rate[$1]=$cpu
  rows+=("$(printf '%-40s %7s %7s %9s %9s %7s' "$1" - - "$wall" "$cpu" "$found")")
}

measure "cat (the floor)" cat
measure "pinyin-grep -c $initials" "$grep_program" -c "$initials"
measure "pinyin-grep $initials (lines)" "$grep_program" "$initials"
measure "pinyin-grep -c $syllables" "$grep_program" -c "$syllables"
measure "pinyin-grep -n --color=always $syllables" "$grep_program" -n --color=always "$syllables"
peer "node pinyin-match $initials" pinyin-match "$initials"
peer "node pinyin-pro match $initials" pinyin-pro "$initials"
peer "node pinyin-match $syllables" pinyin-match "$syllables"
peer "node pinyin-pro match $syllables" pinyin-pro "$syllables"

# Peak memory on 1 GB through a pipe: lines, and one line of 1 GB (which
# matches early, so it is printed as it streams).
say "measuring peak memory on 1 GB"
one_gb() {
  local size times
  size=$(stat -c %s "$work/pages.utf8")
  times=$(((1000000000 + size - 1) / size))
  for ((i = 0; i < times; ++i)); do cat "$work/pages.utf8"; done
}
peak_kib() {  # ARGS... ; reads standard input
  /usr/bin/time -f '%M' -o "$work/time.txt" "$grep_program" "$@" >/dev/null || true
  cat "$work/time.txt"
}
rss_lines=$(one_gb | peak_kib "$syllables")
rss_count=$(one_gb | peak_kib -c "$initials")
rss_line=$(one_gb | tr -d '\n' | peak_kib "$syllables")
rss_line_o=$(one_gb | tr -d '\n' | peak_kib -o --color=always "$syllables")

echo "pinyin-grep: $grep_program ($("$grep_program" --version))"
echo "Machine: $(nproc) cores, load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Peers: $peer_versions, node $(node --version)"
echo "Corpus: the zh_CN manual pages 32 times, $corpus_bytes bytes of UTF-8; medians of $runs runs."
echo "The peers' figures (medians of 3 runs in one process, on one copy, line by line)"
echo "are the search alone, without starting Node or reading the file, which favours them."
echo "Lines: matching lines of one copy (the peers' rules differ from pinyin-grep's)."
echo
printf '%-40s %7s %7s %9s %9s %7s\n' "" "wall s" "cpu s" "MB/s wall" "MB/s cpu" lines
printf '%s\n' "${rows[@]}"
echo
printf '%-48s %10s %8s %s\n' "measure" value target ""
target() {  # LABEL VALUE TARGET
  printf '%-48s %10s %8s %s\n' "$1" "$2" ">= $3" "$(verdict "$2" "$3")"
}
for query in "$initials" "$syllables"; do
  own=${cpu_rate["pinyin-grep -c $query"]}
  target "pinyin-grep -c $query, MB/s of CPU time" "$own" 200
  target "  / pinyin-match, by CPU" "$(ratio "$own" "${cpu_rate["node pinyin-match $query"]}")" 100
  target "  / pinyin-pro match, by CPU" "$(ratio "$own" "${cpu_rate["node pinyin-pro match $query"]}")" 100
done
echo
echo "Peak resident memory of pinyin-grep on 1 GB of UTF-8 input (target <= 8192 KiB):"
printf '  %-40s %8s KiB\n' "lines, $syllables" "$rss_lines" "lines, -c $initials" "$rss_count" \
  "one line of 1 GB, $syllables" "$rss_line" "one line of 1 GB, -o --color" "$rss_line_o"
