#!/bin/sh
# Renders the icon theme's sizes from the scalable icon. The PNGs are
# committed, so building needs no SVG renderer; run this after changing the
# SVG (needs rsvg-convert, Debian package librsvg2-bin).
set -e
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256 512; do
    mkdir -p "$size"
    rsvg-convert -w "$size" -h "$size" cz.ostrimar.Ostrimar.svg -o "$size/cz.ostrimar.Ostrimar.png"
done
