# Shared by the install and package tests: checks that a list of installed
# files (one a line, relative to the prefix /usr) holds exactly every
# command with its man page, every man page of man/ and the guide. Usage:
# check_installed_files SRC LIST-FILE; prints what is wrong, status 1.
check_installed_files() {
    local src=$1 list=$2 expected page name
    expected=$(
        printf '%s\n' bin/gradebook bin/gradebook-csv share/man/man1/gradebook.1 share/man/man1/gradebook-csv.1 \
            share/doc/gradebook/guide.md
        for page in "$src"/man/*.1; do
            name=$(basename "$page" .1)
            printf '%s\n' "bin/$name" "share/man/man1/$name.1"
        done
    )
    expected=$(printf '%s\n' "$expected" | sort -u)
    if [ "$(sort "$list")" != "$expected" ]; then
        echo "installed files differ from those expected (< expected, > installed):"
        diff <(printf '%s\n' "$expected") <(sort "$list")
        return 1
    fi
}
