#!/usr/bin/env bash
# make screenshots: renders every screen of the program, filled from a fresh
# demo installation folder, to PNG files. Needs no display (offscreen).
set -euo pipefail
build=$1; out=$2
bin="$(cd "$build/bin" && pwd)"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
demo="$out/demo"

rm -rf "$demo"
"$bin/zoravinctl" init "$demo" --demo >/dev/null
# The offscreen platform's remarks about window hints are of no interest here.
QT_QPA_PLATFORM=offscreen "$bin/zoravin_screenshots" "$demo" "$out" \
  2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)
# The sample report as printed: its PDF's pages as pictures.
pdftoppm -r 96 -png "$out/41-sample-report.pdf" "$out/41-sample-report"
# The monthly reports of the demo month, every page.
for report in 44-monthly-nutrition 45-monthly-quantities; do
  pdftoppm -r 96 -png "$out/$report.pdf" "$out/$report"
done
