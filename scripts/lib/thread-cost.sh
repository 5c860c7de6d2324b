# Sourced by the cost scripts: what the threads of the process $pid have spent.

# Per thread: its nanoseconds on a CPU (from the scheduler's own accounting) and its voluntary
# context switches (each a sleep it was woken from), as "tid cpu switches" lines.
threads() {
    local task run switches
    for task in /proc/"$pid"/task/*; do
        read -r run _ <"$task/schedstat" 2>/dev/null || continue
        switches=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status" 2>/dev/null) || continue
        echo "${task##*/} $run ${switches:-0}"
    done
}

# The CPU share of one core and the wake-ups per second between two `threads` listings taken
# `nanoseconds` apart, as "<share>|<per second>". A thread that came meanwhile counts whole; one that
# ended meanwhile is not counted.
thread_cost() {
    awk -v t="$3" '
        NR == FNR { cpu[$1] = $2; wake[$1] = $3; next }
        { c += $2 - cpu[$1]; w += $3 - wake[$1] }
        END { printf "%.3f|%.1f", 100 * c / t, w / (t / 1e9) }' "$1" "$2"
}
