#!/usr/bin/env bash
# Renders the hand-written SVG pictures in resources/pictures/ to the PNGs that are committed and
# compiled in (resources/images/) or installed (data/icons/), and the Windows icon
# (resources/images/morvane.ico). Run it after editing a picture.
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
# The sizes Windows shows an icon at (lists, menus, the title bar, Explorer's views); the largest
# kept as PNG, as Windows stores it.
sizes=$(mktemp -d)
trap 'rm -rf "$sizes"' EXIT
for size in 16 24 32 48 64 256; do
  render morvane.svg "$size" "$size" "$sizes/$size.png"
done
icotool --create --output resources/images/morvane.ico "$sizes"/{16,24,32,48,64}.png \
  --raw="$sizes/256.png"
