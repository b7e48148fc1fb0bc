#!/usr/bin/env bash
# The program answers --help and --version without a display, with status 0, and a wrong word
# with one line on stderr and status 2, before it looks for a display. Without a display it fails
# with status 1, frog and --stop alike. Each status means one thing (the manual's EXIT STATUS).
# Usage: command-line.sh PROGRAM
set -uo pipefail
program=$1
failures=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# run EXPECTED_STATUS ARGS...: runs the program without a display (or on $display when set);
# leaves its output in $out/$err.
display=""
run() {
    local expected=$1 status
    shift
    if [ -n "$display" ]; then
        env -u WAYLAND_DISPLAY DISPLAY="$display" "$program" "$@" >"$out" 2>"$err"
    else
        env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" >"$out" 2>"$err"
    fi
    status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "FAILED: quop $* exited $status, not $expected; stderr: $(cat "$err")"
        failures=$((failures + 1))
        return 1
    fi
}
expect() { # expect WHAT FILE PATTERN
    grep -q -- "$3" "$2" || { echo "FAILED: $1: no '$3' in: $(cat "$2")"; failures=$((failures + 1)); }
}

if run 0 --help; then
    expect "--help" "$out" '^Usage: quop'
    [ ! -s "$err" ] || { echo "FAILED: --help wrote to stderr"; failures=$((failures + 1)); }
fi
run 0 --version && expect "--version" "$out" '^quop (Quop) [0-9]'
for words in "--bogus" "-x" "frog" "--help=1" "-- --help" "--stop=1" "frog --stop" "--stopall"; do
    # shellcheck disable=SC2086 # the words are split on purpose
    if run 2 $words; then
        [ "$(wc -l <"$err")" -eq 1 ] || { echo "FAILED: quop $words: not one line: $(cat "$err")"; failures=$((failures + 1)); }
        [ ! -s "$out" ] || { echo "FAILED: quop $words wrote to stdout"; failures=$((failures + 1)); }
        expect "quop $words" "$err" "^quop: "
    fi
done
# Without options it wants a display and fails with status 1, saying why; so does --stop, in one
# line of its own. A display that is not there is the same failure.
run 1 && expect "no display" "$err" 'display'
if run 1 --stop; then
    expect "--stop without a display" "$err" '^quop: cannot open display (DISPLAY is not set)$'
    [ "$(wc -l <"$err")" -eq 1 ] || { echo "FAILED: --stop without a display: not one line: $(cat "$err")"; failures=$((failures + 1)); }
fi
display=:65000
run 1 && expect "a display not there" "$err" ':65000'
run 1 --stop && expect "--stop on a display not there" "$err" '^quop: cannot open display :65000$'
display=""
# A help that cannot be written is a failure.
if [ -w /dev/full ]; then
    env -u DISPLAY "$program" --help >/dev/full 2>/dev/null
    [ $? -eq 1 ] || { echo "FAILED: --help into a full device did not exit 1"; failures=$((failures + 1)); }
fi
[ "$failures" -eq 0 ] && echo "command line: passed"
exit $((failures > 0))
