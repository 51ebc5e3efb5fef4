#!/usr/bin/env bash
# Start-up figures of desktop programs, side by side: for each round and each program (interleaved), a fresh Xvfb
# 1280x800 and a fresh HOME per start; the time from the process start to the settled first screen (the first root
# grab, taken about every 10 ms, within 5 % of the pixels of the last grab at 4 s), windowed and full screen; then,
# windowed, resident memory at 10 s and idle CPU between 10 and 20 s (of the threads alive at both ends). Medians
# over the rounds.
#
# Usage: bench/start_bench.sh ROUNDS 'LABEL|WINDOWED COMMAND|FULLSCREEN COMMAND' ...
#   e.g. bench/start_bench.sh 5 "after|build/app/starcount --windowed|build/app/starcount --fullscreen"
# Needs Xvfb and a C compiler with libx11-dev and libxext-dev (for bench/settle_probe.c).
set -euo pipefail
rounds=${1:?usage: start_bench.sh ROUNDS 'LABEL|WINDOWED|FULLSCREEN' ...}
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/start_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
probe=$work/settle_probe
cc -O2 -o "$probe" "$here/settle_probe.c" -lX11 -lXext
# CPU time in ns, summed over the process's threads (/proc/PID/task/*/schedstat): exact, where the clock ticks of
# /proc/PID/stat are charged by sampling and overcharge a loop whose timer wakes it at the kernel's tick.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; } # %d would stop at 2^31 in mawk
rss_kb() { awk '/VmRSS/ { print $2 }' "/proc/$1/status"; }

# one_start LABEL MODE COMMAND: prints "LABEL MODE settled_ms rss_kb idle_cpu_percent" (the last two windowed only).
one_start() {
    local label=$1 mode=$2 command=$3 display=$((100 + RANDOM % 400)) home
    home=$(mktemp -d "$work/home.XXXXXX")
    Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.02; done
    local seconds=4
    [[ $mode == windowed ]] && seconds=20
    local line
    line=$(cd "$home" && env DISPLAY=":$display" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        SDL_AUDIODRIVER=dummy SETTLE_PID_FILE="$home/pid" "$probe" "$seconds" $command 2>/dev/null &
        probe_pid=$!
        if [[ $mode == windowed ]]; then
            sleep 10
            app=$(cat "$home/pid")
            rss=$(rss_kb "$app")
            c10=$(cpu_ns "$app")
            sleep 10
            c20=$(cpu_ns "$app")
            echo "extra $rss $(awk -v a="$c10" -v b="$c20" 'BEGIN { printf "%.3f", (b - a) / 1e9 / 10 * 100 }')"
        fi
        wait "$probe_pid")
    local settled extra
    settled=$(sed -n 's/^settled_ms \([-0-9.]*\) pid \([0-9]*\)$/\1/p' <<<"$line")
    local pid
    pid=$(sed -n 's/^settled_ms [-0-9.]* pid \([0-9]*\)$/\1/p' <<<"$line")
    extra=$(sed -n 's/^extra //p' <<<"$line")
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null || true
    echo "$label $mode $settled ${extra:-- -}"
}

results=$work/results
for ((r = 1; r <= rounds; ++r)); do
    for entry in "$@"; do
        IFS='|' read -r label windowed fullscreen <<<"$entry"
        one_start "$label" windowed "$windowed" | tee -a "$results"
        one_start "$label" fullscreen "$fullscreen" | tee -a "$results"
    done
done
echo "--- medians over $rounds rounds (settled ms; resident MiB at 10 s; idle CPU % of a core, 10-20 s)"
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for entry in "$@"; do
    label=${entry%%|*}
    w=$(awk -v l="$label" '$1 == l && $2 == "windowed" { print $3 }' "$results" | median)
    f=$(awk -v l="$label" '$1 == l && $2 == "fullscreen" { print $3 }' "$results" | median)
    m=$(awk -v l="$label" '$1 == l && $2 == "windowed" { print $4 / 1024 }' "$results" | median)
    c=$(awk -v l="$label" '$1 == l && $2 == "windowed" { print $5 }' "$results" | median)
    printf '%-10s settled windowed %7s ms   fullscreen %7s ms   resident %6.1f MiB   idle CPU %5s %%\n' "$label" "$w" "$f" "$m" "$c"
done
