#!/bin/bash
# The filter's speed with each output option against its default, and its
# default against the filter of a baseline commit built from git in the
# same run, on Debian's Chinese manual pages (zh_CN, 32 times over, about
# 200 MB, in UTF-8 and GBK). Rounds take turns, one run of every command a
# round; the medians of CPU time (user + system) and wall time are printed
# with their ratios: on a shared machine wall time alone says more about the
# neighbours than about the program.
#
# Usage: bench/filter/compare_options.sh [PATH-TO-PINYIN] [BASE_COMMIT] [ROUNDS]
#   PATH-TO-PINYIN  the built filter (default: build/cli/pinyin)
#   BASE_COMMIT     default 9e3f802, the last commit before the one engine
#   ROUNDS          default 5
# Installs manpages-zh, time and git through tools/setup.sh. A benchmark,
# not a test: nothing here is checked by CI.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
pinyin=$(realpath "${1:-$top/build/cli/pinyin}")
base_commit=${2:-9e3f802}
rounds=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
say() { printf '%s\n' "$*" >&2; }

bash "$top/tools/setup.sh" manpages-zh time git >&2
[ -x "$pinyin" ] || { say "no filter at $pinyin (give its path)"; exit 1; }

base_build=$top/build-bench/filter-$base_commit
base=$base_build/cli/pinyin
if [ ! -x "$base" ]; then
  say "building the filter of commit $base_commit"
  mkdir -p "$work/base-src"
  git -C "$top" archive "$base_commit" | tar -x -C "$work/base-src"
  cmake -S "$work/base-src" -B "$base_build" -DCMAKE_BUILD_TYPE=Release \
    -DMIVORA_BUILD_TESTS=OFF -DMIVORA_BUILD_APP=OFF -DMIVORA_BUILD_PYTHON=OFF >/dev/null
  cmake --build "$base_build" -j2 --target pinyin >/dev/null
fi

find /usr/share/man/zh_CN -name '*.gz' -print0 | sort -z | xargs -0 zcat >"$work/pages.utf8"
for ((i = 0; i < 32; ++i)); do cat "$work/pages.utf8"; done >"$work/corpus.utf8"
iconv -c -f UTF-8 -t GBK "$work/corpus.utf8" >"$work/corpus.gbk" || true
bytes=$(stat -c %s "$work/corpus.utf8")
say "corpus: $bytes bytes of UTF-8; $rounds rounds"

# NAME|PROGRAM|OPTIONS|INPUT
measures=(
  "base default|$base||utf8"
  "default|$pinyin||utf8"
  "base -e gbk|$base|-e gbk|gbk"
  "-e gbk|$pinyin|-e gbk|gbk"
  "base -p|$base|-p|utf8"
  "-p|$pinyin|-p|utf8"
  "-s marks|$pinyin|-s marks|utf8"
  "-s numbers|$pinyin|-s numbers|utf8"
  "-p -s marks|$pinyin|-p -s marks|utf8"
  "-p -s numbers|$pinyin|-p -s numbers|utf8"
  "-s zhuyin|$pinyin|-s zhuyin|utf8"
  "-t|$pinyin|-t|utf8"
  "-p -t --join-words|$pinyin|-p -t --join-words|utf8"
  "--slug|$pinyin|--slug|utf8"
  "-a|$pinyin|-a|utf8"
)
for ((round = 1; round <= rounds; ++round)); do
  say "round $round"
  for index in "${!measures[@]}"; do
    IFS='|' read -r name program options input <<<"${measures[$index]}"
    # shellcheck disable=SC2086 # the options are words
    /usr/bin/time -f '%e %U %S' -o "$work/time.txt" \
      "$program" $options "$work/corpus.$input" >/dev/null
    awk -v i="$index" '{ printf "%s %s %.2f\n", i, $1, $2 + $3 }' "$work/time.txt" >>"$work/times"
  done
done

python3 - "$work/times" "$bytes" "$base_commit" "${measures[@]}" <<'PY'
import statistics, sys
times, size, base = sys.argv[1], int(sys.argv[2]), sys.argv[3]
names = [m.split("|")[0] for m in sys.argv[4:]]
walls, cpus = {}, {}
for line in open(times):
    i, wall, cpu = line.split()
    walls.setdefault(int(i), []).append(float(wall))
    cpus.setdefault(int(i), []).append(float(cpu))
rate = lambda seconds: size / max(seconds, 0.01) / 1e6
cpu = {names[i]: rate(statistics.median(v)) for i, v in cpus.items()}
wall = {names[i]: rate(statistics.median(v)) for i, v in walls.items()}
print(f"medians of {len(cpus[0])} rounds, MB/s; base: the filter of {base}")
print(f"{'measure':22} {'cpu':>7} {'wall':>7}  ratio by cpu")
for name in names:
    if name.startswith("base "):
        continue
    if ("base " + name) in cpu:
        note = f"head/base {cpu[name] / cpu['base ' + name]:.2f}"
    elif name in ("default", "-p"):
        note = ""
    else:
        against = "-p" if name.startswith("-p") else "default"
        note = f"/ {against} {cpu[name] / cpu[against]:.2f}"
    print(f"{name:22} {cpu[name]:7.0f} {wall[name]:7.0f}  {note}")
print(f"{'base default':22} {cpu['base default']:7.0f} {wall['base default']:7.0f}")
print(f"phrase mode / default mode: {cpu['-p'] / cpu['default']:.2f}"
      f" (base {cpu['base -p'] / cpu['base default']:.2f})")
PY
