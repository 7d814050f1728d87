#!/bin/bash
# Builds the Debian package, unpacks it with dpkg -x into a scratch folder and starts
# the installed program, through its launcher, on the default exam on a virtual display:
# the start window must appear, and the working folder must be the student's own.
set -u
build=$1
part_number=${2:-61820}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1) || {
  cat "$scratch/cpack.log"; echo "cpack failed"; exit 1; }
deb=$(ls "$scratch"/out/*.deb | head -1)
[ -f "$deb" ] || { echo "no package built"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libqt6webenginecore6 || { echo "the package does not declare the browser engine"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q "bubblewrap, fakeroot, xterm | x-terminal-emulator" || {
  echo "the package does not declare what the Linux labs need"; exit 1; }
dpkg -x "$deb" "$scratch/root"
for f in usr/bin/zelto usr/lib/zelto/zelto usr/lib/zelto/linuxlab usr/lib/zelto/zelto_browser.so usr/lib/zelto/EULA.txt usr/lib/zelto/zeltodata \
         usr/share/applications/zelto-61820.desktop usr/share/applications/zelto-61830.desktop \
         usr/share/applications/zelto-61900.desktop usr/share/metainfo/org.example.zelto.metainfo.xml; do
  [ -e "$scratch/root/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
for f in "$scratch"/root/usr/lib/zelto/test_* "$scratch"/root/usr/lib/zelto/history_writer; do
  if [ -e "$f" ]; then echo "a test program was packaged: $f"; exit 1; fi
done

export XDG_DATA_HOME="$scratch/data" HOME="$scratch/home"
mkdir -p "$HOME"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  unset QT_QPA_PLATFORM
  export QTWEBENGINE_DISABLE_SANDBOX=1
  "$0" "$1" & pid=$!
  found=""
  for i in $(seq 1 150); do
    found=$(xdotool search --onlyvisible --name "Practice Test for: " 2>/dev/null | head -1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  # The browser engine is a module of its own, loaded by the first page: the start
  # window comes up without it.
  engine=""
  [ -n "$found" ] && engine=$(grep -c -e libQt6WebEngineCore -e zelto_browser "/proc/$pid/maps")
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  [ -n "$found" ] || { echo "the start window did not appear"; exit 1; }
  [ "$engine" = "0" ] || { echo "the browser engine was loaded for the start window"; exit 1; }
' "$scratch/root/usr/bin/zelto" "$part_number" || exit 1
[ -f "$XDG_DATA_HOME/zelto/file.wrt" ] || { echo "the program did not work in the student's folder"; exit 1; }
[ -L "$XDG_DATA_HOME/zelto/zelto.chm" ] || { echo "no help file in the working folder"; exit 1; }
echo "1 passed, 0 failed"
