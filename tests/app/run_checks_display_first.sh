#!/bin/sh
# tools/run.sh where no window can be shown: it says so in the program's own
# words and stops with exit status 1 before it installs or builds anything
# (it used to build everything, tests included, and only then find out).
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

for display in "" ":7391"; do
  if [ -n "$display" ] && [ -S "/tmp/.X11-unix/X${display#:}" ]; then
    echo "skipped DISPLAY=$display: an X server listens there"
    continue
  fi
  status=0
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" \
    BUILD_DIR="$work/build" \
    bash "$top/tools/run.sh" >"$work/out" 2>"$work/err" || status=$?
  message=$(cat "$work/err")
  echo "DISPLAY='$display': status $status: $message"
  [ "$status" -eq 1 ] || { echo "FAIL: exit status $status, not 1"; failed=1; }
  [ "$(wc -l <"$work/err")" -eq 1 ] || { echo "FAIL: not one line"; failed=1; }
  case $message in
    "mivora-pinyin: no display ("*"echo 汉字转拼音 | pinyin"*) ;;
    *) echo "FAIL: not the program's message"; failed=1 ;;
  esac
  [ ! -s "$work/out" ] || { echo "FAIL: wrote to standard output"; failed=1; }
  [ ! -e "$work/build" ] || { echo "FAIL: it configured a build"; failed=1; }
done
exit "$failed"
