#!/usr/bin/env bash
# starcount beside its peers, measured the same way in the same run (interleaved rounds, medians). It installs
# nothing; the peers are left out when they are not installed (on Debian: sudo apt-get install gcompris-qt tuxmath).
#
#   bench/peers.sh [ROUNDS] [STARCOUNT_EXECUTABLE]
#       start-up, resident memory and idle CPU (bench/start_bench.sh) of starcount, GCompris and Tux Math.
#   bench/peers.sh play [ROUNDS] [STARCOUNT_EXECUTABLE]
#       full screen on a fresh Xvfb 1280x800 and a fresh HOME per start, each program pinned to one core and its X
#       server to another (PEERS_CORES, default "13,14"): the CPU of the program's threads and of its X server
#       (schedstat, exact ns) over 10 s of a still first screen from 10 s after the start (starcount: the home
#       screen; Tux Math: its main menu), then over PEERS_STRETCH seconds (default 5) of animation: starcount's lesson
#       of 3 from the tap on its third picture (the voice, the praise, the star burst, the arrows, the gift thrown
#       and bouncing to rest), Tux Math's comets game (Play Alone, Training Academy, "Addition: 1 to 3", driven
#       with keys) from 4 s after it starts. Needs Xvfb, xdotool and a starcount built with its headless driver.
#       With PEERS_CAPTURE=DIR, a picture of the screen at the end of each animated stretch is kept there (needs
#       ImageMagick's import). With PEERS_PROFILE=1, the program's CPU in each half second is written to stderr;
#       with PEERS_PERF=DIR, perf records the program over each animated stretch (its figures then include perf's
#       own cost: not for comparing).
set -euo pipefail
PATH=$PATH:/usr/games # where Debian installs them
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [[ ${1:-} != play ]]; then
    rounds=${1:-5}
    exe=${2:-$here/../build/app/starcount}
    entries=("starcount|$exe --windowed|$exe --fullscreen")
    if command -v gcompris-qt >/dev/null; then
        entries+=("gcompris|gcompris-qt|gcompris-qt --fullscreen")
    else
        echo "gcompris-qt is not installed (Debian package gcompris-qt): left out" >&2
    fi
    if command -v tuxmath >/dev/null; then
        entries+=("tuxmath|tuxmath --windowed|tuxmath --fullscreen")
    else
        echo "tuxmath is not installed (Debian package tuxmath): left out" >&2
    fi
    exec "$here/start_bench.sh" "$rounds" "${entries[@]}"
fi

rounds=${2:-7}
exe=$(realpath "${3:-$here/../build/app/starcount}")
stretch=${PEERS_STRETCH:-5}
IFS=, read -r app_core x_core <<<"${PEERS_CORES:-13,14}"
# This script and its helpers keep off the two measured cores.
taskset -pc "$(seq 0 $(($(nproc) - 1)) | grep -vx -e "$app_core" -e "$x_core" | paste -sd,)" $$ >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/peers_play.XXXXXX")
trap 'rm -rf "$work"' EXIT
programs=(starcount)
if command -v tuxmath >/dev/null; then
    programs+=(tuxmath)
else
    echo "tuxmath is not installed (Debian package tuxmath): left out" >&2
fi

# cpu_over SECONDS PID...: the CPU % of a core each process uses over the next SECONDS, from its threads' schedstat
# (exact ns), read every 0.1 s so that a thread which ends meanwhile counts up to its last reading. With
# PEERS_PROFILE set, the first process's CPU in each half second goes to stderr.
cpu_over() {
    local seconds=$1 p t v
    shift
    local end
    end=$(awk -v n="$EPOCHREALTIME" -v s="$seconds" 'BEGIN { printf "%.6f", n + s }')
    while :; do
        local now=$EPOCHREALTIME
        echo "at $now"
        for p; do
            for t in /proc/"$p"/task/*/schedstat; do
                read -r v _ 2>/dev/null <"$t" && echo "$p ${t%/schedstat} $v"
            done
        done
        awk -v n="$now" -v e="$end" 'BEGIN { exit !(n >= e) }' && break
        sleep 0.1
    done | awk -v pids="$*" -v profile="${PEERS_PROFILE:-}" '
        function total(p,   k, s, q) { s = 0; for (k in last) { split(k, q, SUBSEP); if (q[1] == p) s += last[k] - base[k] } return s }
        $1 == "at" { if (t0 == "") t0 = $2; t = $2; if (profile && t - mark >= 0.5) { if (mark != "") printf "  %4.1f s: %.2f %%\n", t - t0, (total(first) - done) / 1e7 / (t - mark) > "/dev/stderr"; mark = t; done = total(first) } next }
        { k = $1 SUBSEP $2; if (!(k in base)) base[k] = (t == t0 ? $3 : 0); last[k] = $3 }
        END { n = split(pids, ps, " "); first = ps[1]; for (i = 1; i <= n; ++i) printf "%s%.3f", (i > 1 ? " " : ""), total(ps[i]) / 1e7 / (t - t0); print "" }
        BEGIN { split(pids, ps0, " "); first = ps0[1] }'
}
load() { cut -d' ' -f1 /proc/loadavg; }

# The stage points starcount's window is clicked at, from its headless driver: the home screen's and the menu's
# first buttons, the number board and its 3, the lesson's picture clip and its three pictures (the last five within
# their parents).
mapfile -t stage_points < <(printf '%s\n' tick "obj button_1" "tap button_1" tick "obj button_1" "tap button_1" tick \
    "until frame = Scene_1 1 THE_Main_NUMBERS" "obj Arabic_Board" "obj Arabic_Board/Number_3" \
    "tap Arabic_Board/Number_3" "until frame = Scene_1 121 NUMBER_3" "until obj Symbol108_326 ~ .* frame=22" \
    "obj Symbol108_326" "obj Symbol108_326/G1" "obj Symbol108_326/G2" "obj Symbol108_326/G3" |
    (cd "$work" && "$exe" --headless) | sed -n 's/.* x=\([-0-9.]*\) y=\([-0-9.]*\) .*/\1 \2/p')
((${#stage_points[@]} == 8)) || { echo "no button positions from starcount's headless driver" >&2; exit 1; }

# The screen point of a stage point in a full-screen window of WIDTH x HEIGHT (the 800 x 480 stage fitted and
# centred): screen_point WIDTH HEIGHT X Y [PARENT_X PARENT_Y].
screen_point() {
    awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" -v px="${5:-0}" -v py="${6:-0}" 'BEGIN {
        s = w / 800 < h / 480 ? w / 800 : h / 480
        printf "%d %d\n", (x + px) * s + (w - 800 * s) / 2 + 0.5, (y + py) * s + (h - 480 * s) / 2 + 0.5 }'
}

# wait_window NAME_PATTERN: prints the id of the program's visible window once it is mapped.
wait_window() {
    local w
    for _ in $(seq 400); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [[ -n $w ]] && { echo "$w"; return; }
        sleep 0.05
    done
    return 1
}

# Drives starcount from its home screen into the lesson of 3 and taps the first two pictures; the third is tapped by
# the caller, which measures from that tap.
starcount_to_lesson() {
    local w h x y px py
    read -r w h < <(xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    click() {
        local at
        read -r -a at < <(screen_point "$w" "$h" "$@")
        xdotool mousemove "${at[@]}" click 1
    }
    read -r x y <<<"${stage_points[0]}"; click "$x" "$y"; sleep 1
    read -r x y <<<"${stage_points[1]}"; click "$x" "$y"; sleep 2
    read -r px py <<<"${stage_points[2]}"; read -r x y <<<"${stage_points[3]}"; click "$x" "$y" "$px" "$py"; sleep 8
    read -r px py <<<"${stage_points[4]}"
    for i in 5 6; do
        read -r x y <<<"${stage_points[$i]}"; click "$x" "$y" "$px" "$py"; sleep 1.5
    done
    read -r x y <<<"${stage_points[7]}"
    read -r -a third_picture < <(screen_point "$w" "$h" "$x" "$y" "$px" "$py")
}

# one_run PROGRAM: prints "PROGRAM still_app% still_x% play_app% play_x% load_average".
one_run() {
    local program=$1 display=$((100 + RANDOM % 400)) home
    home=$(mktemp -d "$work/home.XXXXXX")
    taskset -c "$x_core" Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.02; done
    export DISPLAY=":$display"
    local command=("$exe" --fullscreen) name='^starcount$'
    [[ $program == tuxmath ]] && command=(tuxmath --fullscreen) name='^Tux, of Math Command$'
    (cd "$home" && exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" SDL_AUDIODRIVER=dummy \
        taskset -c "$app_core" "${command[@]}" >/dev/null 2>&1) &
    local app=$! started=$SECONDS window
    window=$(wait_window "$name")
    ((SECONDS - started < 10)) && sleep $((10 - (SECONDS - started)))
    local still play
    still=$(cpu_over 10 "$app" "$xvfb")
    if [[ $program == starcount ]]; then
        starcount_to_lesson "$window"
        xdotool mousemove "${third_picture[@]}" click 1
    else
        # The pointer off the menu (it would choose the item under it), the window focused for the keys; then in
        # the main menu Down selects "Play Alone", Return opens it, then the Training Academy and its second
        # lesson, "Addition: 1 to 3".
        xdotool mousemove 300 780
        xdotool windowfocus "$window"
        sleep 0.3
        for key in Down Return Return Down Return; do
            xdotool key "$key"
            sleep 1
        done
        sleep 4
    fi
    local perf=""
    if [[ -n ${PEERS_PERF:-} ]]; then
        mkdir -p "$PEERS_PERF"
        perf record -q -F 2000 -g -p "$app" -o "$PEERS_PERF/$program-$display.data" -- sleep "$stretch" 2>/dev/null &
        perf=$!
    fi
    play=$(cpu_over "$stretch" "$app" "$xvfb")
    [[ -n $perf ]] && wait "$perf"
    if [[ -n ${PEERS_CAPTURE:-} ]]; then
        mkdir -p "$PEERS_CAPTURE"
        import -window root "$PEERS_CAPTURE/$program-$display.png" 2>/dev/null || true
    fi
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null || true
    echo "$program $still $play $(load)"
}

results=$work/results
echo "program still_app% still_xserver% animated_app% animated_xserver% load_average (cores $app_core and $x_core, ${stretch} s animated)"
for ((r = 1; r <= rounds; ++r)); do
    order=("${programs[@]}")
    ((r % 2 == 0)) && mapfile -t order < <(printf '%s\n' "${programs[@]}" | tac)
    for program in "${order[@]}"; do
        one_run "$program" | tee -a "$results"
    done
done
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "--- medians over $rounds rounds (CPU % of a core; load average $(awk '{ print $6 }' "$results" | sort -n | head -1) to $(awk '{ print $6 }' "$results" | sort -n | tail -1))"
for program in "${programs[@]}"; do
    col() { awk -v p="$program" -v c="$1" '$1 == p { print $c }' "$results" | median; }
    printf '%-10s still: program %6s %%  X server %6s %%   animated: program %6s %%  X server %6s %%\n' "$program" "$(col 2)" "$(col 3)" "$(col 4)" "$(col 5)"
done
