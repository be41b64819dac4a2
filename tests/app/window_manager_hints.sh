#!/bin/sh
# The window under a real window manager (openbox on a virtual X display):
# a fixed-size window without a maximise box. The window manager learns that
# from the size hints (minimum = maximum) and from the Motif hints, which must
# grant neither the resize nor the maximise function nor their decorations
# (Qt grants resizing to every framed window; the window layer takes it back).
#
#   window_manager_hints.sh PATH/TO/mivora-pinyin
#
# Exit status 77 (skipped) when xvfb-run, openbox, xprop or xdotool is
# missing (Debian: xvfb, xauth, openbox, x11-utils, xdotool).
set -eu
app=$1

if [ "${MIVORA_WM_INSIDE:-}" != 1 ]; then
  for tool in xvfb-run openbox xprop xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
  MIVORA_WM_INSIDE=1 exec xvfb-run -a -s "-screen 0 800x640x24" sh "$0" "$app"
fi

# From here on we run on the virtual display.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/mivora-wm-$$"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
# The window manager is ready once it names itself on the root window. A
# window mapped while it is still starting may never be taken in (and stays
# unmapped), so the program starts only then.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  [ "$tries" -lt 300 ] || { echo "FAIL: openbox did not start"; exit 1; }
  sleep 0.1
done
"$app" 2>/dev/null &
app_pid=$!
trap 'kill "$app_pid" "$wm_pid" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

window=$(timeout 90 xdotool search --sync --onlyvisible --name 'Mivora' | head -n 1)
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# The window manager has taken the window in once it states what it allows.
tries=0
until actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS) &&
  [ "${actions#*_NET_WM_ACTION_CLOSE}" != "$actions" ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 100 ] || break
  sleep 0.1
done
echo "$actions"

# _MOTIF_WM_HINTS = flags, functions, decorations, input mode, status.
hints=$(xprop -id "$window" _MOTIF_WM_HINTS)
echo "$hints"
set -- $(echo "${hints#*=}" | tr ',' ' ')
flags=$(($1)) functions=$(($2)) decorations=$(($3))
[ $((flags & 1)) -ne 0 ] || fail "the Motif hints leave the functions open"
[ $((flags & 2)) -ne 0 ] || fail "the Motif hints leave the decorations open"
[ $((functions & 1)) -eq 0 ] || fail "Motif functions are 'all but ...'"
[ $((functions & 2)) -eq 0 ] || fail "Motif functions grant resizing"
[ $((functions & 16)) -eq 0 ] || fail "Motif functions grant maximising"
[ $((functions & 8)) -ne 0 ] || fail "Motif functions lack minimising"
[ $((functions & 32)) -ne 0 ] || fail "Motif functions lack closing"
[ $((decorations & 4)) -eq 0 ] || fail "Motif decorations have resize handles"
[ $((decorations & 64)) -eq 0 ] || fail "Motif decorations have a maximise box"
[ $((decorations & 32)) -ne 0 ] || fail "Motif decorations lack the minimise box"

size=$(xprop -id "$window" WM_NORMAL_HINTS)
echo "$size"
case $size in *"minimum size: 609 by 594"*"maximum size: 609 by 594"*) ;;
  *) fail "the size hints do not fix the size at 609 by 594" ;; esac

for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
  case $actions in *"_NET_WM_ACTION_$action"*) fail "openbox allows $action" ;; esac
done
for action in MINIMIZE CLOSE MOVE; do
  case $actions in *"_NET_WM_ACTION_$action"*) ;; *) fail "openbox does not allow $action" ;; esac
done

[ "$failed" -eq 0 ] && echo "window-manager hints: fixed size, no maximise box"
exit "$failed"
