#!/usr/bin/env bash
# cmake --install of the built tree: each component alone into a folder of
# its own, then all of them into PREFIX, which the consumer tests use. Each
# time the files in place must be exactly those of installed_files.txt.
# Usage: install_prefix.sh BUILD PREFIX FILE-LIST COMPONENT...
set -euo pipefail
build=$1 prefix=$2 list=$3
shift 3
# shellcheck source=tests/install/expected_files.sh
source "$(dirname "$0")/expected_files.sh"

# The files below a folder, as paths relative to it, sorted.
files_below() { (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | sort; }

status=0
check() {  # check FOLDER COMPONENT...
  local folder=$1 difference
  shift
  if ! difference=$(diff <(expected_files "$list" "$@") <(files_below "$folder")); then
    echo "install of '$*': the files differ from installed_files.txt" \
      "(< missing, > not listed):"
    echo "$difference" | grep '^[<>]'
    status=1
  fi
}

for component in "$@"; do
  rm -rf "$prefix-$component"
  cmake --install "$build" --prefix "$prefix-$component" --component "$component" >/dev/null
  check "$prefix-$component" "$component"
  rm -rf "$prefix-$component"
done
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
check "$prefix" "$@"
exit $status
