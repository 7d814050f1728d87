#!/bin/bash
# The real program, started with no argument on a real X display: the message box
# titled with the application's title appears, Enter answers it, the program ends
# with status 0 and has written nothing in its working folder.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  unset QT_QPA_PLATFORM
  "$0" & pid=$!
  box=""
  for i in $(seq 1 100); do
    box=$(xdotool search --onlyvisible --name "^Zelto Practice Tests$" 2>/dev/null | head -1)
    [ -n "$box" ] && break
    sleep 0.1
  done
  if [ -z "$box" ]; then echo "no message box appeared"; kill $pid; exit 1; fi
  xdotool windowfocus --sync "$box" key Return
  for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "the program did not end"; kill $pid; exit 1; fi
  wait $pid
' "$program"
status=$?
if [ $status -ne 0 ]; then echo "exit status $status"; exit 1; fi
if [ -n "$(ls -A "$work")" ]; then echo "files written: $(ls -A "$work")"; exit 1; fi
echo "1 passed, 0 failed"
