#!/usr/bin/env bash
# The package as a user gets it: `npm pack` of the built package gives a
# tarball of the package's files only, which `npm install` puts into an
# empty project without the registry, and which converts there.
#
# Usage: npm_install.sh PACKAGE-FOLDER
set -euo pipefail
package=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm pack --silent "$package" >packed.txt)
tarball=$work/$(tail -n 1 "$work/packed.txt")
listed=$(tar -tzf "$tarball" | sort | tr '\n' ' ')
expected="package/LICENSE package/NOTICE package/README.md package/api.js package/index.d.ts package/index.js package/load.js package/mivora-pinyin-core-no-phrases.mjs package/mivora-pinyin-core-no-phrases.wasm package/mivora-pinyin-core.mjs package/mivora-pinyin-core.wasm package/no-phrases.d.ts package/no-phrases.js package/package.json "
if [ "$listed" != "$expected" ]; then
  echo "the tarball holds: $listed" >&2
  echo "expected:          $expected" >&2
  exit 1
fi

mkdir "$work/project"
cd "$work/project"
echo '{"name": "empty", "version": "1.0.0", "private": true}' >package.json
npm install --offline --no-audit --no-fund --silent "$tarball"
got=$(node -e "import('mivora-pinyin').then(m => console.log(m.toPinyin('汉字转拼音')))")
small=$(node -e "import('mivora-pinyin/no-phrases').then(m => console.log(m.toPinyin('汉字转拼音')))")
if [ "$got" != "han zi zhuan pin yin" ] || [ "$small" != "$got" ]; then
  echo "the installed package gave: $got; mivora-pinyin/no-phrases: $small" >&2
  exit 1
fi
# Every function, with options of each kind.
every=$(node -e "import('mivora-pinyin').then(m => console.log(JSON.stringify([
  m.toPinyin('为了爱好', { phrases: true, style: 'marks' }), m.slug('Hello 世界'),
  m.syllables('重庆', { allReadings: true }), m.match('北京大学', 'bjdx')])))")
expected='["wèi le ài hào","hello-shi-jie",[["zhong","chong"],["qing"]],[[0,4]]]'
if [ "$every" != "$expected" ]; then
  echo "the installed package's functions gave: $every" >&2
  echo "expected:                                $expected" >&2
  exit 1
fi
echo "installed $(basename "$tarball") ($(stat -c %s "$tarball") bytes); it converts"
