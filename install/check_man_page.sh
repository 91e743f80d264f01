#!/bin/sh
# Checks the manual page against the program's own help: every command of
# "dova --help" has a section "dova NAME" under COMMANDS, and the long options
# of the program (section OPTIONS) and of each command (its section) are the
# same in both, so that an option added to one is not missing from the other.
#   check_man_page.sh PATH/TO/dova PATH/TO/dova.1
set -eu
program=$1
page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Long options of one --help text, one a line, sorted.
help_options() {
    sed -n '/^Options:/,/^$/p' | grep -oE '^  (-[A-Za-z],)?--[a-z0-9-]+' | grep -oE -- '--[a-z0-9-]+' | sort -u
}

# Long options of the option items (".TP" and the line after it) in the part
# of the page from the line matching $1 to the next section heading.
page_options() {
    START=$1 awk '
        $0 ~ ENVIRON["START"] { inside = 1; next }
        inside && /^\.S[HS] / { inside = 0 }
        inside && after_tp { print; after_tp = 0; next }
        inside && /^\.TP/ { after_tp = 1 }
    ' "$page" | sed 's/\\-/-/g' | grep -oE -- '--[a-z0-9-]+' | sort -u
}

compare() {
    what=$1
    if ! diff -u "$work/help" "$work/page" > "$work/diff"; then
        echo "$what: the manual page and --help differ (- only in --help, + only in the page):" >&2
        tail -n +3 "$work/diff" | grep -E '^[-+]' >&2
        failed=1
    fi
}

failed=0
"$program" --help | help_options > "$work/help"
page_options '^\.SH OPTIONS' > "$work/page"
compare "dova"

commands=$("$program" --help | sed -n '/^Subcommands:/,/^$/p' | grep -oE '^  [a-z][a-z0-9-]*' | tr -d ' ')
[ -n "$commands" ] || { echo "no commands in dova --help" >&2; exit 1; }
for command in $commands; do
    heading="^\\.SS \"dova $(echo "$command" | sed 's/-/\\\\-/g') "
    if ! grep -qE "$heading" "$page"; then
        echo "dova $command: no section headed \"dova $command\" under COMMANDS in the manual page" >&2
        failed=1
        continue
    fi
    "$program" "$command" --help | help_options > "$work/help"
    page_options "$heading" > "$work/page"
    compare "dova $command"
done
page_commands=$(grep -oE '^\.SS "dova [a-z\\-]+' "$page" | sed 's/^\.SS "dova //; s/\\-/-/g')
for command in $page_commands; do
    echo "$commands" | grep -qx -- "$command" || { echo "dova $command: in the manual page, not in --help" >&2; failed=1; }
done
exit $failed
