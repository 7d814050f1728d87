#!/bin/bash
# The real program started with the study-saver argument on a real X display: the
# full-screen window "Security" appears instead of the start window, a first mouse
# report only records, a key press ends the program with status 0.
set -u
program=$1
part_number=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config"

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  unset QT_QPA_PLATFORM
  "$0" "aaaa$1" & pid=$!
  window=""
  for i in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name "^Security$" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then echo "the study saver did not appear"; kill $pid; exit 1; fi
  if xdotool search --onlyvisible --name "Practice Test for:" >/dev/null 2>&1; then
    echo "the start window is visible"; kill $pid; exit 1
  fi
  geometry=$(xdotool getwindowgeometry "$window" | grep Geometry)
  case "$geometry" in *1024x768*) ;; *) echo "not full screen: $geometry"; kill $pid; exit 1;; esac
  xdotool mousemove 20 700; sleep 0.5
  if ! kill -0 $pid 2>/dev/null; then echo "the first mouse report ended the show"; exit 1; fi
  xdotool key --window "$window" space
  for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "a key did not end the show"; kill $pid; exit 1; fi
  wait $pid
' "$program" "$part_number"
status=$?
if [ $status -ne 0 ]; then echo "exit status $status"; exit 1; fi
echo "1 passed, 0 failed"
