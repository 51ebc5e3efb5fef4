#!/usr/bin/env bash
# The real window's clock under Xvfb: stopped with SIGSTOP for 3 s while the leave panel moves and continued, it does
# not replay the gap; on a still home screen the window sleeps (it does not wake 30 times a second) while its game
# clock keeps the wall clock's time (a capture asked for at tick 90 comes 3 s after the start, not sooner); both
# runs quit cleanly.
#
# Usage: window_clock_test.sh STARCOUNT_EXECUTABLE
# Exit status: 0 passed, 1 failed, 77 skipped (no xvfb-run or xdotool).
set -uo pipefail

exe=${1:?usage: window_clock_test.sh STARCOUNT_EXECUTABLE}
for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages: xvfb xauth xdotool)"
        exit 77
    fi
done
if [[ -z ${WINDOW_TEST_DISPLAY_READY:-} ]]; then
    WINDOW_TEST_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 1000x600x24" "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/window_clock_test.XXXXXX")
app=""
failed=0
finish() {
    [[ -n $app ]] && kill -0 "$app" 2>/dev/null && { kill -CONT "$app"; kill -KILL "$app"; } 2>/dev/null
    if ((failed)); then
        echo "--- the app's output:"
        cat "$work/app.log" 2>/dev/null
        echo "--- kept in $work"
    else
        rm -rf "$work"
    fi
}
trap finish EXIT
fail() {
    echo "FAIL: $*"
    failed=1
    exit 1
}
now_ms() { date +%s%3N; }
wait_until() {
    local limit=$1 what=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        ! kill -0 "$app" 2>/dev/null && fail "the app ended while waiting for $what"
        ((SECONDS >= deadline)) && fail "no $what after $limit s"
        sleep 0.05
    done
}
has_line() { grep -q -- "$1" "$work/app.log" 2>/dev/null; }
# The main thread's voluntary context switches: one for every time it went to sleep.
sleeps() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$app/task/$app/status"; }

# In a session of its own: a process stopped in a group that an exiting parent leaves orphaned gets a hang-up from
# the kernel, and the app would take it for the terminal going away.
start_app() {
    setsid env -u STARCOUNT_PROMO_BASE -u STARCOUNT_DATA_DIR -u STARCOUNT_FULLSCREEN HOME="$work" XDG_CONFIG_HOME="$work/config" \
        XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy STARCOUNT_REPORT_FIRST_FRAME=1 \
        "$exe" --debug --windowed --data-dir "$work/data" "$@" >"$work/app.log" 2>&1 &
    app=$!
    wait_until 10 "first frame" has_line "first frame shown"
}
quit_app() {
    kill -TERM "$app"
    wait "$app"
    local status=$?
    app=""
    ((status == 0)) || fail "the app exited with status $status after a quit request"
}

# The back key opens the leave panel, whose clips move; the process is stopped for 3 s and continued.
start_app
window=$(xdotool search --onlyvisible --name '^starcount$' | head -1)
[[ -n $window ]] || fail "no window named starcount"
xdotool windowfocus --sync "$window" key Escape
# The panel is up once the window ticks (a still screen wakes it a few times a second, a moving one 30).
moving() {
    local before
    before=$(sleeps)
    sleep 0.5
    (($(sleeps) - before >= 8))
}
wait_until 10 "the leave panel moving" moving
kill -STOP "$app"
sleep 3
kill -CONT "$app"
wait_until 5 "line of the gap not replayed" has_line "clock: a gap of"
gap=$(sed -n 's/.*clock: a gap of \([0-9]*\) ms was not replayed.*/\1/p' "$work/app.log" | tail -1)
((gap >= 2500)) || fail "the gap reported is only ${gap} ms"
echo "stopped for 3 s: a gap of $gap ms was not replayed"
quit_app

# The home screen stands still: the game clock reaches tick 90 on the wall clock's time, not before.
started=$(now_ms)
start_app --capture "$work/capture.png" --capture-after 90
wait_until 10 "capture at tick 90" test -s "$work/capture.png"
elapsed=$(($(now_ms) - started))
((elapsed >= 2900)) || fail "tick 90 came ${elapsed} ms after the start: the clock ran ahead of the wall clock"
echo "tick 90 captured ${elapsed} ms after the start"

# Once the sound device has closed (3 s after the last sound), the window sleeps until something happens.
sleep 1.5
before=$(sleeps)
sleep 3
woken=$(($(sleeps) - before))
echo "still home screen: the main thread slept $woken times in 3 s"
((woken <= 20)) || fail "the still window woke $woken times in 3 s (a loop at 30 a second wakes 90 times)"
quit_app
echo "PASS: a stopped process's gap is not replayed; the still window sleeps on wall-clock time; clean quits"
