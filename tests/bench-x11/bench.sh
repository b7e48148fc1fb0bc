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

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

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

# Nanoseconds on the processor, all threads of the process together.
cpu_ns() {
    local total=0 t
    for t in /proc/"$1"/task/*/schedstat; do total=$((total + $(cut -d' ' -f1 "$t" 2>/dev/null || echo 0))); done
    echo "$total"
}
rss_kb() { awk '/^VmRSS/ {print $2}' /proc/"$1"/status; }
pss_kb() { awk '/^Pss:/ {print $2}' /proc/"$1"/smaps_rollup; }

# The display's processes: the X server, and the compositor once one runs.
servers=("$xvfb")
servers_ns() {
    local total=0 pid
    for pid in "${servers[@]}"; do total=$((total + $(cpu_ns "$pid"))); done
    echo "$total"
}

# Their own rate while nothing runs, to subtract.
idle_seconds=10
measure_idle() {
    local x0; x0=$(servers_ns)
    sleep "$idle_seconds"
    local x1; x1=$(servers_ns)
    idle_rate=$(( (x1 - x0) / idle_seconds ))
}
measure_idle

# Runs the command COUNT times at once; prints "cpu_ms_per_s x_ms_per_s rss_kb pss_kb x_rss_kb".
measure() {
    local count=$1; shift
    local run=()
    local xrss0; xrss0=$(rss_kb "$xvfb")
    for _ in $(seq "$count"); do
        (cd "$work" && exec "$@" >/dev/null 2>&1) &
        run+=("$!")
        pids+=("$!")
    done
    sleep 3 # start-up is not the steady state
    local p0=0 p1=0 rss=0 pss=0 pid
    for pid in "${run[@]}"; do p0=$((p0 + $(cpu_ns "$pid"))); done
    local s0; s0=$(servers_ns)
    sleep "$seconds"
    local s1; s1=$(servers_ns)
    for pid in "${run[@]}"; do
        p1=$((p1 + $(cpu_ns "$pid")))
        rss=$((rss + $(rss_kb "$pid")))
        pss=$((pss + $(pss_kb "$pid")))
    done
    local xrss1; xrss1=$(rss_kb "$xvfb")
    for pid in "${run[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    local own=$(( (p1 - p0) / seconds ))
    local server=$(( (s1 - s0) / seconds - idle_rate ))
    [ "$server" -lt 0 ] && server=0
    printf '%d.%03d %d.%03d %d %d %d\n' $((own / 1000000)) $((own / 1000 % 1000)) \
        $((server / 1000000)) $((server / 1000 % 1000)) "$rss" "$pss" $((xrss1 - xrss0))
    sleep 1
}

mib() { awk -v k="$1" 'BEGIN {printf "%.1f MiB", k / 1024}'; }

print_row() {
    local name=$1 own=$2 server=$3 rss=$4 pss=$5 xrss=$6
    local total; total=$(awk -v a="$own" -v b="$server" 'BEGIN {printf "%.3f", a + b}')
    printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$name" "$own" "$server" "$total" "$(mib "$rss")" \
        "$(mib "$pss")" "$(mib "$xrss")"
}

row() {
    local name=$1 count=$2; shift 2
    print_row "$name" $(measure "$count" "$@")
}

# The frog's cost depends on what it happens to do (every behaviour is picked at random, a hop
# changes the picture at every tick, sitting changes nothing), and the machine's load drifts; so
# one frog and oneko run by turns, ROUNDS times each, each frog with another seed, and the rows
# give the means.
rounds=${ROUNDS:-3}
mean_of=""
[ "$rounds" -gt 1 ] && mean_of=", mean of $rounds"
mean_rows() {
    local name_a=$1 name_b=$2 a=$3 b=$4 i
    : >"$work/a"
    : >"$work/b"
    for i in $(seq "$rounds"); do
        measure 1 "$a" >>"$work/a"
        measure 1 "$b" >>"$work/b"
    done
    local mean='{for (i = 1; i <= NF; ++i) s[i] += $i} END {printf "%.3f %.3f %d %d %d", s[1] / NR, s[2] / NR, s[3] / NR, s[4] / NR, s[5] / NR}'
    print_row "$name_a" $(awk "$mean" "$work/a")
    print_row "$name_b" $(awk "$mean" "$work/b")
}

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
