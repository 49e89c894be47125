#!/bin/sh
# Runs a test program with the rights of an ordinary user.
#
# Some tests check what the program does with files and folders the user may
# not read or write (the AsUserTest tests of gui_tests). Root passes every
# such check, so when this script runs as root (as CI does) it runs the
# program as the user "nobody" instead; as any other user it just runs it.
#
# For "nobody" it prepares a private folder that the user owns, removed
# afterwards, holding:
#   - HOME (the test program makes its own HOME below TMPDIR as well);
#   - TMPDIR, where the test program keeps its temporary folders;
#   - XDG_RUNTIME_DIR, which the desktop libraries want to be the user's own;
#   - a copy of the X display's authority file (xvfb-run keeps the original
#     where only root may read it), named by XAUTHORITY.
# The build folder must be open to others, as it is after a clone with the
# usual umask; when "nobody" cannot run the program from there (a clone
# below root's home), the program and what lies beside it are copied into
# the private folder and run from the copy.
#
# Usage: run_as_user.sh PROGRAM [ARGUMENT...]
set -eu

if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
# Listing the tests needs no other user.
for arg in "$@"; do
    case "$arg" in
        --gtest_list_tests*) exec "$@" ;;
    esac
done

user=nobody
group=$(id -gn "$user")
private=$(mktemp -d "${TMPDIR:-/tmp}/nestwick-user-XXXXXX")
trap 'rm -rf "$private"' EXIT
mkdir -m 700 "$private/home" "$private/tmp" "$private/runtime"

if [ -n "${XAUTHORITY:-}" ] && [ -r "$XAUTHORITY" ]; then
    cp "$XAUTHORITY" "$private/Xauthority"
    XAUTHORITY=$private/Xauthority
    export XAUTHORITY
fi
# The sanitizers' options, with their suppressions file (if any) replaced
# by a copy in the private folder: the original may lie where the user
# cannot read it.
with_readable_suppressions() {
    file=$(printf '%s\n' "$1" | tr ':' '\n' | sed -n 's/^suppressions=//p')
    if [ -z "$file" ] || [ ! -r "$file" ]; then
        printf '%s' "$1"
        return
    fi
    copy=$private/$(basename "$file")
    cp "$file" "$copy"
    printf '%s' "$1" | sed "s|suppressions=[^:]*|suppressions=$copy|"
}
if [ -n "${LSAN_OPTIONS:-}" ]; then
    LSAN_OPTIONS=$(with_readable_suppressions "$LSAN_OPTIONS")
    export LSAN_OPTIONS
fi
if [ -n "${UBSAN_OPTIONS:-}" ]; then
    UBSAN_OPTIONS=$(with_readable_suppressions "$UBSAN_OPTIONS")
    export UBSAN_OPTIONS
fi
# The session bus, if any, is root's.
unset DBUS_SESSION_BUS_ADDRESS
chown -R "$user:$group" "$private"
chmod 711 "$private"

program=$1
shift
as_user() {
    HOME=$private/home TMPDIR=$private/tmp XDG_RUNTIME_DIR=$private/runtime \
        setpriv --reuid="$user" --regid="$group" --clear-groups -- "$@"
}
if ! as_user test -x "$program"; then
    # The program finds its catalogues, help book, sample project and the
    # compiler stand-in beside itself, so those come along; the other test
    # programs do not.
    folder=$(dirname "$program")
    mkdir "$private/bin"
    for entry in "$folder"/*; do
        case "$(basename "$entry")" in
            *_tests|bench_*|nestwick) ;;
            *) cp -R "$entry" "$private/bin/" ;;
        esac
    done
    cp "$program" "$private/bin/"
    program=$private/bin/$(basename "$program")
    if [ "${NESTWICK_BIN_DIR:-}" = "$folder" ]; then
        NESTWICK_BIN_DIR=$private/bin
        export NESTWICK_BIN_DIR
    fi
    chown -R "$user:$group" "$private/bin"
fi

# The working folder may be one the user cannot read either (the file
# chooser opens there); the private folder serves instead.
cd "$private"
# Not exec: the private folder is removed when the program ends.
status=0
as_user "$program" "$@" || status=$?
exit "$status"
