#!/usr/bin/env bash
# make package: a Debian package holding every command, every man page and
# the guide under /usr, its dependencies naming the ncurses run-time
# library and the PDF library of the progress reports, and libzip and expat (the workbooks
# written and read). Skipped (77)
# where CPack has no DEB generator or the dpkg tools are missing.
# Usage: package.sh SRC
set -u
src=$(realpath "$1")
source "$(dirname "$0")/files.sh"
command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null || {
    echo "skipped: dpkg-deb or dpkg-shlibdeps missing"
    exit 77
}
cpack --help | sed -n '/^Generators/,$p' | grep -qE '^ +DEB +=' || {
    echo "skipped: CPack has no DEB generator"
    exit 77
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
rm -f "$src"/build/release/gradebook_*.deb
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$src" package >package.log 2>&1 || {
    tail -30 package.log
    echo "FAIL: make package failed"
    exit 1
}
debs=("$src"/build/release/gradebook_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: make package made no gradebook_*.deb"; exit 1; }
dpkg-deb -c "${debs[0]}" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./usr/||' >packaged.txt
check_installed_files "$src" packaged.txt || exit 1
depends=$(dpkg-deb -f "${debs[0]}" Depends)
for library in libncurses libxlsxwriter libzip libexpat libhpdf; do
    case "$depends" in *"$library"*) ;; *) echo "FAIL: Depends without $library: $depends"; exit 1 ;; esac
done
echo "package: all checks passed (${debs[0]##*/}; Depends: $depends)"
