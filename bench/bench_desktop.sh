#!/usr/bin/env bash
# Runs bench_desktop with an X display: the current one, else a virtual one from xvfb-run (Debian: xvfb xauth).
# Usage: bench/bench_desktop.sh [BUILD_DIR] [benchmark options]   (BUILD_DIR: build, configured with -DSTARCOUNT_BENCH=ON)
set -euo pipefail
build=${1:-build}
shift || true
bench="$build/bench/bench_desktop"
[[ -x $bench ]] || { echo "no $bench: configure with -DSTARCOUNT_BENCH=ON and build the bench_desktop target" >&2; exit 1; }
if [[ -n ${DISPLAY:-} ]]; then
    exec "$bench" "$@"
fi
command -v xvfb-run >/dev/null || { echo "no X display and no xvfb-run (Debian package xvfb)" >&2; exit 1; }
exec xvfb-run -a -s "-screen 0 1000x600x24" "$bench" "$@"
