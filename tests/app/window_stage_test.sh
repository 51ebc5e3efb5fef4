#!/usr/bin/env bash
# The window takes its stage from the content as the headless driver does: the runtime's test content, whose stage
# is 400 x 300, plays in a 1000 x 600 window as the stage at twice its size in a letterbox, and shows what the
# driver renders for the same tick at the same scale.
#
# Usage: window_stage_test.sh STARCOUNT_EXECUTABLE TEST_CONTENT_FOLDER
# Exit status: 0 passed, 1 failed, 77 skipped (no xvfb-run or python3; on CI a failure).
set -uo pipefail

exe=${1:?usage: window_stage_test.sh STARCOUNT_EXECUTABLE TEST_CONTENT_FOLDER}
content=${2:?}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# A missing tool skips the test (77), except on CI (CI=true), where it fails: CI must run every test.
skip() {
    echo "SKIP: $*"
    [[ ${CI:-} == true ]] && { echo "FAIL: CI=true and a tool this test needs is missing"; exit 1; }
    exit 77
}
for tool in xvfb-run python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (Debian packages: xvfb xauth python3)"
done
if [[ -z ${WINDOW_TEST_DISPLAY_READY:-} ]]; then
    WINDOW_TEST_DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 1000x600x24" "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/window_stage_test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    cat "$work/app.log" 2>/dev/null
    exit 1
}

ticks=5
printf 'tick %d\nscreenshot %s\n' "$ticks" "$work/headless.png" \
    | "$exe" --headless --bare --assets "$content" --scale 2 >"$work/headless.out" 2>&1 || fail "headless: $(tail -1 "$work/headless.out")"

env -u STARCOUNT_FULLSCREEN HOME="$work" XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy \
    "$exe" --bare --assets "$content" --windowed --debug --data-dir "$work/data" \
    --capture "$work/window.png" --capture-after "$ticks" >"$work/app.log" 2>&1 &
app=$!
for ((i = 0; i < 200; ++i)); do
    [[ -s $work/window.png ]] && break
    kill -0 "$app" 2>/dev/null || fail "the window ended before its picture"
    sleep 0.05
done
kill -TERM "$app" 2>/dev/null
wait "$app" 2>/dev/null
[[ -s $work/window.png ]] || fail "no picture from the window"

# 1000 x 600 holds the 400 x 300 stage at 2, centred: 100 pixels of letterbox on each side.
python3 "$here/window_checks.py" compare "$work/window.png" "$work/headless.png" --offset 100,0 \
    --tolerance 8 --max-outliers 40 --diff "$work/diff.png" || fail "the window does not show the stage the driver renders"
echo "window and driver agree on a 400 x 300 stage"
