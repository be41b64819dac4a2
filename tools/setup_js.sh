#!/usr/bin/env bash
# Installs what the WebAssembly build and its tests need beyond
# tools/debian-packages.txt: the packages of tools/debian-packages-js.txt,
# and Node.js and npm where their commands are missing (another Node.js,
# such as NodeSource's, may be installed, and Debian's npm would replace it).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t packages < <(grep -v -E '^\s*(#|$)' "$top/tools/debian-packages-js.txt")
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
bash "$top/tools/setup.sh" "${packages[@]}"
