#!/usr/bin/env bash
# A running creature ends for a reason outside it and says why in one line on stderr:
# - the X server goes away (killed, or the session ends): it names the display it lost and exits 1;
#   also while its settings dialog is open, whose toolkit has a connection of its own;
# - a fault (here sent as a signal): it names the signal and then dies of it, as the system would
#   have ended it (a core dump where they are kept; none here).
# Usage: says-why-it-ends.sh PROGRAM     (starts and kills displays of its own)
# Deadlines are stretched by QUOP_E2E_TIME_SCALE (default 1).
set -uo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
cleanup() {
    if [ -n "${quop:-}" ]; then kill "$quop" 2>/dev/null || true; fi
    if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# What the creature says once it stands, before anything goes wrong.
started="quop: X11 backend; windows from the X server"

. "$(dirname "${BASH_SOURCE[0]}")/../e2e-time.sh"
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
# wait_for SECONDS WHAT COMMAND...: runs the command until it succeeds, or fails the test saying
# what it waited for.
wait_for() {
    local seconds what deadline
    seconds=$(scaled "$1")
    what=$2
    shift 2
    deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || fail "waited $seconds s for $what"
        sleep 0.1
    done
}

takes_client() { xprop -root >/dev/null 2>&1; }
shows_creature() { xdotool search --class '^TQuop$' >/dev/null 2>&1; }
ended() { ! kill -0 "$quop" 2>/dev/null; }
# A right-click in the middle of the creature's window, then a look for the dialog.
dialog_opens() {
    local window X Y WIDTH HEIGHT
    window=$(xdotool search --class '^TQuop$' 2>/dev/null | head -n1)
    [ -n "$window" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3 2>/dev/null
    sleep 0.5
    xdotool search --name '^Quop  -  by: ' >/dev/null 2>&1
}

# start_creature NAME: a display of its own, and a creature on it.
start_creature() {
    local name=$1
    rm -f "$work/display"
    exec 3<>"$work/display"
    Xvfb -displayfd 3 -noreset -screen 0 640x480x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    wait_for 20 "Xvfb to give its display number" test -s "$work/display"
    exec 3>&-
    export DISPLAY=":$(head -n1 "$work/display")"
    wait_for 20 "$DISPLAY to take a client" takes_client

    (cd "$work" && QUOP_BACKEND=x11 SDL_AUDIODRIVER=dummy exec "$program") 2>"$work/stderr" &
    quop=$!
    wait_for 20 "$name: the creature's window on $DISPLAY" shows_creature
}

# the_display_goes NAME [dialog]: the display ends under the creature.
the_display_goes() {
    local name=$1 status
    start_creature "$name"
    [ "${2:-}" != dialog ] || wait_for 30 "$name: the settings dialog after right-clicks" dialog_opens

    kill "$xvfb"
    wait "$xvfb" 2>/dev/null
    xvfb=""
    wait_for 20 "$name: the program to end after its display went" ended
    wait "$quop"
    status=$?
    quop=""

    expected="$started"$'\n'"quop: lost the connection to the display $DISPLAY"
    [ "$status" -eq 1 ] || fail "$name: exited $status, not 1; stderr: $(cat "$work/stderr")"
    [ "$(cat "$work/stderr")" = "$expected" ] || fail "$name: said '$(cat "$work/stderr")', not '$expected'"
}

# a_fault SIGNAL TEXT: the creature is sent the fault's signal.
a_fault() {
    local signal=$1 text=$2 status
    start_creature "SIG$signal"
    kill -s "$signal" "$quop"
    wait_for 20 "SIG$signal: the program to end" ended
    { wait "$quop"; } 2>/dev/null # bash's own note of the signal
    status=$?
    quop=""
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null
    xvfb=""
    expected="$started"$'\n'"quop: stopped by signal SIG$signal ($text)"
    [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: exited $status, not killed by the signal"
    [ "$(cat "$work/stderr")" = "$expected" ] || fail "SIG$signal: said '$(cat "$work/stderr")', not '$expected'"
}

ulimit -c 0
the_display_goes "a creature alone"
the_display_goes "a creature with its dialog open" dialog
a_fault SEGV "invalid memory reference"
a_fault BUS "bus error: a mapped file may have been cut short"
echo "says why it ends: passed"
