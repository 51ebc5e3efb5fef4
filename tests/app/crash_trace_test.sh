#!/usr/bin/env bash
# A crash leaves a trace and loses nothing: the window app, sent SIGSEGV and then SIGABRT while it runs, ends by that
# signal; its log in the data folder ends with a line naming the signal and a backtrace of a few frames; the store
# saved before (the numeral style changed with a tap) is whole and is what the next start reads.
#
# Usage: crash_trace_test.sh STARCOUNT_EXECUTABLE
# Exit status: 0 passed, 1 failed, 77 skipped (no xvfb-run, xdotool or python3).
set -uo pipefail

exe=${1:?usage: crash_trace_test.sh STARCOUNT_EXECUTABLE}
for tool in xvfb-run xdotool python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (Debian packages: xvfb xauth xdotool python3)"; exit 77; }
done
if [[ -z ${WINDOW_TEST_DISPLAY_READY:-} ]]; then
    WINDOW_TEST_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 1000x600x24" "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/crash_trace_test.XXXXXX")
data="$work/data"
app=""
finish() {
    [[ -n $app ]] && kill -KILL "$app" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "FAIL: $*"
    echo "--- the log:"
    tail -20 "$data/debug.log" 2>/dev/null
    echo "--- standard error:"
    tail -20 "$work/app.err" 2>/dev/null
    exit 1
}

start_app() {
    env -u STARCOUNT_PROMO_BASE -u STARCOUNT_DATA_DIR -u STARCOUNT_FULLSCREEN HOME="$work" XDG_CONFIG_HOME="$work/config" \
        SDL_AUDIODRIVER=dummy STARCOUNT_REPORT_FIRST_FRAME=1 "$exe" --windowed --data-dir "$data" 2>"$work/app.err" >/dev/null &
    app=$!
    for ((i = 0; i < 600; ++i)); do
        grep -q "first frame shown" "$work/app.err" 2>/dev/null && return
        kill -0 "$app" 2>/dev/null || fail "the app ended before its first frame"
        sleep 0.05
    done
    fail "no first frame in the log"
}

# crash SIGNAL NUMBER: sends it, checks the status and the end of the log.
crash() {
    local name=$1 number=$2
    kill "-$name" "$app"
    wait "$app"
    local status=$?
    app=""
    # Under AddressSanitizer its own report follows ours and ends the process with status 1.
    if ! ((status == 128 + number)) && ! { ((status == 1)) && grep -q AddressSanitizer "$work/app.err"; }; then
        fail "the app ended with status $status after SIG$name, not by the signal"
    fi
    local line
    line=$(grep -n "crashed: SIG$name (signal $number, sent by process [0-9]*); backtrace:" "$data/debug.log" | tail -1 | cut -d: -f1)
    [[ -n $line ]] || fail "no line naming SIG$name in the log"
    # Nothing but the backtrace after it: one frame a line, at least a few.
    local frames
    frames=$(tail -n +$((line + 1)) "$data/debug.log")
    (($(wc -l <<<"$frames") >= 3)) || fail "a backtrace of fewer than 3 frames: $frames"
    grep -qv '\[0x[0-9a-f]*\]$' <<<"$frames" && fail "the log goes on after the backtrace: $frames"
    grep -q "crashed: SIG$name" "$work/app.err" || fail "no line naming SIG$name on standard error"
    echo "SIG$name: status $status, log ends with the signal's line and $(wc -l <<<"$frames") frames"
}

store_style() {
    python3 - "$data" <<'PY'
import json, pathlib, sys
styles = set()
for f in pathlib.Path(sys.argv[1]).glob("*.json"):
    data = json.loads(f.read_text())  # a cut-off store would not parse
    styles.update(v for v in data.values() if v in ("Arabic", "English"))
print(" ".join(sorted(styles)) or "none")
PY
}

# The numeral style toggle on the home screen (from the headless driver), tapped once: the store is saved.
read -r x y < <(printf 'tick\nobj Englsh_Num\n' | "$exe" --headless --ads none | sed -n 's/.* x=\([-0-9.]*\) y=\([-0-9.]*\) .*/\1 \2/p')
[[ -n ${x:-} ]] || fail "no position of the style toggle"
start_app
[[ $(store_style) == none ]] || fail "a store before the first tap: $(store_style)"
window=$(xdotool search --onlyvisible --name '^starcount$' | head -1)
xdotool mousemove --window "$window" "$(awk -v v="$x" 'BEGIN { printf "%d", v * 1.25 }')" "$(awk -v v="$y" 'BEGIN { printf "%d", v * 1.25 }')" click 1
for ((i = 0; i < 400; ++i)); do
    [[ $(store_style 2>/dev/null) != none ]] && break
    sleep 0.05
done
saved=$(store_style)
[[ $saved == Arabic || $saved == English ]] || fail "the style tap was not saved: $saved"
sleep 0.3
crash SEGV 11
[[ $(store_style) == "$saved" ]] || fail "the store after the crash: $(store_style), not $saved"

start_app
crash ABRT 6
[[ $(store_style) == "$saved" ]] || fail "the store after the second crash: $(store_style), not $saved"
echo "PASS: SIGSEGV and SIGABRT leave their line and backtrace at the end of the log; the store is whole"
