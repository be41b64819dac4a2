#!/bin/bash
# Reading quality of a converter against a context-aware peer: how many Han
# characters of real Debian text get the same syllable from the converter as
# from the npm package pinyin-pro, per corpus and pooled, in the table's
# readings and in phrase mode (-p); toneless, and toned with the converter's
# numbers style (-s numbers) against pinyin-pro's tone numbers (its tone
# sandhi off, the neutral tone as 5), side by side; how many get any
# reading; and the characters on which the two differ most.
#
# Usage: bench/quality/compare_readings.sh [CONVERTER [ARGUMENT]...]
#   CONVERTER  the filter `pinyin` or a command line that behaves like it
#              (UTF-8 lines in, one line of syllables out per line; -p for
#              phrase mode, -s numbers for tone numbers); the default is
#              build/cli/pinyin. Arguments go with it, e.g.
#              bench/quality/compare_readings.sh build/cli/pinyin --mark-unknown
#              A converter that refuses -s numbers as a usage error (exit
#              status 2) is compared toneless only.
#
# The corpora are the Chinese manual pages of manpages-zh (zh_CN simplified,
# zh_TW traditional; roff comment lines dropped) and the Tang and Song poems
# of fortunes-zh. pinyin-pro reads traditional characters badly as given, so
# it gets the zh_TW pages in simplified form, made character by character by
# OpenCC (tw2s). The reference is a yardstick, not the truth: it misreads
# some words that the converter reads right (行 "line" in 命令行), and it
# writes tones of its own choice (个 ge5, 子 zi3 alone).
#
# Installs what only it needs: the Debian packages manpages-zh, fortunes-zh
# and opencc (through tools/setup.sh) and pinyin-pro from npm, into a
# temporary folder removed at the end. A benchmark, not a test: nothing here
# is checked by CI.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
if (($# == 0)); then set -- "$top/build/cli/pinyin"; fi
converter=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

say() { printf '%s\n' "$*" >&2; }

packages=(manpages-zh fortunes-zh opencc)
missing=0
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing=1
done
if ((missing)); then
  say "installing ${packages[*]}"
  bash "$top/tools/setup.sh" "${packages[@]}" >&2
fi
command -v "${converter[0]}" >/dev/null || { say "no converter ${converter[0]}"; exit 1; }
for tool in node npm opencc; do
  command -v "$tool" >/dev/null || { say "missing: $tool"; exit 1; }
done

say "installing pinyin-pro from npm into $work/node"
npm install --prefix "$work/node" --no-audit --no-fund --silent pinyin-pro >/dev/null

version_of() { dpkg-query -W -f='${Version}' "$1"; }
sources="manpages-zh $(version_of manpages-zh), fortunes-zh $(version_of fortunes-zh),"
sources+=" OpenCC $(version_of opencc)"

# The manual pages of one language, as manpages-zh installs them (not those
# that other packages add), with roff comment lines (.\" and '\") dropped.
manual_pages() {  # zh_CN|zh_TW
  dpkg -L manpages-zh | grep "^/usr/share/man/$1/.*\.gz$" | sort |
    xargs zcat | grep -v -E "^['.][[:blank:]]*\\\\\"" || true
}
manual_pages zh_CN >"$work/manpages-zh_CN.txt"
manual_pages zh_TW >"$work/manpages-zh_TW.txt"
fortunes=/usr/share/games/fortunes

node "$here/readings.mjs" "$work/node" "$sources" \
  "manual pages zh_CN:simplified:$work/manpages-zh_CN.txt" \
  "manual pages zh_TW:traditional:$work/manpages-zh_TW.txt" \
  "Tang poems:simplified:$fortunes/tang300" \
  "Song poems:simplified:$fortunes/song100" \
  -- "${converter[@]}"
