#!/usr/bin/env bash
# cpack -G DEB on the built tree gives one package per component. Each holds
# exactly the files that installed_files.txt gives its component, below
# /usr, carries the project's version, and depends on the libraries its
# programs load: the filter's package on no graphical library, the window's
# on Qt and libjpeg, and recommends a CJK font; the Python module's on the
# one Python minor version it was built for, and its stub is found by mypy
# (MIVORA_PYTHON names the Python to run it with).
# Usage: deb_packages.sh BUILD WORK VERSION FILE-LIST COMPONENT=PACKAGE...
set -euo pipefail
build=$1 work=$2 version=$3 list=$4
shift 4
# shellcheck source=tests/install/expected_files.sh
source "$(dirname "$0")/expected_files.sh"

# What a package's Depends must name (a pattern per line) and must not.
must_depend() {
  case $1 in
    cli) printf '%s\n' '^libc6 ' '^libstdc\+\+6 ' ;;
    app) printf '%s\n' '^libc6 ' '^libqt6widgets6 ' '^libjpeg62-turbo ' ;;
    python) printf '%s\n' '^libc6 ' '^python3 \(>= 3\.' '^python3 \(<< 3\.' ;;
  esac
}
must_not_depend() {
  case $1 in
    cli | dev | python) printf '%s\n' 'qt' 'jpeg' 'libgl' 'libx' ;;
  esac
}

rm -rf "$work"
mkdir -p "$work"
# cpack first brings the build up to date (its preinstall step); the suite
# runs after a whole build, so here that is only a check.
if ! (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work") \
    >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi

status=0
fail() {
  echo "$1"
  status=1
}
for pair in "$@"; do
  component=${pair%%=*} package=${pair#*=}
  debs=("$work/${package}_"*.deb)
  if [[ ${#debs[@]} != 1 || ! -f ${debs[0]} ]]; then
    fail "component $component: no single package ${package}_*.deb in $(ls "$work")"
    continue
  fi
  deb=${debs[0]}
  [[ $(dpkg-deb -f "$deb" Package) == "$package" ]] ||
    fail "$deb: Package is $(dpkg-deb -f "$deb" Package), not $package"
  [[ $(dpkg-deb -f "$deb" Version) == "$version"-* ]] ||
    fail "$deb: Version is $(dpkg-deb -f "$deb" Version), not $version-*"

  # Regular files and links, as paths below /usr.
  contents=$(dpkg-deb -c "$deb" | awk '$1 ~ /^[-l]/ { print $6 }' | sed 's|^\./usr/||' | sort)
  if ! difference=$(diff <(expected_files "$list" "$component") <(echo "$contents")); then
    fail "$package: the files differ from installed_files.txt (< missing, > not listed):"
    echo "$difference" | grep '^[<>]'
  fi

  # The Python package as Debian's Python finds it once the package is
  # installed: its stub type-checks a user's file.
  if [[ $component == python ]]; then
    root=$work/root-$component
    dpkg-deb -x "$deb" "$root"
    typed=$(find "$root" -name py.typed)
    if [[ -z $typed ]]; then
      fail "$package: holds no py.typed"
    elif ! out=$(sh "$(dirname "$0")/../python/type_check_package.sh" \
      "${MIVORA_PYTHON:-python3}" "$(dirname "$(dirname "$typed")")" 2>&1); then
      fail "$package: the installed package does not type-check: $out"
    fi
  fi

  if [[ $component == app ]] &&
    ! dpkg-deb -f "$deb" Recommends | grep -q 'fonts-wqy-microhei'; then
    fail "$package: Recommends names no CJK font: $(dpkg-deb -f "$deb" Recommends)"
  fi

  # One dependency per line, as "name (version)".
  depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/$/ /')
  while read -r pattern; do
    [[ -z $pattern ]] && continue
    grep -qE "$pattern" <<<"$depends" ||
      fail "$package: Depends lacks $pattern: $(dpkg-deb -f "$deb" Depends)"
  done < <(must_depend "$component")
  while read -r pattern; do
    [[ -z $pattern ]] && continue
    if grep -qiE "$pattern" <<<"$depends"; then
      fail "$package: Depends should not name $pattern: $(dpkg-deb -f "$deb" Depends)"
    fi
  done < <(must_not_depend "$component")
done
[[ $status == 0 ]] && rm -rf "$work"
exit $status
