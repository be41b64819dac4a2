#!/bin/bash
# The Python module against the filter `pinyin` in the same run, on
# Debian's Chinese manual pages (zh_CN, eight copies in one text), the cost
# of one call on a ten-character string, and lazy_pinyin against
# to_pinyin(phrases=True); pinyin-pro (npm, run by Node.js) gives the peer
# figures. Prints one report.
#
# Usage: bench/python/compare_module.sh [BUILD-FOLDER] [RUNS]
#   BUILD-FOLDER  a build with the module and the filter (default: build)
#   RUNS          runs of each measure, the best counts (default: 5)
#
# Installs what only it needs through tools/setup.sh (manpages-zh, and nodejs
# and npm unless their commands are there) and the npm package pinyin-pro
# into a temporary folder removed at the end. A benchmark, not a test:
# nothing here is checked by CI.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../../build}")
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
say() { printf '%s\n' "$*" >&2; }

# Node.js and npm may come from elsewhere than Debian: only a missing
# command asks for its package.
packages=(manpages-zh)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
bash "$here/../../tools/setup.sh" "${packages[@]}" >&2
module_dir=$build/python  # the package mivora_pinyin is in there
[ -f "$module_dir/mivora_pinyin/__init__.py" ] || { say "no package mivora_pinyin in $module_dir"; exit 1; }
[ -x "$build/cli/pinyin" ] || { say "no filter in $build/cli"; exit 1; }

find /usr/share/man/zh_CN -name '*.gz' -print0 | sort -z | xargs -0 zcat >"$work/pages"
for i in 1 2 3 4 5 6 7 8; do cat "$work/pages"; done >"$work/corpus"

echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
PYTHONPATH=$module_dir /usr/bin/python3 "$here/bench_module.py" \
  "$build/cli/pinyin" "$work/corpus" "$runs"

say "installing pinyin-pro from npm into $work/node"
npm install --prefix "$work/node" --no-audit --no-fund --silent pinyin-pro >/dev/null
version=$(cd "$work/node" && node -p 'require("./package-lock.json").packages["node_modules/pinyin-pro"].version')
echo
echo "Peer: pinyin-pro $version, node $(node --version)"
echo "  MB/s on the same corpus, line by line: $(node "$here/../filter/peers.mjs" "$work/node" pinyin-pro "$work/corpus" "$runs")"
echo "  one call on the same ten characters, ns:"
node "$here/peer_call.mjs" "$work/node"
