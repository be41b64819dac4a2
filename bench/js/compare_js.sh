#!/bin/bash
# The package mivora-pinyin against its npm peers in the same run, on
# Debian's Chinese manual pages (zh_CN, one text): the speed of toPinyin
# against @napi-rs/pinyin and pinyin-pro (speed.mjs), start-up from import to
# the first result beside theirs (startup.mjs), and the size of each
# package's files, as they are and gzipped, beside pinyin-pro's and the npm
# pinyin's. Prints one report.
#
# Usage: bench/js/compare_js.sh [PACKAGE-FOLDER] [RUNS]
#   PACKAGE-FOLDER  the built package (default: build-wasm/package, made by
#                   tools/build_wasm.sh)
#   RUNS            runs of each measure, the best counts (default: 5)
#
# Installs what only it needs through tools/setup.sh (manpages-zh, and nodejs
# and npm unless their commands are there), and the package's tarball and
# the npm peers into a temporary folder removed at the end. A benchmark, not
# a test: nothing here is checked by CI.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
package=$(realpath "${1:-$here/../../build-wasm/package}")
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
say() { printf '%s\n' "$*" >&2; }

packages=(manpages-zh)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
bash "$here/../../tools/setup.sh" "${packages[@]}" >&2
[ -f "$package/package.json" ] || { say "no package in $package: run tools/build_wasm.sh"; exit 1; }

find /usr/share/man/zh_CN -name '*.gz' -print0 | sort -z | xargs -0 zcat >"$work/pages"

say "packing $package and installing it and the npm peers into $work/node"
(cd "$work" && npm pack --silent "$package" >/dev/null)
npm install --prefix "$work/node" --no-audit --no-fund --silent \
  "$work"/mivora-pinyin-*.tgz pinyin-pro @napi-rs/pinyin pinyin >/dev/null
version() { node -p "require('$work/node/node_modules/$1/package.json').version"; }

echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); node $(node --version)"
echo "Peers: @napi-rs/pinyin $(version @napi-rs/pinyin), pinyin-pro $(version pinyin-pro), pinyin $(version pinyin)"
echo
echo "Speed, words choosing readings in each, on the manual pages:"
node "$here/speed.mjs" "$work/node" "$work/pages" "$runs" | sed 's/^/  /'

echo
echo "Start-up, import to the first result, ms in a fresh process (best, median of $runs):"
for name in mivora-pinyin mivora-pinyin/no-phrases @napi-rs/pinyin pinyin-pro pinyin; do
  times=$(for _ in $(seq "$runs"); do node "$here/startup.mjs" "$work/node" "$name"; done | sort -n)
  printf '  %-26s %7s %7s\n' "$name" "$(head -n 1 <<<"$times")" \
    "$(sed -n "$(((runs + 1) / 2))p" <<<"$times")"
done

# The files a package brings, and what they weigh gzipped one by one, as a
# server or a bundle sends them; the files a page loads where that differs.
weigh() {
  local label=$1
  shift
  local bytes=0 gz=0 file
  for file in "$@"; do
    bytes=$((bytes + $(stat -c %s "$file")))
    gz=$((gz + $(gzip -9c "$file" | wc -c)))
  done
  printf '  %-44s %5d files %10d bytes %10d gzipped\n' "$label" "$#" "$bytes" "$gz"
}
modules=$work/node/node_modules
echo
echo "Size:"
mapfile -t ours < <(find "$modules/mivora-pinyin" -type f | sort)
weigh "mivora-pinyin, the package" "${ours[@]}"
weigh "  what it loads (JavaScript and .wasm)" "$modules/mivora-pinyin/"{index.js,load.js,api.js,mivora-pinyin-core.mjs,mivora-pinyin-core.wasm}
weigh "  what mivora-pinyin/no-phrases loads" "$modules/mivora-pinyin/"{no-phrases.js,load.js,api.js,mivora-pinyin-core-no-phrases.mjs,mivora-pinyin-core-no-phrases.wasm}
for peer in pinyin-pro pinyin @napi-rs/pinyin; do
  mapfile -t files < <(find "$modules/$peer" -type f | sort)
  weigh "$peer, the package" "${files[@]}"
done
mapfile -t napi < <(find "$modules/@napi-rs" -mindepth 1 -maxdepth 1 -type d ! -name pinyin -exec find {} -type f \; | sort)
((${#napi[@]})) && weigh "  @napi-rs/pinyin's native add-on for this machine" "${napi[@]}"
weigh "  what pinyin-pro loads in Node ($(node -p "require('$modules/pinyin-pro/package.json').main"))" \
  "$modules/pinyin-pro/$(node -p "require('$modules/pinyin-pro/package.json').main")"
