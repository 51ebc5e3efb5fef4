#!/usr/bin/env bash
# The desktop integration files pass their format's validator: the .desktop file desktop-file-validate, the
# AppStream metainfo `appstreamcli validate --no-net`; the metainfo's newest release is the project's version.
#
# Usage: desktop_files_test.sh desktop|metainfo FILE [PROJECT_VERSION]
# Exit status 0 passed, 1 failed, 77 skipped (the validator is not installed; on CI a failure).
set -uo pipefail

kind=${1:?usage: desktop_files_test.sh desktop|metainfo FILE [PROJECT_VERSION]}
file=${2:?}
case $kind in
    desktop) tool=desktop-file-validate; package=desktop-file-utils ;;
    metainfo) tool=appstreamcli; package=appstream ;;
    *) echo "unknown kind $kind"; exit 2 ;;
esac
# A missing tool skips the test (77), except on CI (CI=true), where it fails: CI must run every test.
skip() {
    echo "SKIP: $*"
    [[ ${CI:-} == true ]] && { echo "FAIL: CI=true and a tool this test needs is missing"; exit 1; }
    exit 77
}
command -v "$tool" >/dev/null || skip "$tool is not installed (Debian package: $package)"
if [[ $kind == desktop ]]; then
    out=$(desktop-file-validate "$file" 2>&1)
    status=$?
    # Hints are advice; anything else it prints (errors, warnings) fails the test.
    problems=$(grep -v ': hint: ' <<<"$out")
    if ((status != 0)) || [[ -n $problems ]]; then
        echo "FAIL: $out"
        exit 1
    fi
    grep -q '^Name\[ar\]=.' "$file" || { echo "FAIL: no Name[ar]"; exit 1; }
    grep -q '^Comment\[ar\]=.' "$file" || { echo "FAIL: no Comment[ar]"; exit 1; }
else
    appstreamcli validate --no-net --pedantic "$file" || { echo "FAIL: appstreamcli rejects $file"; exit 1; }
    if [[ -n ${3:-} ]]; then
        newest=$(grep -o '<release version="[^"]*"' "$file" | head -n 1 | sed 's/.*version="\([^"]*\)"/\1/')
        [[ $newest == "$3" ]] || { echo "FAIL: the newest release in $file is '$newest', the project is $3"; exit 1; }
    fi
fi
echo "PASS: $file"
