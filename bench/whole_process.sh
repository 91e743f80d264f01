#!/bin/bash
# Whole-process figures with hyperfine, side by side in one run:
#   - start-up: a headless run to the main menu against `true`;
#   - `dova render` of a 1,000- and a 100,000-object drawing to PNG, against
#     hp2xx turning the HP-GL of the same drawing into a PNG;
#   - the 1,000-object render with 2,000 other files on each drive against
#     drives holding only their own files.
# The drawings repeat the objects of the sample graph files of the library
# diskette (symbols, texts in the five fonts, outlines with paint fills).
#
#   bench/whole_process.sh [BUILD_DIR] [extra hyperfine options]
#
# BUILD_DIR defaults to build/release. Needs hyperfine and hp2xx (Debian
# packages of the same names).
set -euo pipefail

build=${1:-build/release}
shift || true
dova=$(realpath "$build/app/dova")
for tool in hyperfine hp2xx; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (apt-get install $tool)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
empty=$work/empty
crowded=$work/crowded

# The first run with a new root writes the library diskette into drive A.
"$dova" render A:FARM -o "$work/farm.png" --root "$empty" >/dev/null

# Objects start at a record whose first item is the quoted kind followed by
# 14 numbers; the lines up to the next such record belong to the object.
make_drawing() {
    local count=$1
    shift
    cat "$@" | tr -d '\032' | awk -v count="$count" '
        /^"[^"]*"(,-?[0-9]+)+\r?$/ && split($0, items, ",") == 15 { objects[++n] = $0 "\n"; next }
        n > 0 { objects[n] = objects[n] $0 "\n" }
        END { for (i = 0; i < count; ++i) printf "%s", objects[i % n + 1]; printf "\032" }'
}

samples=("$empty"/A/{FARM,FLOWCHRT,NOTES,GROUP1,GROUP2,GROUP3,GROUP4,GROUP5,GROUP6,FONT1,FONT2,FONT3,FONT4,FONT5}.GRF)
make_drawing 1000 "${samples[@]}" >"$empty/B/OBJ1K.GRF"
make_drawing 100000 "${samples[@]}" >"$empty/B/OBJ100K.GRF"
"$dova" render B:OBJ1K -o "$work/obj1k.hpgl" --root "$empty"
"$dova" render B:OBJ100K -o "$work/obj100k.hpgl" --root "$empty"

cp -r "$empty" "$crowded"
for drive in A B C D; do
    for i in $(seq -w 1 2000); do : >"$crowded/$drive/FILE$i.TXT"; done
done

printf 'x' >"$work/menu.keys"
# The library and font files are kept in memory between opens only once they
# are a few seconds old, as they are in use.
sleep 3
cd "$work"
hyperfine --warmup 3 -N "$@" \
    -n true 'true' \
    -n 'start-up to the menu' "$dova --headless --root $empty --keys $work/menu.keys" \
    -n 'dova 1,000 objects' "$dova render B:OBJ1K -o $work/obj1k.png --root $empty" \
    -n 'hp2xx 1,000 objects' "hp2xx -q -m png -f $work/hp1k.png $work/obj1k.hpgl" \
    -n 'dova 1,000 objects, 2,000 files a drive' "$dova render B:OBJ1K -o $work/obj1k.png --root $crowded"
hyperfine --warmup 1 --runs 5 -N "$@" \
    -n 'dova 100,000 objects' "$dova render B:OBJ100K -o $work/obj100k.png --root $empty" \
    -n 'hp2xx 100,000 objects' "hp2xx -q -m png -f $work/hp100k.png $work/obj100k.hpgl"
