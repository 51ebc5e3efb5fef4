#!/usr/bin/env bash
# The start-up figures of bench/start_bench.sh for starcount and, when they are installed, two peers measured the
# same way in the same run (interleaved rounds). It installs nothing; to include the peers on Debian:
#   sudo apt-get install gcompris-qt tuxmath
# Usage: bench/peers.sh [ROUNDS] [STARCOUNT_EXECUTABLE]
set -euo pipefail
PATH=$PATH:/usr/games # where Debian installs them
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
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
