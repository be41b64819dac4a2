#!/usr/bin/env bash
# A program built with the compile and link flags that pkg-config gives for
# the module mivora-pinyin of the installed prefix, as C++17, converts
# 汉字转拼音.
# Usage: consumer_pkg_config.sh PKGCONFIG-DIR CONSUMER-SOURCE WORK VERSION [CXXFLAGS]
set -euo pipefail
pc_dir=$1 source=$2 work=$3 version=$4 flags=${5:-}
export PKG_CONFIG_PATH=$pc_dir
# The module found is the one just installed, not one of the system's.
found=$(pkg-config --variable=pcfiledir mivora-pinyin)
if [[ $found != "$pc_dir" ]]; then
  echo "pkg-config found mivora-pinyin in '$found', not in $pc_dir"
  exit 1
fi
if [[ $(pkg-config --modversion mivora-pinyin) != "$version" ]]; then
  echo "pkg-config gives version $(pkg-config --modversion mivora-pinyin), not $version"
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"
# shellcheck disable=SC2046,SC2086 # the flags are meant to split into words
${CXX:-c++} -std=c++17 -Wall -Wextra -Werror $flags "$source/main.cpp" \
  $(pkg-config --cflags --libs mivora-pinyin) -o "$work/consumer"
out=$("$work/consumer" 汉字转拼音)
if [[ $out != "han zi zhuan pin yin" ]]; then
  echo "consumer printed '$out', not 'han zi zhuan pin yin'"
  exit 1
fi
rm -rf "$work"
