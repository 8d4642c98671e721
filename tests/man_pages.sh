#!/usr/bin/env bash
# Every man page in man/ renders without a warning or an error.
# Usage: man_pages.sh SRC
set -u
status=0
pages=("$1"/man/*.1)
[ -f "${pages[0]}" ] || { echo "FAIL: no man pages in $1/man"; exit 1; }
for page in "${pages[@]}"; do
    warnings=$(groff -man -ww -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
        echo "FAIL: $page:"
        printf '%s\n' "$warnings"
        status=1
    fi
done
[ "$status" = 0 ] && echo "man pages: ${#pages[@]} render without warnings"
exit "$status"
