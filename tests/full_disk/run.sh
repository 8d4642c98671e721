#!/usr/bin/env bash
# The workbook export where the disk is full: runs the ExportFullDisk tests
# again in a private mount namespace whose /tmp is a small tmpfs, with a
# folder on the real disk (/var/tmp) for a workbook that has room. Skipped
# (77) where no private namespace can be made (not root, no unshare, a
# container that forbids it); fails unless every one of the tests really
# ran and passed.
# Usage: run.sh path/to/gradebook_tests
set -euo pipefail
tests=$1
filter=ExportFullDisk.*
[ "$(id -u)" -eq 0 ] || { echo "not root: no private /tmp can be mounted"; exit 77; }
command -v unshare >/dev/null || { echo "no unshare: no private /tmp can be mounted"; exit 77; }
unshare -m true 2>/dev/null || { echo "unshare -m cannot run here"; exit 77; }

# The private /tmp hides whatever lies under /tmp, the build tree too: the
# test program and the folder with room go to /var/tmp.
roomy=$(mktemp -d /var/tmp/gradebook-full-disk.XXXXXX) || { echo "no folder can be made in /var/tmp"; exit 77; }
trap 'rm -rf "$roomy"' EXIT
case $(realpath "$roomy") in /tmp/*) echo "/var/tmp lies under /tmp: no folder with room"; exit 77 ;; esac
install -m 755 "$tests" "$roomy/gradebook_tests"
mkdir "$roomy/out"

status=0
output=$(unshare -m --propagation private bash -c '
    mount -t tmpfs -o size=4m,mode=1777 tmpfs /tmp || exit 3
    cd "$1" || exit 3
    exec env -u TMPDIR GRADEBOOK_SMALL_TMP=/tmp GRADEBOOK_ROOMY_DIR="$1/out" "$1/gradebook_tests" --gtest_filter="$2"
' full-disk "$roomy" "$filter" 2>&1) || status=$?
echo "$output"
[ "$status" -ne 3 ] || { echo "FAIL: no tmpfs could be mounted on the private /tmp, or its folder not entered"; exit 1; }
[ "$status" -eq 0 ] || { echo "FAIL: the full-disk tests failed"; exit 1; }
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
    echo "FAIL: a full-disk test skipped itself in the private /tmp"
    exit 1
fi
# The library's own messages never reach the teacher.
if grep -q '\[ERROR\]' <<<"$output"; then
    echo "FAIL: the workbook library's own message came through"
    exit 1
fi
grep -Eq '^\[  PASSED  \] [1-9][0-9]* test' <<<"$output" || { echo "FAIL: no full-disk test ran"; exit 1; }
