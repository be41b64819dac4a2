#!/usr/bin/env bash
# The project embedded in another with FetchContent, default options: the
# configure must not look for Qt, GoogleTest, Google Benchmark or utf8cpp
# (each is disabled here, so a search for one fails the configure), must
# leave the consumer's build type alone and must add no tests of its own;
# the build gives the library and nothing else of ours, and the consumer
# converts 汉字转拼音 with it.
# Usage: consumer_subproject.sh PROJECT-SOURCE CONSUMER-SOURCE WORK
set -euo pipefail
top=$1 source=$2 work=$3
rm -rf "$work"
fail() {
  echo "$1"
  [[ -f $work.log ]] && tail -40 "$work.log"
  exit 1
}
cmake -S "$source" -B "$work" -DUSE=subproject -DMIVORA_SOURCE_DIR="$top" \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_utf8cpp=ON \
  >"$work.log" 2>&1 || fail "configure as a subproject failed:"

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$work/CMakeCache.txt")
[[ -z $build_type ]] || fail "the subproject set the consumer's build type to '$build_type'"

tests=$(ctest --test-dir "$work" -N | sed -n 's/^Total Tests: //p')
[[ $tests == 0 ]] || fail "the subproject added $tests tests to the consumer's ctest"

cmake --build "$work" >>"$work.log" 2>&1 || fail "build as a subproject failed:"
ours=$(find "$work" -type f \( -name pinyin -o -name mivora-pinyin -o -name '*_tests' \))
[[ -z $ours ]] || fail "the subproject built more than its library: $ours"

out=$("$work/consumer" 汉字转拼音)
[[ $out == "han zi zhuan pin yin" ]] || fail "consumer printed '$out', not 'han zi zhuan pin yin'"
rm -rf "$work" "$work.log"
