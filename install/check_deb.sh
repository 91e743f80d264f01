#!/bin/sh
# Checks a built Debian package: unpacked into a clean folder, it holds the
# program, the manual page, the desktop entry, the icon and the metainfo; its
# dependencies came from the shared libraries; and the unpacked program runs
# and converts the sample drawing of its bundled diskette.
#   check_deb.sh dova_VERSION_ARCH.deb
set -eu
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg -x "$deb" "$work/root"

failed=0
for file in usr/bin/dova \
            usr/share/man/man1/dova.1.gz \
            usr/share/applications/org.dova.Dova.desktop \
            usr/share/icons/hicolor/scalable/apps/org.dova.Dova.svg \
            usr/share/metainfo/org.dova.Dova.metainfo.xml \
            usr/share/doc/dova/NOTICE; do
    [ -s "$work/root/$file" ] || { echo "$deb: no $file" >&2; failed=1; }
done
[ -x "$work/root/usr/bin/dova" ] || { echo "$deb: usr/bin/dova is not executable" >&2; failed=1; }
gzip -dc "$work/root/usr/share/man/man1/dova.1.gz" | grep -q '^\.TH DOVA 1' ||
    { echo "$deb: the manual page is not dova(1)" >&2; failed=1; }

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libpng16-16 libsdl2-2.0-0; do
    echo "$depends" | grep -q "$library" || { echo "$deb: Depends lacks $library: $depends" >&2; failed=1; }
done

"$work/root/usr/bin/dova" --version
"$work/root/usr/bin/dova" render --root "$work/drives" FARM -o "$work/farm.png"
[ -s "$work/farm.png" ] || { echo "$deb: the unpacked program drew nothing" >&2; failed=1; }
[ $failed = 0 ] && echo "$deb: complete (Depends: $depends)"
exit $failed
