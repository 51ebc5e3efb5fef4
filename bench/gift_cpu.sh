#!/usr/bin/env bash
# CPU and wakeups of the real window on screens that stand: for each round, each case and each program (interleaved),
# a fresh Xvfb 1000x600 and a fresh HOME; the window is clicked (the points come from the headless driver, as in
# bench/lesson_cpu.sh) to the screen of the case and left alone, then the CPU the process uses over the next 10 s is
# read from /proc/PID/stat, and the main thread's own CPU and wakeups (its voluntary context switches) from
# /proc/PID/task/PID. Medians over the rounds.
#
# Cases (CPU_CASES, default "gift"):
#   gift       the lesson of 3, its three pictures counted; 15 s after the last one, when the gift lies still
#   colouring  the same, then the gift opened (the ring's Tab and Enter: the gift lands where its throw took it),
#              a crayon tapped; 40 s later, when its sparkles have drifted off the page
#   exercise   the first exercise of the fixed additions, 5 s after it opened, waiting for its answer
#
# Usage: [CPU_CASES="gift colouring exercise"] bench/gift_cpu.sh ROUNDS 'LABEL|EXECUTABLE' ...
#   e.g. bench/gift_cpu.sh 5 "before|/tmp/base/build/app/starcount" "after|build/app/starcount"
# Needs Xvfb and xdotool. With GIFT_CPU_CAPTURE=FILE the window's picture at the end of the last start is kept.
set -euo pipefail
rounds=${1:?usage: gift_cpu.sh ROUNDS 'LABEL|EXECUTABLE' ...}
shift
cases=${CPU_CASES:-gift}
work=$(mktemp -d "${TMPDIR:-/tmp}/gift_cpu.XXXXXX")
trap 'rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
main_ns() { awk '{ print $1 }' "/proc/$1/task/$1/schedstat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/task/$1/status"; }
scale=1.25 # the 1000 x 600 window shows the 800 x 480 stage at 1.25

to_lesson=(tick "obj button_1" "tap button_1" tick "obj button_1" "tap button_1" tick
    "until frame = Scene_1 1 THE_Main_NUMBERS" "obj Arabic_Board" "obj Arabic_Board/Number_3"
    "tap Arabic_Board/Number_3" "until frame = Scene_1 121 NUMBER_3" "until obj Symbol108_326 ~ .* frame=22"
    "obj Symbol108_326" "obj Symbol108_326/G1" "obj Symbol108_326/G2" "obj Symbol108_326/G3")
# "x y" of each object an `obj` line prints, in stage coordinates where the driver gives them within a parent.
points() {
    local exe=$1 case=$2 lines
    case $case in
    gift) lines=("${to_lesson[@]}") ;;
    colouring) lines=("${to_lesson[@]}" "tap Symbol108_326/G1" "tick 30" "tap Symbol108_326/G2" "tick 30"
        "tap Symbol108_326/G3" "until sounds ~ ta_([2-9]|10)" "tick 60" "tap @Gift" "obj palette_9") ;;
    exercise) lines=(tick "obj button_2" "tap button_2" tick "obj button_2") ;;
    esac
    printf '%s\n' "${lines[@]}" | (cd "$work" && "$exe" --headless) | sed -n 's/.* x=\([-0-9.]*\) y=\([-0-9.]*\) .*/\1 \2/p'
}

one_run() {
    local label=$1 exe=$2 case=$3 display=$((100 + RANDOM % 400)) home
    home=$(mktemp -d "$work/home.XXXXXX")
    mapfile -t p < <(points "$exe" "$case")
    local want=8
    [[ $case == colouring ]] && want=9
    [[ $case == exercise ]] && want=2
    ((${#p[@]} == want)) || { echo "$label: no positions from the headless driver" >&2; return 1; }
    at() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
    sum() { awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'; }
    Xvfb ":$display" -screen 0 1000x600x24 -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.02; done
    export DISPLAY=":$display"
    local log=$home/app.log
    (cd "$home" && exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" SDL_AUDIODRIVER=dummy \
        "$exe" --debug --windowed --capture "$home/capture.png" --capture-fields focus >"$log" 2>&1) &
    local app=$!
    local window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^starcount$' 2>/dev/null | head -1) && [[ -n $window ]] && break
        sleep 0.05
    done
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 1
    click_at() { xdotool mousemove --window "$window" "$(at "$1")" "$(at "$2")" click 1; }
    # The frame line and the ring's place, as the window's next capture logs them (in `line`).
    captures=0
    line=""
    capture_line() {
        xdotool key --window "$window" F12
        captures=$((captures + 1))
        for _ in $(seq 100); do
            (($(grep -c 'capture: wrote' "$log") >= captures)) && break
            sleep 0.05
        done
        line=$(grep 'capture: wrote' "$log" | sed -n "${captures}p")
    }
    local x y px py
    read -r x y <<<"${p[0]}"; click_at "$x" "$y"; sleep 1
    read -r x y <<<"${p[1]}"; click_at "$x" "$y"; sleep 2
    if [[ $case == exercise ]]; then
        sleep 3
    else
        read -r px py <<<"${p[2]}"; read -r x y <<<"${p[3]}"; click_at "$(sum "$px" "$x")" "$(sum "$py" "$y")"; sleep 8
        read -r px py <<<"${p[4]}"
        for i in 5 6 7; do
            read -r x y <<<"${p[$i]}"
            click_at "$(sum "$px" "$x")" "$(sum "$py" "$y")"
            sleep 1.5
        done
        sleep 15
    fi
    if [[ $case == colouring ]]; then
        local on=""
        for _ in $(seq 20); do
            xdotool key --window "$window" Tab
            sleep 0.1
            capture_line
            [[ $line == *focus=*Gift* ]] && { on=1; break; }
        done
        [[ -n $on ]] || echo "$label: the ring never reached the gift" >&2
        xdotool key --window "$window" Return
        sleep 1
        capture_line
        [[ $line == *"frame=Scene_1 600 Gift_3"* ]] || echo "$label: no colouring page" >&2
        read -r x y <<<"${p[8]}"; click_at "$x" "$y"
        sleep 40
    fi
    local c0 c1 m0 m1 w0 w1
    c0=$(cpu_ticks "$app"); m0=$(main_ns "$app"); w0=$(wakeups "$app")
    sleep 10
    c1=$(cpu_ticks "$app"); m1=$(main_ns "$app"); w1=$(wakeups "$app")
    if [[ -n ${GIFT_CPU_CAPTURE:-} ]]; then
        xdotool key F12
        sleep 0.5
        cp "$home/capture.png" "$GIFT_CPU_CAPTURE" 2>/dev/null || true
    fi
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null || true
    echo "$label $case $(awk -v a="$c0" -v b="$c1" -v hz="$hz" 'BEGIN { printf "%.2f", (b - a) / hz / 10 * 100 }') $(awk -v a="$m0" -v b="$m1" 'BEGIN { printf "%.3f", (b - a) / 1e8 }') $(((w1 - w0) / 10))"
}

results=$work/results
for ((r = 1; r <= rounds; ++r)); do
    for case in $cases; do
        for entry in "$@"; do
            IFS='|' read -r label exe <<<"$entry"
            one_run "$label" "$exe" "$case" | tee -a "$results"
        done
    done
done
echo "--- medians over $rounds rounds, over 10 s: CPU % of a core (process, /proc stat), the main thread's CPU % (schedstat), its wakeups a second"
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for case in $cases; do
    for entry in "$@"; do
        label=${entry%%|*}
        column() { awk -v l="$label" -v c="$case" -v n="$1" '$1 == l && $2 == c { print $n }' "$results" | median; }
        printf '%-10s %-10s CPU %6s %%   main thread %7s %%   wakeups %5s /s\n' "$label" "$case" "$(column 3)" "$(column 4)" "$(column 5)"
    done
done
