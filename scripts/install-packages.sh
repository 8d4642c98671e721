#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, test and package
# that are not installed yet, and says which; nothing when all are present.
# apt-get runs as root, else through sudo.
set -euo pipefail

PACKAGES="cmake g++ make libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev
tmux util-linux libxlsxwriter-dev libzip-dev libexpat1-dev libhpdf-dev poppler-utils python3 groff-base dpkg-dev pkg-config locales"

missing=""
for p in $PACKAGES; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "install-packages: installing$missing"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "install-packages: not root and no sudo: install$missing by hand" >&2
    exit 1
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
# shellcheck disable=SC2086 # one word per package
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
