#!/usr/bin/env bash
# Checks that the hand-written C++ of the repository is formatted as the
# committed .clang-format says, and lists every file that is not. Hand-written
# means every C++ source or header git knows of or would add (tracked, or new
# and not ignored), except those .gitattributes marks linguist-generated: the
# generated tables follow their generator's layout. Reformat with
#   clang-format -i FILE...
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
format=${CLANG_FORMAT:-clang-format}
command -v "$format" >/dev/null || {
  echo "check_format.sh: $format not found (Debian: clang-format)" >&2
  exit 1
}

mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- \
  '*.cpp' '*.cc' '*.cxx' '*.h' '*.hpp' '*.hh' '*.hxx' '*.ipp' |
  sort -u |
  git check-attr --stdin linguist-generated |
  awk -F': ' '$3 != "true" && $3 != "set" { print $1 }')

drifted=()
for source in "${sources[@]}"; do
  [[ -f $source ]] || continue  # deleted in the worktree, not yet in git
  "$format" --dry-run --Werror "$source" >/dev/null 2>&1 || drifted+=("$source")
done

if ((${#drifted[@]})); then
  echo "check_format.sh: ${#drifted[@]} of ${#sources[@]} C++ files differ from .clang-format:"
  printf '  %s\n' "${drifted[@]}"
  echo "reformat them with: clang-format -i ${drifted[*]}"
  exit 1
fi
echo "check_format.sh: ${#sources[@]} C++ files formatted"
