# shellcheck shell=bash
# Sourced by the install and package tests. expected_files LIST COMPONENT...
# prints the paths that installed_files.txt gives the named components,
# sorted; a component with no line is a fault of the list.
expected_files() {
  local list=$1 component found
  shift
  for component in "$@"; do
    found=$(awk -v c="$component" '$1 == c { print $2 }' "$list")
    if [[ -z $found ]]; then
      echo "installed_files.txt has no file of component $component" >&2
      return 1
    fi
    echo "$found"
  done | sort
}
