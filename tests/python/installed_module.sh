#!/bin/sh
# Installs the component python of the build BUILD into a fresh prefix and
# imports the module from there with Debian's Python, as a user would after
# `cmake --install`: the module and its stub must be where that Python looks.
# Usage: installed_module.sh CMAKE PYTHON BUILD SUBDIR
set -eu
cmake=$1
python=$2
build=$3
subdir=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --component python --prefix "$prefix" >/dev/null
"$python" -c 'import ast, sys; ast.parse(open(sys.argv[1]).read())' \
  "$prefix/$subdir/mivora_pinyin.pyi"
PYTHONPATH="$prefix/$subdir" "$python" -c '
import sys, mivora_pinyin
assert mivora_pinyin.__file__.startswith(sys.argv[1]), mivora_pinyin.__file__
assert mivora_pinyin.to_pinyin("汉字转拼音") == "han zi zhuan pin yin"
print("imported", mivora_pinyin.__file__)
' "$prefix"
