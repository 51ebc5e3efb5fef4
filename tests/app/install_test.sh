#!/usr/bin/env bash
# `cmake --install` into a temporary prefix places the binary, the content, the .desktop file, the AppStream metainfo
# and the icon; the installed binary, started from another folder, reads the installed content, and the build-tree
# binary finds the source tree's content by itself. The installed app draws the number board, numerals in the
# bundled fonts, as its reference screenshot shows it: an install without its fonts draws boxes and fails.
#
# Usage: install_test.sh CMAKE_COMMAND BUILD_DIR BUILD_TREE_STARCOUNT
set -uo pipefail

cmake=${1:?usage: install_test.sh CMAKE_COMMAND BUILD_DIR BUILD_TREE_STARCOUNT}
build=${2:?}
built_exe=${3:?}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/install_test.XXXXXX")
elsewhere=$(mktemp -d "${TMPDIR:-/tmp}/install_test_cwd.XXXXXX")
trap 'rm -rf "$prefix" "$elsewhere"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}
# The validators are optional here, except on CI (CI=true), which must run every check.
validator() {
    command -v "$1" >/dev/null && return 0
    [[ ${CI:-} == true ]] && fail "CI=true and $1 is not installed (Debian package $2)"
    echo "$1 is not installed (Debian package $2): not validated"
    return 1
}

"$cmake" --install "$build" --prefix "$prefix" >"$elsewhere/install.log" 2>&1 || { cat "$elsewhere/install.log"; fail "cmake --install failed"; }

for file in bin/starcount share/starcount/assets/manifest.json share/starcount/assets/sounds/_1.ogg \
    share/applications/starcount.desktop share/metainfo/org.starcount.starcount.metainfo.xml \
    share/icons/hicolor/256x256/apps/starcount.png; do
    [[ -s $prefix/$file ]] || fail "$file was not installed"
done
[[ -x $prefix/bin/starcount ]] || fail "bin/starcount is not executable"
grep -qx 'Exec=starcount' "$prefix/share/applications/starcount.desktop" || fail "the .desktop file does not start starcount"
grep -qx 'Icon=starcount' "$prefix/share/applications/starcount.desktop" || fail "the .desktop file does not name the icon"
if validator desktop-file-validate desktop-file-utils; then
    desktop-file-validate "$prefix/share/applications/starcount.desktop" || fail "the .desktop file is not valid"
fi
metainfo=$prefix/share/metainfo/org.starcount.starcount.metainfo.xml
grep -q '<launchable type="desktop-id">starcount.desktop</launchable>' "$metainfo" \
    || fail "the metainfo does not name the installed .desktop file"
if validator appstreamcli appstream; then
    appstreamcli validate --no-net "$metainfo" >"$elsewhere/metainfo.log" 2>&1 \
        || { cat "$elsewhere/metainfo.log"; fail "the installed metainfo is not valid"; }
fi
[[ $(head -c 8 "$prefix/share/icons/hicolor/256x256/apps/starcount.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] \
    || fail "the icon is not a PNG file"

script=$'tick\nexpect frame ~ Scene_MAin 1 .*'
run() { (cd "$elsewhere" && env -u STARCOUNT_ASSETS "$@" --headless --script - <<<"$script"); }

out=$(run "$prefix/bin/starcount") || fail "the installed app did not run the home screen: $out"
out=$(run "$built_exe") || fail "the build-tree app did not find its content: $out"

here=$(cd "$(dirname "$0")" && pwd)
board=$'tick\ntap button_1\ntick\ntap button_1\nuntil frame = Scene_1 1 THE_Main_NUMBERS\nscreenshot board.png'
out=$(cd "$elsewhere" && env -u STARCOUNT_ASSETS "$prefix/bin/starcount" --headless --script - <<<"$board") \
    || fail "the installed app did not open the number board: $out"
python3 "$here/window_checks.py" compare "$elsewhere/board.png" "$here/../numbers/reference/board_arabic.png" \
    --tolerance 24 --max-outliers 400 --diff "$build/install_board.diff.png" \
    || { cp "$elsewhere/board.png" "$build/install_board.actual.png"; fail "the installed app's number board differs from its reference (see $build/install_board.actual.png)"; }

# The installed app must be reading the installed content: spoil it and it can no longer start.
echo '{' >"$prefix/share/starcount/assets/manifest.json"
out=$(run "$prefix/bin/starcount")
status=$?
((status == 2)) || fail "with its installed content spoilt the installed app still started (status $status: $out)"
echo "PASS: installed to $prefix and ran from $elsewhere"
