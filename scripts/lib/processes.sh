# shellcheck shell=bash
# Sourced by the scripts that start servers and programs for a test (with-x11, with-eds, transitions):
# ending them within a bound, so that nothing they started outlives the script and holds its output
# open (a test runner waits for that output to close).

# Whether process $1 still runs (one that ended but was not yet waited for does not).
running() {
    case "$(ps -o stat= -p "$1" 2>/dev/null)" in "" | Z*) return 1 ;; esac
}

# Ends process $1 by SIGTERM, by SIGKILL if it still runs 10 s later (saying so on stderr, as $2),
# and waits for it if it is a child of this shell.
stop_process() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || return 0
    local until=$((SECONDS + 10))
    while [ "$SECONDS" -lt "$until" ] && running "$1"; do
        sleep 0.1
    done
    if running "$1"; then
        echo "$2: $(ps -o comm= -p "$1") still ran 10 s after SIGTERM: killed" >&2
        kill -KILL "$1" 2>/dev/null || true
    fi
    wait "$1" 2>/dev/null || true
}

# Ends every process of session $1 the same way (a bus started with setsid, and what it started).
stop_session() {
    [ -n "$1" ] || return 0
    pkill -TERM -s "$1" 2>/dev/null || true
    # One held by SIGSTOP takes its SIGTERM once it goes on.
    pkill -CONT -s "$1" 2>/dev/null || true
    local left="" p until=$((SECONDS + 10))
    while :; do
        left=$(for p in $(pgrep -s "$1" || true); do ! running "$p" || echo "$p"; done)
        if [ -z "$left" ] || [ "$SECONDS" -ge "$until" ]; then
            break
        fi
        sleep 0.1
    done
    if [ -n "$left" ]; then
        echo "$2: $(ps -o comm= -p "$(echo "$left" | paste -sd,)" | tr '\n' ' ')still ran 10 s after SIGTERM: killed" >&2
        pkill -KILL -s "$1" 2>/dev/null || true
    fi
    wait "$1" 2>/dev/null || true
}
