#!/bin/sh
# Checks that each program given loads none of the window libraries: the GUI
# libraries of wxWidgets (core, stc, html, ...), GTK, GDK and X11. The pure
# rules (the nestwick_rules library) link wxBase alone, and model_tests
# links them alone, so a pure file that starts calling a window no longer
# links; this check fails as soon as model_tests (or the compiler stand-in)
# is linked with the window libraries again.
#
# Usage: check_window_free.sh <program>...
set -u
status=0
for program in "$@"; do
    if [ ! -x "$program" ]; then
        echo "check_window_free: no program $program" >&2
        status=1
        continue
    fi
    libraries=$(ldd "$program") || { status=1; continue; }
    window=$(printf '%s\n' "$libraries" | grep -E 'libwx_gtk|libgtk|libgdk|libX11' || true)
    if [ -n "$window" ]; then
        echo "$program loads window libraries:" >&2
        printf '%s\n' "$window" >&2
        status=1
    fi
done
exit $status
