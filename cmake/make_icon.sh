#!/usr/bin/env bash
# make_icon.sh <drawing.svg> <output.ico> <fill|corner> <sizes>...
#
# "fill" covers the canvas. "corner" is for overlays, which Explorer lays over an item's whole icon: the
# drawing goes to the lower left, and takes a larger share of a small canvas so that it stays readable.
set -euo pipefail
drawing=$1 output=$2 layout=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

images=()
for size in "$@"; do
    height=$size
    [ "$layout" = fill ] || height=$((7 + size * 30 / 100))
    rsvg-convert --page-width="$size" --page-height="$size" --height="$height" --top=$((size - height)) \
        --output "$work/$size.png" "$drawing"
    # The largest image stays a PNG inside the icon; as a bitmap it would take 264 KiB.
    if [ "$size" -lt 256 ]; then images+=("$work/$size.png"); else images+=("--raw=$work/$size.png"); fi
done
icotool --create --output="$output" "${images[@]}"
