#!/usr/bin/env bash
# CPU of a lesson whose gift has landed: for each round and each program (interleaved), a fresh Xvfb 1000x600 and a
# fresh HOME; the window is clicked from the home screen to the number board, into the lesson of 3, and its three
# pictures are counted (the points come from the headless driver, as in bench/lesson_cpu.sh); the praise follows and
# the gift is thrown. 15 s after the last picture, when the gift lies still on the floor, the CPU the process uses
# over the next 10 s is read from /proc/PID/stat. Medians over the rounds.
#
# Usage: bench/gift_cpu.sh ROUNDS 'LABEL|EXECUTABLE' ...
#   e.g. bench/gift_cpu.sh 5 "before|/tmp/base/build/app/starcount" "after|build/app/starcount"
# Needs Xvfb and xdotool. With GIFT_CPU_CAPTURE=FILE the window's picture at the end of the last start is kept.
set -euo pipefail
rounds=${1:?usage: gift_cpu.sh ROUNDS 'LABEL|EXECUTABLE' ...}
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/gift_cpu.XXXXXX")
trap 'rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
scale=1.25 # the 1000 x 600 window shows the 800 x 480 stage at 1.25

# "x y" of each object an `obj` line prints, in stage coordinates where the driver gives them within a parent.
points() {
    local exe=$1
    printf '%s\n' tick "obj button_1" "tap button_1" tick "obj button_1" "tap button_1" tick \
        "until frame = Scene_1 1 THE_Main_NUMBERS" "obj Arabic_Board" "obj Arabic_Board/Number_3" \
        "tap Arabic_Board/Number_3" "until frame = Scene_1 121 NUMBER_3" "until obj Symbol108_326 ~ .* frame=22" \
        "obj Symbol108_326" "obj Symbol108_326/G1" "obj Symbol108_326/G2" "obj Symbol108_326/G3" \
        | (cd "$work" && "$exe" --headless) | sed -n 's/.* x=\([-0-9.]*\) y=\([-0-9.]*\) .*/\1 \2/p'
}

one_run() {
    local label=$1 exe=$2 display=$((100 + RANDOM % 400)) home
    home=$(mktemp -d "$work/home.XXXXXX")
    mapfile -t p < <(points "$exe")
    ((${#p[@]} == 8)) || { echo "$label: no positions from the headless driver" >&2; return 1; }
    at() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
    sum() { awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'; }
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
    click_at() { xdotool mousemove --window "$window" "$(at "$1")" "$(at "$2")" click 1; }
    local x y px py
    read -r x y <<<"${p[0]}"; click_at "$x" "$y"; sleep 1
    read -r x y <<<"${p[1]}"; click_at "$x" "$y"; sleep 2
    read -r px py <<<"${p[2]}"; read -r x y <<<"${p[3]}"; click_at "$(sum "$px" "$x")" "$(sum "$py" "$y")"; sleep 8
    read -r px py <<<"${p[4]}"
    for i in 5 6 7; do
        read -r x y <<<"${p[$i]}"
        click_at "$(sum "$px" "$x")" "$(sum "$py" "$y")"
        sleep 1.5
    done
    sleep 15
    local c0 c1
    c0=$(cpu_ticks "$app")
    sleep 10
    c1=$(cpu_ticks "$app")
    if [[ -n ${GIFT_CPU_CAPTURE:-} ]]; then
        xdotool key F12
        sleep 0.5
        cp "$home/capture.png" "$GIFT_CPU_CAPTURE" 2>/dev/null || true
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
echo "--- medians over $rounds rounds (CPU % of a core over 10 s of the lesson of 3 with its gift landed)"
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for entry in "$@"; do
    label=${entry%%|*}
    printf '%-10s gift lesson CPU %6s %%\n' "$label" "$(awk -v l="$label" '$1 == l { print $2 }' "$results" | median)"
done
