#!/usr/bin/env bash
# Renders the hand-written SVG pictures in resources/pictures/ to the PNGs that are committed and
# compiled in (resources/images/) or installed (data/icons/). Run it after editing a picture.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh librsvg2-bin fonts-dejavu-core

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
