#!/usr/bin/env bash
# Runs a command on a desktop of its own: a fresh Xvfb with openbox as window manager, or the one
# QUOP_E2E_WM names (openbox or i3; none for no window manager).
# Usage: with-desktop.sh COMMAND [ARGS...]   (DISPLAY is set for the command)
# QUOP_E2E_SCREEN sets the screen's size and depth (1280x1024x24 by default).
# Waits for the desktop up to deadlines that QUOP_E2E_TIME_SCALE (default 1) stretches.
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

. "$(dirname "${BASH_SOURCE[0]}")/../e2e-time.sh"

exec 3<> "$work/display"
# -noreset: without it the server resets whenever its last client leaves, and a client that comes
# in during the reset is turned away.
Xvfb -displayfd 3 -noreset -screen 0 "${QUOP_E2E_SCREEN:-1280x1024x24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
deadline=$((SECONDS + $(scaled 20)))
until [ -s "$work/display" ] || [ $SECONDS -ge $deadline ] || ! kill -0 "$xvfb" 2>/dev/null; do sleep 0.05; done
if [ ! -s "$work/display" ]; then
    echo "with-desktop: Xvfb gave no display number within $(scaled 20) s; it $(kill -0 "$xvfb" 2>/dev/null && echo runs || echo ended) and said:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
# The frog would choose a Wayland session that the caller runs in: this desktop is X only.
unset WAYLAND_DISPLAY

# The number can come before the display takes clients (seen once: the window manager found no
# display and ended); wait until a client gets in.
deadline=$((SECONDS + $(scaled 20)))
until xprop -root >/dev/null 2>&1; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "with-desktop: $DISPLAY took no client within $(scaled 20) s; Xvfb $(kill -0 "$xvfb" 2>/dev/null && echo runs || echo ended) and said:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done

manager=${QUOP_E2E_WM:-openbox}
case "$manager" in
openbox | i3) ;;
none)
    "$@"
    exit
    ;;
*) echo "with-desktop: unknown window manager $manager" >&2; exit 2 ;;
esac
start_manager() {
    case "$manager" in
    openbox) openbox >"$work/$manager.log" 2>&1 & ;;
    i3)
        # No bar and no wizard: the cases bring the docks they need.
        printf '# i3 config file (v4)\nfont pango:monospace 8\n' >"$work/i3.conf"
        i3 -c "$work/i3.conf" >"$work/$manager.log" 2>&1 &
        ;;
    esac
    wm=$!
}
# The window manager announces itself on the root window once it manages the screen. On a busy
# machine it has (rarely) ended at once, unable to open a display that xprop had just opened; it
# gets three tries.
for attempt in 1 2 3; do
    start_manager
    deadline=$((SECONDS + $(scaled 20)))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ! kill -0 "$wm" 2>/dev/null && [ "$attempt" -lt 3 ]; then
            echo "with-desktop: $manager ended before it managed $DISPLAY (try $attempt of 3); it said:" >&2
            cat "$work/$manager.log" >&2
            wait "$wm" 2>/dev/null || true
            wm=""
            sleep 0.2
            continue 2
        fi
        if [ $SECONDS -ge $deadline ] || ! kill -0 "$wm" 2>/dev/null; then
            echo "with-desktop: $manager did not manage $DISPLAY within $(scaled 20) s; it $(kill -0 "$wm" 2>/dev/null && echo runs || echo ended) and said:" >&2
            cat "$work/$manager.log" >&2
            exit 1
        fi
        sleep 0.05
    done
    break
done

status=0
"$@" || status=$?
if [ "$status" -ne 0 ] && [ -s "$work/$manager.log" ]; then
    echo "with-desktop: $manager said:" >&2
    cat "$work/$manager.log" >&2
fi
exit "$status"
