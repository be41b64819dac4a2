#!/usr/bin/env bash
# Builds the core as WebAssembly with Debian's emscripten and assembles the
# package mivora-pinyin and the page from it.
#
# Usage: tools/build_wasm.sh [BUILD-FOLDER]   (default: build-wasm)
#   BUILD-FOLDER/package/  the package's files: `npm pack` there makes
#                          mivora-pinyin-VERSION.tgz
#   BUILD-FOLDER/web/      the page: open web/index.html, from a file or any
#                          static server
#
# Installs what only this build needs through tools/setup.sh (the Debian
# packages of tools/debian-packages-js.txt; Node.js and npm unless their
# commands are there).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build-wasm}")

command -v emcmake >/dev/null && command -v node >/dev/null ||
  bash "$top/tools/setup_js.sh"

# Debian's emscripten runs its JavaScript optimizers with the system's Node
# and finds their modules (acorn) only on Debian's module path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$top" -B "$build/cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/cmake" -j"$(nproc)" \
  --target mivora_pinyin_esm mivora_pinyin_esm_no_phrases mivora_pinyin_page
core=$build/cmake/js

# The package's version is the project's.
version=$(sed -n 's/^project(mivora-pinyin VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
package_version=$(sed -n 's/^  "version": "\(.*\)",$/\1/p' "$top/js/package.json")
if [ "$version" != "$package_version" ]; then
  echo "js/package.json has version $package_version, the project $version" >&2
  exit 1
fi

rm -rf "$build/package" "$build/web"
mkdir -p "$build/package" "$build/web"
cp "$top/js/package.json" "$top/js/README.md" "$top/js/src/"*.js "$top/js/src/"*.d.ts \
  "$core/"mivora-pinyin-core*.mjs "$core/"mivora-pinyin-core*.wasm \
  "$top/LICENSE" "$top/NOTICE" "$build/package/"

# The page's script is classic, with the .wasm inlined: the same functions
# (api.js less its exports) over the same core, as the promise MivoraPinyin.
cp "$top/web/index.html" "$top/web/page.css" "$top/web/page.js" "$build/web/"
{
  echo "// mivora-pinyin $version for pages: Mivora Pinyin's core as WebAssembly."
  echo "var MivoraPinyin = (function () {"
  # The inlined .wasm is decoded here rather than fetched as a data: URL,
  # which a page opened from a file may be refused.
  echo "var fetch;"
  cat "$core/mivora-pinyin-page.js"
  sed 's/^export //' "$top/js/src/api.js"
  echo "return createMivoraPinyin().then(bindApi);"
  echo "})();"
} >"$build/web/mivora-pinyin.js"
echo "package: $build/package"
echo "page:    $build/web/index.html"
