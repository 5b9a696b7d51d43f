#!/usr/bin/env bash
# Renders the hand-written SVG pictures in resources/pictures/ to the PNGs that are committed and
# compiled in (resources/images/) or installed (data/icons/), and to the Windows program's icons
# (resources/images/*.ico), which hold each picture at the sizes of the usual display scales. Run it
# after editing a picture.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh librsvg2-bin fonts-dejavu-core icoutils

pictures=resources/pictures
render() {  # source, width, height, output
  rsvg-convert --width "$2" --height "$3" --output "$4" "$pictures/$1"
}

render morvane.svg 256 256 resources/images/morvane.png
render rename.svg 22 22 resources/images/rename.png
render banner.svg 323 103 resources/images/banner.png
for size in 48 128; do
  render morvane.svg "$size" "$size" "data/icons/morvane-$size.png"
done

# icon, sizes...: one icon of the picture at each size; the largest, 256, is kept as PNG, as the
# system takes it.
icon() {
  local source=$1 output=$2
  shift 2
  local sizes=() work
  work=$(mktemp -d)
  for size in "$@"; do
    render "$source" "$size" "$size" "$work/$size.png"
    if [ "$size" -eq 256 ]; then sizes+=("--raw=$work/$size.png"); else sizes+=("$work/$size.png"); fi
  done
  icotool --create --output "$output" "${sizes[@]}"
  rm -rf "$work"
}
icon morvane.svg resources/images/morvane.ico 16 20 24 32 40 48 64 256
icon rename.svg resources/images/rename.ico 22 28 33 44
