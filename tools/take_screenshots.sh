#!/bin/bash
# Takes the screenshots of the AppStream metadata from the real program on a virtual
# X display: the start window, the set-up window and the first question of a quiz of
# exam 61820. Run after a build (bash tools/dev.sh run or test):
#   bash tools/take_screenshots.sh [build folder] [output folder]
# The PNGs are kept in packaging/screenshots/ and published under the maker's site.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(readlink -f "${1:-build}")
out=$(readlink -f "${2:-packaging/screenshots}")
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/work" "$scratch/home" "$scratch/config"

cd "$scratch/work"
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" LANG=C.UTF-8 \
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  set -u
  unset QT_QPA_PLATFORM
  # As in the tests: the engine sandbox cannot start as root, where this runs.
  export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
  program=$1 out=$2
  "$program" 61820 2> program.log & pid=$!
  trap "kill $pid 2>/dev/null" EXIT
  # The visible window whose title contains the text, waited for up to 20 s.
  window() {
    local id=""
    for i in $(seq 1 200); do
      id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1)
      [ -n "$id" ] && { echo "$id"; return 0; }
      sleep 0.1
    done
    echo "no window \"$1\"" >&2
    return 1
  }
  # A picture of the window without its page being half drawn: small, 8-bit PNG.
  shoot() {
    sleep "$3"
    import -window "$1" "png:-" | convert - -strip -colors 256 "PNG8:$out/$2"
  }
  start=$(window "Practice Test for: ") || exit 1
  shoot "$start" zelto-start.png 1
  xdotool windowfocus --sync "$start" key space
  setup=$(window "Start the QUIZ") || exit 1
  xdotool windowfocus --sync "$setup" type --delay 50 "Student"
  shoot "$setup" zelto-setup.png 1
  # "Start Quiz -A-" (its access key is taken by the Save Settings menu as well).
  xdotool mousemove --window "$setup" 105 312 click 1
  question=$(window "Zelto Practice Test for ") || exit 1
  shoot "$question" zelto-question.png 4
' bash "$build/app/zelto" "$out"
ls -l "$out"
