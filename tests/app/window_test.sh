#!/usr/bin/env bash
# The real window under Xvfb: the home screen opens menu 1 at a click, the window shows what the headless driver
# renders for the same state, the click is heard on SDL's disk audio driver, and after resizing the stage keeps its
# aspect in a letterbox, is drawn at the window's size and still takes clicks where its buttons are; the window
# carries the app's icon.
#
# With `fullscreen` (and `openbox`): the app started full screen on a 1280x800 screen with no window manager (a kiosk,
# a bare X session), or under openbox, covers the whole screen, shows the stage letterboxed at 1.6 and takes clicks
# where its buttons are.
#
# Usage: window_test.sh STARCOUNT_EXECUTABLE [fullscreen [openbox]]
# Exit status: 0 passed, 1 failed, 77 skipped (no xvfb-run, xdotool or python3; no openbox when asked for; on CI a
# failure).
# With WINDOW_TEST_KEEP=1 the pictures are kept (and their folder named) after a pass too.
#
# The simulated advertising service's banner (drawn by the window's advert overlay, which headless screenshots leave
# out) covers 240..560 x 430..480 of the stage; that rectangle, widened by 2 units for its outline's antialiasing,
# is left out of every comparison.
set -uo pipefail

exe=${1:?usage: window_test.sh STARCOUNT_EXECUTABLE [fullscreen [openbox]]}
mode=${2:-windowed}
wm=${3:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
checks=("python3" "$here/window_checks.py")

# A missing tool skips the test (77), except on CI (CI=true), where it fails: CI must run every test.
skip() {
    echo "SKIP: $*"
    [[ ${CI:-} == true ]] && { echo "FAIL: CI=true and a tool this test needs is missing"; exit 1; }
    exit 77
}
for tool in xvfb-run xdotool python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (Debian packages: xvfb xauth xdotool python3)"
done
if [[ -n $wm ]] && ! command -v "$wm" >/dev/null; then
    skip "$wm is not installed (Debian package: $wm)"
fi
screen="1000x600"
[[ $mode == fullscreen ]] && screen="1280x800"

if [[ -z ${WINDOW_TEST_DISPLAY_READY:-} ]]; then
    # xvfb-run -a picks a free display number; the screen is the window's default size.
    WINDOW_TEST_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/window_test.XXXXXX")
app=""
wm_pid=""
failed=0
finish() {
    if [[ -n $app ]] && kill -0 "$app" 2>/dev/null; then
        kill -KILL "$app" 2>/dev/null
    fi
    [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null
    if ((failed)); then
        echo "--- the app's output:"
        cat "$work/app.log" 2>/dev/null
    fi
    if ((failed)) || [[ -n ${WINDOW_TEST_KEEP:-} ]]; then
        echo "--- pictures and logs kept in $work"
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

# wait_until SECONDS DESCRIPTION COMMAND...: runs COMMAND every 50 ms until it succeeds.
wait_until() {
    local limit=$1 what=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [[ -n $app ]] && ! kill -0 "$app" 2>/dev/null && fail "the app ended while waiting for $what"
        ((SECONDS >= deadline)) && fail "no $what after $limit s"
        sleep 0.05
    done
}

has_line() { grep -q -- "$1" "$work/app.log" 2>/dev/null; }

# headless NAME SCALE LINES...: runs the headless driver on LINES; its answers go to NAME.out.
headless() {
    local name=$1 scale=$2
    shift 2
    printf '%s\n' "$@" | (cd "$work" && "$exe" --headless --scale "$scale" >"$work/$name.out" 2>&1) \
        || fail "headless run $name: $(tail -1 "$work/$name.out")"
}

# capture NAME: F12 makes the window write what it shows (the pointer is over the window, which has the focus).
capture() {
    rm -f "$work/capture.png"
    xdotool key F12
    wait_until 5 "picture from F12 ($1)" test -s "$work/capture.png"
    mv "$work/capture.png" "$work/$1.png"
}

# compare ACTUAL EXPECTED OFFSET SCALE: the banner rectangle is left out, in EXPECTED's pixels.
compare() {
    local scale=$4
    local banner
    banner=$(awk -v s="$scale" 'BEGIN { printf "%d,%d,%d,%d", 238 * s, 428 * s, 562 * s + 1, 480 * s + 1 }')
    "${checks[@]}" compare "$work/$1.png" "$work/$2.png" --offset "$3" --exclude "$banner" \
        --tolerance 8 --max-outliers 40 --diff "$work/$1.diff.png" || fail "$1 does not show what $2 shows"
}

# click X Y: a left click at window pixel X, Y.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# --- the reference pictures and where the buttons are, from the headless driver ---------------------------------
home_to_menu1=("tick" "tap button_1" "tick" "expect frame = Scene_MAin1 1 -")
headless points 1 "tick" "obj button_1" "tap button_1" "tick" "obj button_back"
headless menu1_1.25 1.25 "${home_to_menu1[@]}" "screenshot menu1_1.25.png"
headless menu1_0.75 0.75 "${home_to_menu1[@]}" "screenshot menu1_0.75.png"
headless home_0.75 0.75 "${home_to_menu1[@]}" "tap button_back" "tick" "expect frame ~ Scene_MAin 1 .*" "screenshot home_0.75.png"
# The home and menu buttons are drawn around their registration points.
read -r home_x home_y < <(sed -n '1s/.* x=\([-0-9.]*\) y=\([-0-9.]*\) .*/\1 \2/p' "$work/points.out")
read -r back_x back_y < <(sed -n '2s/.* x=\([-0-9.]*\) y=\([-0-9.]*\) .*/\1 \2/p' "$work/points.out")
[[ -n ${home_x:-} && -n ${back_x:-} ]] || fail "no button positions in $(cat "$work/points.out")"
at() { awk -v v="$1" -v s="$2" -v o="$3" 'BEGIN { printf "%d", v * s + o + 0.5 }'; }

start_app() {
    env -u STARCOUNT_PROMO_BASE -u STARCOUNT_DATA_DIR -u STARCOUNT_FULLSCREEN \
        HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" STARCOUNT_REPORT_FIRST_FRAME=1 \
        "$exe" --debug "$@" --data-dir "$work/data" --capture "$work/capture.png" >"$work/app.log" 2>&1 &
    app=$!
}
# Closing ends the app cleanly (SDL turns SIGTERM into a quit request).
quit_app() {
    kill -TERM "$app"
    wait "$app"
    local status=$?
    app=""
    ((status == 0)) || fail "the app exited with status $status after a quit request"
}
find_window() { window=$(xdotool search --onlyvisible --name '^starcount$' 2>/dev/null | head -1) && [[ -n $window ]]; }

if [[ $mode == fullscreen ]]; then
    # --- full screen: 1280 x 800 shows the stage at 1.6 (1280 x 768) with bands of 16 pixels above and below ------
    headless menu1_1.6 1.6 "${home_to_menu1[@]}" "screenshot menu1_1.6.png"
    if [[ -n $wm ]]; then
        "$wm" >"$work/wm.log" 2>&1 &
        wm_pid=$!
        sleep 0.5
    fi
    start_app --fullscreen
    wait_until 10 "window named starcount" find_window
    wait_until 10 "first frame" has_line "first frame shown"
    geometry=$(xdotool getwindowgeometry "$window")
    [[ $geometry == *"Position: 0,0"* && $geometry == *"Geometry: 1280x800"* ]] \
        || fail "the full-screen window does not cover the 1280x800 screen${wm:+ under $wm}: $geometry"
    click "$(at "$home_x" 1.6 0)" "$(at "$home_y" 1.6 16)"
    sleep 0.4
    capture menu1_fullscreen
    compare menu1_fullscreen menu1_1.6 0,16 1.6
    quit_app
    echo "PASS: full screen ${wm:-without a window manager}: the window covers 1280x800 and shows the headless screen; click taken"
    exit 0
fi

# --- the window ---------------------------------------------------------------------------------------------------
start_app --windowed
wait_until 10 "window named starcount" find_window
wait_until 10 "first frame" has_line "first frame shown"
# The window carries the app's icon (xprop, from x11-utils, reads it; without it this check is left out).
if command -v xprop >/dev/null; then
    icon=$(xprop -id "$window" -f _NET_WM_ICON 32c ' = $0 x $1, centre alpha $32896' _NET_WM_ICON 2>&1)
    [[ $icon == *"= 256 x 256, centre alpha "* ]] || fail "the window has no 256 x 256 icon: $icon"
    alpha=$(( ${icon##* } >> 24 ))
    ((alpha == 255)) || fail "the window icon's centre is not drawn (alpha $alpha)"
fi
wait_until 5 "sound device line" has_line "sound: "
format=$(sed -n 's/.*sound: [0-9]* Hz, [0-9]* channels, \(.*\) (disk)$/\1/p' "$work/app.log" | head -1)
[[ -n $format ]] || fail "the mixer did not open SDL's disk audio driver"
frame_bytes=$(sed -n 's/.*sound: [0-9]* Hz, \([0-9]*\) channels, \([0-9]*\)-bit.*/\1 \2/p' "$work/app.log" | head -1 | awk '{ print $1 * $2 / 8 }')

# The home screen at 1000 x 600 is the stage at 1.25 with no letterbox. Click its first button (menu 1).
wait_until 5 "audio output file" test -s "$work/audio.raw"
before=$(stat -c %s "$work/audio.raw")
before=$((before - before % frame_bytes))
click "$(at "$home_x" 1.25 0)" "$(at "$home_y" 1.25 0)"
sleep 0.4 # a few ticks, and the click sound (0.15 s) through the mixer's buffers into the file
capture menu1_window
compare menu1_window menu1_1.25 0,0 1.25

peak_before=$("${checks[@]}" peak "$work/audio.raw" --format "$format" --skip 0 --limit "$before") || fail "audio: $peak_before"
peak_after=$("${checks[@]}" peak "$work/audio.raw" --format "$format" --skip "$before") || fail "audio: $peak_after"
echo "audio ($format): peak $peak_before before the click, $peak_after after it"
awk -v p="$peak_after" 'BEGIN { exit !(p >= 0.1) }' || fail "the click was not heard (peak $peak_after after the click)"

# 600 x 500: the stage at 0.75 (600 x 360) with bands of 70 pixels above and below.
xdotool windowsize --sync "$window" 600 500
sleep 0.2
capture menu1_600x500
compare menu1_600x500 menu1_0.75 0,70 0.75
top=$("${checks[@]}" band "$work/menu1_600x500.png" 0,0,600,70) || fail "letterbox above: $top"
bottom=$("${checks[@]}" band "$work/menu1_600x500.png" 0,430,600,500) || fail "letterbox below: $bottom"
[[ $top == "$bottom" ]] || fail "the letterbox bands differ: $top above, $bottom below"

# A click on menu 1's back button where the resized window shows it goes home.
click "$(at "$back_x" 0.75 0)" "$(at "$back_y" 0.75 70)"
sleep 0.3
capture home_600x500
compare home_600x500 home_0.75 0,70 0.75

# 1000 x 360: the same stage size with bands of 200 pixels left and right.
xdotool windowsize --sync "$window" 1000 360
sleep 0.2
capture home_1000x360
compare home_1000x360 home_0.75 200,0 0.75
left=$("${checks[@]}" band "$work/home_1000x360.png" 0,0,200,360) || fail "letterbox left: $left"
right=$("${checks[@]}" band "$work/home_1000x360.png" 800,0,1000,360) || fail "letterbox right: $right"
[[ $left == "$top" && $right == "$top" ]] || fail "the side bands ($left, $right) are not the letterbox colour $top"

# Closing ends the app cleanly (SDL turns SIGTERM into a quit request).
quit_app

# A hang-up (the terminal that started the app went away) ends it the same clean way, not by the signal.
# The log is emptied first: the first run's "first frame shown" must not stand for the second's.
: >"$work/app.log"
env -u STARCOUNT_PROMO_BASE -u STARCOUNT_DATA_DIR -u STARCOUNT_FULLSCREEN \
    HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy \
    STARCOUNT_REPORT_FIRST_FRAME=1 "$exe" --debug --windowed --data-dir "$work/data" >"$work/app.log" 2>&1 &
app=$!
wait_until 10 "first frame after the restart" has_line "first frame shown"
kill -HUP "$app"
wait "$app"
status=$?
app=""
((status == 0)) || fail "the app exited with status $status after a hang-up"
has_line "hang-up signal: quitting" || fail "no line of the hang-up's quit"
echo "PASS: window shows the headless screens at 1000x600, 600x500 and 1000x360; click heard; clean quit on TERM and HUP"
