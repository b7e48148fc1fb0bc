# Sourced by the end-to-end scripts: their deadlines, stretched by QUOP_E2E_TIME_SCALE (default 1)
# on a busy machine, as cmake/E2eTimeout.cmake stretches ctest's own limit.

# Seconds scaled by QUOP_E2E_TIME_SCALE, rounded up; a value that is not a number counts as 1.
scaled() {
    awk -v t="$1" -v s="${QUOP_E2E_TIME_SCALE:-1}" \
        'BEGIN { if (s !~ /^[0-9]+(\.[0-9]*)?$/ || s < 1) s = 1; x = t * s; printf "%d", (x == int(x)) ? x : int(x) + 1 }'
}
