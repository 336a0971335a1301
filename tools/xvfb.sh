# Sourced: zw_start_xvfb starts an Xvfb of its own on a free display, exports
# DISPLAY and stops the server when the calling shell exits. -noreset keeps
# the server from resetting (and refusing connections meanwhile) whenever its
# last client leaves.
zw_start_xvfb() {
    local fifo dir
    dir=$(mktemp -d)
    fifo="$dir/display"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -ardelay 5000 -nolisten tcp -noreset 3>"$fifo" \
        >"$dir/xvfb.log" 2>&1 &
    ZW_XVFB_PID=$!
    local number
    if ! read -r -t 20 number <"$fifo"; then
        echo "Xvfb did not start; its log:" >&2
        cat "$dir/xvfb.log" >&2
        return 1
    fi
    rm -rf "$dir"
    export DISPLAY=":$number"
    trap 'kill "$ZW_XVFB_PID" 2>/dev/null || true' EXIT
}
