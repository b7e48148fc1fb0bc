#!/usr/bin/env bash
# Whole-process cost of one creature on an X desktop, side by side with two other desktop toys
# (oneko, xpenguins) in the same run on the same Xvfb with openbox, and of 20 creatures at once.
# CPU is the process's time on the processor (all its threads) plus what the X server spent beyond
# its idle rate meanwhile. Memory is the resident set at the end, its proportional share (shared
# library pages divided among the processes using them), and what the X server's resident set grew
# by while the program ran (pixmaps and windows it keeps there). The last rows run again with a
# compositing manager (picom, drawing with XRender), whose time counts with the X server's.
#
# Usage: [ROUNDS=3] bench.sh BUILD_DIR [SECONDS]   (60 s per run by default)
set -euo pipefail

build=$(cd "$1" && pwd)
seconds=${2:-60}
quop="$build/quop"
oneko=$(command -v oneko || echo /usr/games/oneko)
xpenguins=$(command -v xpenguins || echo /usr/games/xpenguins)
for program in "$quop" "$oneko" "$xpenguins"; do
    [ -x "$program" ] || { echo "bench: $program is missing (make deps, make native)" >&2; exit 1; }
done

# shellcheck source-path=SCRIPTDIR source=../bench/process-cost.sh
. "$(dirname "$0")/../bench/process-cost.sh"

# A display of its own.
exec 3<> "$work/displayfd"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
pids+=("$xvfb")
for _ in $(seq 100); do [ -s "$work/displayfd" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/displayfd")"
# The frog would choose a Wayland session that the caller runs in: this desktop is X only.
unset WAYLAND_DISPLAY
openbox >/dev/null 2>&1 &
pids+=("$!")
sleep 1

# The display's processes: the X server, and the compositor once one runs; what the X server keeps
# for the programs shows in its growth.
servers=("$xvfb")
grown=("$xvfb")

# The frog's cost depends on what it happens to do (every behaviour is picked at random, a hop
# changes the picture at every tick, sitting changes nothing), and the machine's load drifts; so
# one frog and oneko run by turns, ROUNDS times each, each frog with another seed, and the rows
# give the means.
measure_idle

echo "Xvfb 1280x1024x24 with openbox, ${seconds} s per run, CPU in ms per second (0.001 = 1 µs/s)"
echo
echo "| program | own CPU ms/s | X server extra ms/s | total CPU ms/s | resident | proportional | X server grew by |"
echo "|---|---|---|---|---|---|---|"
mean_rows "quop (one creature)$mean_of" "oneko$mean_of" "$quop" "$oneko"
row "xpenguins -n 1" 1 "$xpenguins" -n 1
row "quop, 20 creatures" 20 "$quop"

# With a compositor: the frog in a visual with alpha. Its time goes in the X server's column.
if command -v picom >/dev/null; then
    picom --config /dev/null --backend xrender >/dev/null 2>&1 &
    pids+=("$!")
    servers+=("$!")
    sleep 2
    measure_idle
    mean_rows "quop (one creature), picom compositing$mean_of" "oneko, picom compositing$mean_of" \
        "$quop" "$oneko"
fi
