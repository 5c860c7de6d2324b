#!/usr/bin/env bash
# How long the program takes to end on SIGTERM sent the moment it has written its first layout,
# built from a system Dock whose seven application tiles are repeated REPEAT times (2000 makes
# 14,000 tiles). Runs on the offscreen platform with a temporary home folder.
#   bench/quit_after_first_layout.sh build/release/bin/pelvane 2000
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 PELVANE_PROGRAM REPEAT" >&2
    exit 2
fi
program=$1
repeat=$2
home=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

mkdir -p "$home/Library/Preferences"
{
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
    printf '<key>tilesize</key><real>48</real>\n<key>persistent-others</key><array/>\n'
    printf '<key>persistent-apps</key>\n<array>\n'
    tiles=""
    for name in Safari Mail Notes Music Photos Calendar Terminal; do
        tiles+="<dict><key>tile-type</key><string>file-tile</string><key>tile-data</key><dict>"
        tiles+="<key>file-data</key><dict><key>_CFURLString</key>"
        tiles+="<string>file:///Applications/$name.app/</string>"
        tiles+="<key>_CFURLStringType</key><integer>15</integer></dict></dict></dict>"$'\n'
    done
    for ((i = 0; i < repeat; i++)); do
        printf '%s' "$tiles"
    done
    printf '</array>\n</dict>\n</plist>\n'
} >"$home/Library/Preferences/com.apple.dock.plist"
# Written well before the program starts, as the system Dock's preferences are.
touch -d '1 hour ago' "$home/Library/Preferences/com.apple.dock.plist"

layout="$home/.local/share/pelvane/layout.json"
started=$(date +%s%N)
HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen "$program" >/dev/null 2>&1 &
pid=$!
until [ -s "$layout" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended before it wrote its layout" >&2
        exit 1
    fi
    sleep 0.002
done
written=$(date +%s%N)
kill -TERM "$pid"
wait "$pid" || true
pid=""
ended=$(date +%s%N)
items=$(grep -o '"kind"' "$layout" | wc -l)
echo "items=$items layout_written_ms=$(((written - started) / 1000000)) sigterm_to_exit_ms=$(((ended - written) / 1000000))"
