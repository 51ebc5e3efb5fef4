#!/usr/bin/env bash
# CPU of an animated lesson: for each round and each program (interleaved), a fresh Xvfb 1000x600 and a fresh HOME;
# the window is clicked from the home screen through menu 1 to the number board (the points come from the headless
# driver, as in tests/app/window_test.sh); then 3 is tapped, and the CPU the process uses over the 10 s from that tap
# (the board's outro, the lesson's intro and its counting clip's, then the armed pictures standing) is read from
# /proc/PID/stat. Medians over the rounds.
#
# Usage: bench/lesson_cpu.sh ROUNDS 'LABEL|EXECUTABLE' ...
#   e.g. bench/lesson_cpu.sh 5 "before|/tmp/base/build/app/starcount" "after|build/app/starcount"
# Needs Xvfb and xdotool. With LESSON_CPU_CAPTURE=FILE the window's picture at the end of the last start is kept.
set -euo pipefail
rounds=${1:?usage: lesson_cpu.sh ROUNDS 'LABEL|EXECUTABLE' ...}
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/lesson_cpu.XXXXXX")
trap 'rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
scale=1.25 # the 1000 x 600 window shows the 800 x 480 stage at 1.25

# stage_point EXE LINES...: "x y" of the object the last line (`obj ...`) prints, after the lines before it.
points() {
    local exe=$1
    printf '%s\n' tick "obj button_1" "tap button_1" tick "obj button_1" "tap button_1" tick \
        "until frame = Scene_1 1 THE_Main_NUMBERS" "obj Arabic_Board" "obj Arabic_Board/Number_3" \
        | (cd "$work" && "$exe" --headless) | sed -n 's/.* x=\([-0-9.]*\) y=\([-0-9.]*\) .*/\1 \2/p'
}

one_run() {
    local label=$1 exe=$2 display=$((100 + RANDOM % 400)) home
    home=$(mktemp -d "$work/home.XXXXXX")
    mapfile -t p < <(points "$exe")
    ((${#p[@]} == 4)) || { echo "$label: no button positions from the headless driver" >&2; return 1; }
    read -r hx hy <<<"${p[0]}"
    read -r mx my <<<"${p[1]}"
    read -r bx by <<<"${p[2]}"
    read -r nx ny <<<"${p[3]}"
    at() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
    Xvfb ":$display" -screen 0 1000x600x24 -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.02; done
    export DISPLAY=":$display"
    (cd "$home" && exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" SDL_AUDIODRIVER=dummy \
        "$exe" --windowed --capture "$home/capture.png" >/dev/null 2>&1) &
    local app=$!
    local window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^starcount$' 2>/dev/null | head -1) && [[ -n $window ]] && break
        sleep 0.05
    done
    sleep 1
    local click_at
    click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
    click_at "$(at "$hx")" "$(at "$hy")"
    sleep 1
    click_at "$(at "$mx")" "$(at "$my")"
    sleep 2
    local c0 c1
    c0=$(cpu_ticks "$app")
    click_at "$(at "$(awk -v a="$bx" -v b="$nx" 'BEGIN { print a + b }')")" "$(at "$(awk -v a="$by" -v b="$ny" 'BEGIN { print a + b }')")"
    sleep 10
    c1=$(cpu_ticks "$app")
    if [[ -n ${LESSON_CPU_CAPTURE:-} ]]; then
        xdotool key F12
        sleep 0.5
        cp "$home/capture.png" "$LESSON_CPU_CAPTURE" 2>/dev/null || true
    fi
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null || true
    echo "$label $(awk -v a="$c0" -v b="$c1" -v hz="$hz" 'BEGIN { printf "%.2f", (b - a) / hz / 10 * 100 }')"
}

results=$work/results
for ((r = 1; r <= rounds; ++r)); do
    for entry in "$@"; do
        IFS='|' read -r label exe <<<"$entry"
        one_run "$label" "$exe" | tee -a "$results"
    done
done
echo "--- medians over $rounds rounds (CPU % of a core over 10 s of the lesson of 3)"
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for entry in "$@"; do
    label=${entry%%|*}
    printf '%-10s lesson CPU %6s %%\n' "$label" "$(awk -v l="$label" '$1 == l { print $2 }' "$results" | median)"
done
