#!/bin/bash
# Runs the device simulator's end-to-end test program on a virtual X display: the
# test program, its question window and the simulator it starts all use xcb there,
# so xdotool can find the simulator's window and type into it.
set -u
program=$1
exec xvfb-run -a -s "-screen 0 1280x900x24" \
  env -u QT_QPA_PLATFORM QTWEBENGINE_DISABLE_SANDBOX=1 \
  "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --disable-background-networking" LANG=C.UTF-8 \
  "$program"
