#!/bin/sh
# Checks the German and French catalogues against the texts the program
# really shows: every text marked for translation in the program's sources
# (app, model, resources, tools) must be in both catalogues with a
# translation that is neither empty nor fuzzy, and a catalogue may hold no
# text the sources no longer have (live or "#~" obsolete), so that stale
# translations are removed instead of piling up.
#
# Besides that each translation must keep what the program builds on:
# format specifiers, one mnemonic "&" where the text has one, and the
# leading and trailing blanks, tabs, line feeds, backslashes and double
# quotes (texts are glued together, and "\Projects" is a path piece).
# And every translation must be writable in ISO 8859-1: templates and the
# compiler log are written in it, and translated texts go into them (the
# new egg's name, the file name placeholders, the template's comments), so
# a character such as the French "oe" ligature would come back as "?" and
# no longer match its translation.
#
# Usage: check_catalogues.sh <source folder> <work folder>
# To bring a catalogue up to date after the texts changed, merge the
# template this script leaves in the work folder, then translate the new
# (empty) entries:
#   msgmerge --update --backup=none --no-fuzzy-matching --no-wrap --add-location=file \
#            locale/de/nestwick.po <work folder>/nestwick.pot
#   msgattrib --no-obsolete --no-wrap -o locale/de/nestwick.po locale/de/nestwick.po
set -u

source_dir=${1:?source folder}
work_dir=${2:?work folder}
languages="de fr"

for tool in xgettext msgcmp msgattrib msgfmt msgcat msgconv awk; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "check_catalogues: '$tool' is missing (package gettext)" >&2
        exit 1
    fi
done

mkdir -p "$work_dir" || exit 1
pot=$work_dir/nestwick.pot
rm -f "$pot"

cd "$source_dir" || exit 1
sources=$(find app model resources tools \( -name '*.cpp' -o -name '*.h' \) -type f | LC_ALL=C sort)
# shellcheck disable=SC2086 # the file names have no blanks
xgettext --language=C++ --from-code=UTF-8 -k_ -kwxTRANSLATE -kwxGetTranslation \
         --add-location=file --no-wrap -o "$pot" $sources || exit 1
if [ ! -s "$pot" ]; then
    echo "check_catalogues: no translatable text found in the sources" >&2
    exit 1
fi
echo "$(grep -c '^msgid ' "$pot") texts in the sources (minus the header)"

failed=0
fail() {
    echo "FAIL [$1]: $2" >&2
    failed=1
}

# Prints the entries whose translation does not start and end with the same
# blanks, tabs, line feeds, backslashes or double quotes as its text, and
# the file-chooser filters ("Label|*.ext|...") whose patterns differ from
# the text's: only the labels are translated. Works on the escaped form, so
# "\n" is the two characters \ and n.
edge_mismatches() {
    msgcat --no-wrap --no-location "$1" | awk '
        function lead(s)  { match(s, /^( |\\t|\\n|\\"|\\\\)*/); return substr(s, 1, RLENGTH) }
        function trail(s) { match(s, /( |\\t|\\n)*$/); return substr(s, RSTART) }
        function unquote(line, start) { return substr(line, start, length(line) - start) }
        function same_patterns(a, b,    n, m, x, y, i) {
            n = split(a, x, "|"); m = split(b, y, "|")
            if (n != m) return 0
            for (i = 2; i <= n; i += 2) if (x[i] != y[i]) return 0
            return 1
        }
        function flush() {
            if (id != "" && str != "" && (lead(id) != lead(str) || trail(id) != trail(str) ||
                                          (id ~ /\|\*/ && !same_patterns(id, str))))
                printf "  \"%s\"\n    -> \"%s\"\n", id, str
            id = ""; str = ""; part = ""
        }
        /^msgid "/  { flush(); id = unquote($0, 8); part = "id"; next }
        /^msgstr "/ { str = unquote($0, 9); part = "str"; next }
        /^"/        { if (part == "id") id = id unquote($0, 2); else if (part == "str") str = str unquote($0, 2); next }
                    { flush() }
        END         { flush() }'
}

# Prints the texts that msgcmp reports as not defined, from the template
# (msgcmp names a line of the entry, not necessarily its msgid line).
show_missing() {
    sed -n 's/^.*nestwick\.pot:\([0-9]*\): this message is used but not defined.*$/\1/p' "$1" |
    awk -v pot="$pot" '
        { wanted[$1] = 1 }
        END {
            n = 0
            while ((getline line < pot) > 0) {
                n++
                if (line ~ /^msgid /) { entry = line; hit = 0 }
                else if (line ~ /^"/ && entry != "") entry = entry "\n        " line
                else if (line ~ /^msgstr /) { if (wanted[n]) hit = 1 }
                else if (line == "") { if (hit) print "  missing: " entry; entry = ""; hit = 0 }
                if (wanted[n]) hit = 1
            }
            if (hit) print "  missing: " entry
        }'
}

for lang in $languages; do
    po=locale/$lang/nestwick.po
    if [ ! -f "$po" ]; then
        fail "$lang" "$po is missing"
        continue
    fi

    if ! grep -q '^"Content-Type: text/plain; charset=UTF-8\\n"' "$po"; then
        fail "$lang" "$po does not declare charset=UTF-8"
    fi

    # Every text of the sources, translated and not fuzzy.
    if ! msgcmp --no-fuzzy-matching "$po" "$pot" 2>"$work_dir/missing-$lang.txt"; then
        grep -v -e 'warning: this message is not used' -e 'this message is used but not defined' \
            "$work_dir/missing-$lang.txt" >&2
        show_missing "$work_dir/missing-$lang.txt" >&2
        fail "$lang" "texts of the sources that $po lacks, leaves empty or marks fuzzy (above)"
    fi

    # No text the sources no longer have.
    if ! msgcmp --no-fuzzy-matching --use-untranslated --use-fuzzy "$pot" "$po" \
            2>"$work_dir/obsolete-$lang.txt"; then
        cat "$work_dir/obsolete-$lang.txt" >&2
        fail "$lang" "$po holds texts that are no longer in the sources (above)"
    fi
    obsolete=$(msgattrib --only-obsolete "$po" | grep -c '^#~ msgid ')
    if [ "$obsolete" -ne 0 ]; then
        fail "$lang" "$po holds $obsolete '#~' obsolete entries (msgattrib --no-obsolete removes them)"
    fi

    # Format specifiers, header, and one "&" where the text has one.
    if ! msgfmt --check --check-accelerators='&' -o /dev/null "$po"; then
        fail "$lang" "msgfmt finds faults in $po (above)"
    fi

    if ! msgconv --to-code=ISO-8859-1 -o /dev/null "$po"; then
        fail "$lang" "$po has characters that ISO 8859-1 cannot hold (above)"
    fi

    mismatches=$(edge_mismatches "$po")
    if [ -n "$mismatches" ]; then
        echo "$mismatches" >&2
        fail "$lang" "translations in $po that do not keep the text's leading or trailing blanks, tabs, line feeds, backslashes or quotes, or a filter's patterns (above)"
    fi
done

if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "The catalogues ($languages) are complete."
