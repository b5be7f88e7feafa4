#!/usr/bin/env bash
# render.sh [NAME...]: remakes the text-recognition corpus from pages/NAME.html: NAME.png,
# the page as a screen shows it, and NAME.txt, the text it shows (pages/truth.js). Without
# names it remakes every page. Only needed when a page changes: the PNGs and texts are
# committed, so tests and benchmarks need no browser.
#
# A page says how it is shown with meta tags in its head:
#   <meta name="corpus-window" content="WxH">  the browser window, in CSS pixels (1920x1080)
#   <meta name="corpus-scale" content="N">     device pixels per CSS pixel (1)
#   <meta name="corpus-screen" content="WxH">  a larger screen the page sits centred on, black
#                                              around it (none)
#
# Needs Debian's chromium and the fonts the pages use: fonts-dejavu-core fonts-liberation2
# fonts-noto-core fonts-noto-mono fonts-cantarell. Install them only to remake the corpus and
# remove them afterwards: Noto Sans then becomes the machine's default sans-serif font, and
# Qt's own text (which the tests measure) is no longer set in DejaVu Sans.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --hide-scrollbars --font-render-hinting=none)
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

chrome() {
  chromium "${flags[@]}" --user-data-dir="$work/profile" "$@" 2>/dev/null
}

meta() { # meta FILE NAME DEFAULT
  local value
  value=$(sed -n "s/.*<meta name=\"$2\" content=\"\([^\"]*\)\".*/\1/p" "$1" | head -n 1)
  echo "${value:-$3}"
}

# Without a screenshot to take, the headless window keeps room for a browser frame it does not
# draw, so the page's viewport is smaller than the window by a fixed amount: measure it once.
cat >"$work/probe.html" <<'HTML'
<html><body><script>document.body.textContent = 'viewport ' + innerWidth + ' ' + innerHeight;</script></body></html>
HTML
probe=$(chrome --window-size=1000,1000 --dump-dom "file://$work/probe.html" | sed -n 's/.*viewport \([0-9]*\) \([0-9]*\).*/\1 \2/p')
frame_width=$((1000 - ${probe% *}))
frame_height=$((1000 - ${probe#* }))

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for page in pages/*.html; do names+=("$(basename "$page" .html)"); done
fi

for name in "${names[@]}"; do
  page="$here/pages/$name.html"
  window=$(meta "$page" corpus-window 1920x1080)
  scale=$(meta "$page" corpus-scale 1)
  screen=$(meta "$page" corpus-screen "")
  size=${window/x/,}
  chrome --window-size="$size" --force-device-scale-factor="$scale" \
    --screenshot="$work/page.png" "file://$page" >/dev/null
  if [ -n "$screen" ]; then
    w=${window%x*} h=${window#*x} sw=${screen%x*} sh=${screen#*x}
    cat >"$work/screen.html" <<HTML
<html><body style="margin:0;background:#000;overflow:hidden">
<img src="page.png" style="position:absolute;left:$(((sw - w) / 2))px;top:$(((sh - h) / 2))px">
</body></html>
HTML
    chrome --window-size="${screen/x/,}" --screenshot="$here/$name.png" \
      "file://$work/screen.html" >/dev/null
  else
    mv "$work/page.png" "$here/$name.png"
  fi
  chrome --window-size="$((${window%x*} + frame_width)),$((${window#*x} + frame_height))" \
    --dump-dom "file://$page#truth" |
    tr '\n' '\r' |
    sed -e 's/.*<pre id="truth">//' -e 's/<\/pre>.*//' |
    tr '\r' '\n' |
    sed -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' -e "s/&#39;/'/g" -e 's/&nbsp;/ /g' \
        -e 's/&amp;/\&/g' -e 's/[[:space:]]*$//' |
    sed -e '/^$/N;/^\n$/D' -e '$a\' >"$here/$name.txt"
  if head -n 1 "$here/$name.txt" | grep -q '^PROBLEMS$'; then
    echo "$name: text the screen does not show:" >&2
    cat "$here/$name.txt" >&2
    exit 1
  fi
  echo "$name: $(identify -format '%wx%h' "$here/$name.png" 2>/dev/null || echo rendered)," \
    "$(wc -w <"$here/$name.txt") words"
done
