#!/usr/bin/env bash
# Root passes every permission check, so the permission tests skip
# themselves when run as root. Under root this runs them again as an
# ordinary user (nobody, 65534) from a copy of the test program that user
# can read, and fails unless every one of them really ran and passed.
# Usage: run.sh path/to/gradebook_tests [gtest filter]
set -euo pipefail
tests=$1
filter=${2:-FilesPermissions.*}
user=65534
if [ "$(id -u)" -ne 0 ]; then
    echo "not root: the permission tests run in the ordinary test run"
    exit 77
fi
command -v setpriv >/dev/null || { echo "FAIL: setpriv is needed to drop root"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
install -m 755 "$tests" "$scratch/gradebook_tests"
install -d -m 700 -o "$user" -g "$user" "$scratch/tmp"
cd "$scratch/tmp"

status=0
output=$(TMPDIR="$scratch/tmp" HOME="$scratch/tmp" \
    setpriv --reuid="$user" --regid="$user" --clear-groups --inh-caps=-all \
    "$scratch/gradebook_tests" --gtest_filter="$filter" 2>&1) || status=$?
echo "$output"
[ "$status" -eq 0 ] || { echo "FAIL: the permission tests failed as user $user"; exit 1; }
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
    echo "FAIL: a permission test skipped itself as user $user"
    exit 1
fi
grep -Eq '^\[  PASSED  \] [1-9][0-9]* test' <<<"$output" || { echo "FAIL: no permission test ran"; exit 1; }
