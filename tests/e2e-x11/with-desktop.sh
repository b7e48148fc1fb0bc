#!/usr/bin/env bash
# Runs a command on a desktop of its own: a fresh Xvfb with openbox as window manager, or the one
# QUOP_E2E_WM names (openbox or i3).
# Usage: with-desktop.sh COMMAND [ARGS...]   (DISPLAY is set for the command)
# QUOP_E2E_SCREEN sets the screen's size and depth (1280x1024x24 by default).
set -euo pipefail

work=$(mktemp -d)
cleanup() {
    # Whatever the desktop's programs did, the command's status is what counts.
    if [ -n "${wm:-}" ]; then kill "$wm" 2>/dev/null || true; fi
    if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 "${QUOP_E2E_SCREEN:-1280x1024x24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "with-desktop: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

manager=${QUOP_E2E_WM:-openbox}
case "$manager" in
openbox) openbox >"$work/$manager.log" 2>&1 & ;;
i3)
    # No bar and no wizard: the cases bring the docks they need.
    printf '# i3 config file (v4)\nfont pango:monospace 8\n' >"$work/i3.conf"
    i3 -c "$work/i3.conf" >"$work/$manager.log" 2>&1 &
    ;;
*) echo "with-desktop: unknown window manager $manager" >&2; exit 2 ;;
esac
wm=$!
# The window manager announces itself on the root window once it manages the screen.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

status=0
"$@" || status=$?
if [ "$status" -ne 0 ] && [ -s "$work/$manager.log" ]; then
    echo "with-desktop: $manager said:" >&2
    cat "$work/$manager.log" >&2
fi
exit "$status"
