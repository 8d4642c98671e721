#!/usr/bin/env bash
# make install's step into a DESTDIR with PREFIX=/usr: every command of
# the build, every man page and the guide, nothing else; the commands
# executable and the installed grade book answering --version.
# Usage: run.sh SRC BUILD-DIR
set -u
src=$(realpath "$1")
build=$(realpath "$2")
source "$(dirname "$0")/files.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
destdir=$work/root

DESTDIR="$destdir" cmake --install "$build" --prefix /usr >install.log 2>&1 || {
    cat install.log
    echo "FAIL: cmake --install failed"
    exit 1
}
(cd "$destdir/usr" && find . -type f | sed 's|^\./||') >installed.txt
check_installed_files "$src" installed.txt || exit 1
for command in "$destdir"/usr/bin/*; do
    [ -x "$command" ] || { echo "FAIL: $command is not executable"; exit 1; }
done
[ "$("$destdir/usr/bin/gradebook" --version)" = "gradebook 1.0.0" ] || {
    echo "FAIL: the installed gradebook does not answer --version"
    exit 1
}
echo "install: all checks passed"
