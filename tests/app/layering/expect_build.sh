#!/usr/bin/env bash
# Builds one probe target and checks the outcome: "builds", or "refuses HEADER" (the build fails because HEADER
# cannot be found from that library).
# Usage: expect_build.sh CMAKE_COMMAND BUILD_DIR TARGET builds|refuses [HEADER]
set -uo pipefail
cmake=$1 build=$2 target=$3 expect=$4 header=${5:-}
out=$("$cmake" --build "$build" --target "$target" 2>&1)
status=$?
if [[ $expect == builds ]]; then
    ((status == 0)) || { echo "$out"; echo "FAIL: $target should build"; exit 1; }
    exit 0
fi
((status != 0)) || { echo "FAIL: $target built, but it includes $header across the dependency rule"; exit 1; }
grep -E "${header}.*(No such file|not found)|(No such file|not found).*${header}" <<<"$out" >/dev/null \
    || { echo "$out"; echo "FAIL: $target failed for another reason than the missing $header"; exit 1; }
echo "$target: $header is out of reach, as it should be"
