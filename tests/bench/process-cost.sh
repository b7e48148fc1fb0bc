# shellcheck shell=bash
# What a program costs on a desktop, beside the display's own processes; sourced by the benches
# (tests/bench-x11, tests/bench-wayland).
# CPU is the program's time on the processor (all its threads) plus what the display's processes
# spent beyond their idle rate meanwhile. Memory is the program's resident set at the end, its
# proportional share (shared library pages divided among the processes using them), and what the
# display's processes named in `grown` grew by while it ran.
# Sourcing it makes `work` (a scratch directory) and `pids` (processes ended on exit, with the
# directory). The caller sets seconds (per run), servers and grown (process ids) before it
# measures.

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Nanoseconds on the processor, all threads of the process together.
cpu_ns() {
    local total=0 t
    for t in /proc/"$1"/task/*/schedstat; do total=$((total + $(cut -d' ' -f1 "$t" 2>/dev/null || echo 0))); done
    echo "$total"
}
rss_kb() { awk '/^VmRSS/ {print $2}' /proc/"$1"/status; }
pss_kb() { awk '/^Pss:/ {print $2}' /proc/"$1"/smaps_rollup; }

servers_ns() {
    local total=0 pid
    for pid in "${servers[@]}"; do total=$((total + $(cpu_ns "$pid"))); done
    echo "$total"
}
grown_kb() {
    local total=0 pid
    for pid in "${grown[@]}"; do total=$((total + $(rss_kb "$pid"))); done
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

# Runs the command COUNT times at once; prints "cpu_ms_per_s x_ms_per_s rss_kb pss_kb x_rss_kb".
measure() {
    local count=$1; shift
    local run=()
    local xrss0; xrss0=$(grown_kb)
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
    local xrss1; xrss1=$(grown_kb)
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

# Two programs (each a command in one word) by turns, ROUNDS times each (3 by default); a row of
# the means for each, its name ending in mean_of.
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
