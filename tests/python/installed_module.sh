#!/bin/sh
# Installs the component python of the build BUILD into a fresh prefix and
# imports the package from there with Debian's Python, as a user would after
# `cmake --install`: the package, its extension and its stub must be where
# that Python looks, and mypy must find the stub there.
# Usage: installed_module.sh CMAKE PYTHON BUILD SUBDIR
set -eu
cmake=$1
python=$2
build=$3
subdir=$4
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --component python --prefix "$prefix" >/dev/null
"$python" -c 'import ast, sys; ast.parse(open(sys.argv[1]).read())' \
  "$prefix/$subdir/mivora_pinyin/__init__.pyi"
PYTHONPATH="$prefix/$subdir" PYTHONDONTWRITEBYTECODE=1 "$python" -c '
import pickle, sys, mivora_pinyin
assert mivora_pinyin.__file__.startswith(sys.argv[1]), mivora_pinyin.__file__
assert mivora_pinyin._core.__file__.startswith(sys.argv[1]), mivora_pinyin._core.__file__
assert mivora_pinyin.to_pinyin("汉字转拼音") == "han zi zhuan pin yin"
assert mivora_pinyin.lazy_pinyin("你好abc") == ["ni", "hao", "abc"]
assert pickle.loads(pickle.dumps(mivora_pinyin.lazy_pinyin)) is mivora_pinyin.lazy_pinyin
print("imported", mivora_pinyin.__file__)
' "$prefix"
sh "$here/type_check_package.sh" "$python" "$prefix/$subdir"
