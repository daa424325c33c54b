#!/usr/bin/env bash
# Runs one test program under an X server of its own, so that windows get real focus, grabs and
# modality, and input goes through the window system. No window manager: one would hold pointer
# presses in its own grabs for a while, so a test could not tell when its input had arrived; the
# close box's request is sent as a window manager sends it (tests/support/qt/RealInput.h).
# Each program gets its own server: tests that run side by side never steal each other's focus.
#   run-under-x.sh <program> [args...]      screen size from OB_X_SCREEN (default 1920x1080x24)
set -u
mkdir -p "${TMPDIR:-/tmp}" 2>/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/xrun.XXXXXX") || work=$(mktemp -d /tmp/xrun.XXXXXX) || exit 1
cleanup() {
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display number and writes it once the server accepts clients, so parallel
# runs never race for a number.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 "${OB_X_SCREEN:-1920x1080x24}" -nolisten tcp -noreset \
  >"$work/xvfb.log" 2>&1 &
x_pid=$!
exec 5>&-
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  kill -0 "$x_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "run-under-x: the X server did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

"$@"
exit $?
