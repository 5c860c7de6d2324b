# Sourced by the cost scripts: the layouts they measure, one per widget family, each written as a
# layout file with the bar always shown on the bottom edge.

# One widget item of `kind` in `style`.
item() {
    printf '{ "id" : "%s", "kind" : { "widget" : { "_0" : "%s" } }, "settings" : { "style" : "%s" } }' \
        "$(cat /proc/sys/kernel/random/uuid | tr a-z A-Z)" "$1" "$2"
}
# A layout with the bar always shown on the bottom edge and the given items.
layout() {
    local items
    items=$(printf '%s,' "$@")
    cat <<EOF
{ "activeProfileID" : "3F2A9C1E-7B4D-4E8A-9C21-5D6E7F8A9B0C",
  "profiles" : [ { "id" : "3F2A9C1E-7B4D-4E8A-9C21-5D6E7F8A9B0C", "name" : "Default",
                   "items" : [ ${items%,} ] } ],
  "settings" : { "autoHide" : false, "edge" : "bottom", "isDesktopWidget" : false, "iconSize" : 48,
                 "magnifies" : false, "showsRunningApps" : false, "showsTrash" : false },
  "version" : 2 }
EOF
}
describe() {
    case $1 in
    first) echo "first layout (clock, focus timer, note)" ;;
    seconds) echo "one clock, style \"With Seconds\"" ;;
    times) echo "clocks and timers (world clock, time progress, countdown, stopwatch)" ;;
    system) echo "system activity, network, batteries, storage, AI usage" ;;
    rings) echo "one system activity tile, style \"rings\"" ;;
    battery) echo "one battery tile, style \"status\"" ;;
    hydration) echo "one hydration tile at 3 of 8, its waves moving" ;;
    esac
}
write_layout() {
    case $1 in
    first) return 1 ;;
    seconds) layout "$(item clock seconds)" ;;
    times)
        layout "$(item worldClock city)" "$(item timeProgress standard)" "$(item countdown standard)" \
            "$(item stopwatch standard)"
        ;;
    system)
        layout "$(item systemActivity numbers)" "$(item networkActivity chart)" "$(item battery status)" \
            "$(item storage ring)" "$(item aiUsage numbers)"
        ;;
    rings) layout "$(item systemActivity rings)" ;;
    battery) layout "$(item battery status)" ;;
    hydration)
        printf -v glasses '{ "id" : "%s", "kind" : { "widget" : { "_0" : "hydration" } }, "settings" : { "count" : "3", "day" : "%s" } }' \
            "$(tr a-z A-Z </proc/sys/kernel/random/uuid)" "$(date +%F)"
        layout "$glasses"
        ;;
    esac
}

# Makes a fresh home in folder `work` holding layout `name` (the first start's layout for "first").
prepare_home() {
    local work=$1 name=$2
    mkdir -p "$work/home/.local/share/pelvane" "$work/home/.config/pelvane" "$work/runtime"
    chmod 700 "$work/runtime"
    # The welcome window of a first start is not what is measured.
    printf '[General]\nhasSeenWelcome=true\n' >"$work/home/.config/pelvane/pelvane.conf"
    write_layout "$name" >"$work/home/.local/share/pelvane/layout.json" \
        || rm "$work/home/.local/share/pelvane/layout.json"
}
# Runs a command in the home that prepare_home made in folder `work`. Meant for the background
# (`in_home … &`): the shell it runs in becomes the command, so that $! is the command's own.
in_home() {
    local work=$1
    shift
    exec env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_DATA_HOME="$work/home/.local/share" "$@"
}
