#!/usr/bin/env bash
# A project in another folder finds the installed core with
# find_package(MivoraPinyin), builds as C++17 and converts 汉字转拼音.
# Usage: consumer_package.sh PREFIX CONSUMER-SOURCE WORK [CXXFLAGS]
set -euo pipefail
prefix=$1 source=$2 work=$3 flags=${4:-}
rm -rf "$work"
if ! cmake -S "$source" -B "$work" -DUSE=package -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_FLAGS="$flags" >"$work.log" 2>&1 ||
  ! cmake --build "$work" >>"$work.log" 2>&1; then
  cat "$work.log"
  exit 1
fi
# The package found is the one just installed, not one of the system's.
found=$(sed -n 's/^MivoraPinyin_DIR:PATH=//p' "$work/CMakeCache.txt")
if [[ $found != "$prefix"/* ]]; then
  echo "find_package found MivoraPinyin in '$found', not below $prefix"
  exit 1
fi
out=$("$work/consumer" 汉字转拼音)
if [[ $out != "han zi zhuan pin yin" ]]; then
  echo "consumer printed '$out', not 'han zi zhuan pin yin'"
  exit 1
fi
rm -rf "$work" "$work.log"
