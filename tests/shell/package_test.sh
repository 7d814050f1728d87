#!/bin/bash
# Builds the Debian package, checks it as Debian and the desktops do (lintian with
# errors and warnings, desktop-file-validate, appstreamcli), unpacks it with dpkg -x
# into a scratch folder, answers --help, --version and an unknown option without a
# display, and starts the installed program, through its launcher, on the default exam
# on a virtual display: the start window must appear, and the working folder must be
# the student's own.
set -u
build=$1
part_number=${2:-61820}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1) || {
  cat "$scratch/cpack.log"; echo "cpack failed"; exit 1; }
deb=$(ls "$scratch"/out/*.deb | head -1)
dbgsym=$(ls "$scratch"/out/*-dbgsym_*.ddeb | head -1)
[ -f "$deb" ] || { echo "no package built"; exit 1; }
[ -f "$dbgsym" ] || { echo "no debug symbols package built"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libqt6webenginecore6 || { echo "the package does not declare the browser engine"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libqt6sql6-sqlite || { echo "the package does not declare the attempt records' database driver"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q "bubblewrap, fakeroot, xterm | x-terminal-emulator, uidmap, acl" || {
  echo "the package does not declare what the Linux labs need"; exit 1; }
dpkg-deb -f "$deb" Recommends | grep -q "cron, systemd" || {
  echo "the package does not recommend crontab and systemd-analyze for the Linux labs"; exit 1; }

lintian --fail-on error,warning "$deb" "$dbgsym" 2>&1 | grep -v "running with root privileges" > "$scratch/lintian.log"
[ "${PIPESTATUS[0]}" -eq 0 ] || { cat "$scratch/lintian.log"; echo "lintian found errors or warnings"; exit 1; }

dpkg -x "$deb" "$scratch/root"
for f in usr/bin/zelto usr/bin/zelto_study_saver usr/lib/zelto/zelto usr/lib/zelto/linuxlab \
         usr/lib/zelto/engine/zelto_browser.so usr/lib/zelto/engine/zelto_charts.so \
         usr/lib/zelto/engine/zelto_network.so usr/lib/zelto/EULA.txt usr/lib/zelto/zeltodata \
         usr/share/doc/zelto-practice-tests/copyright usr/share/man/man1/zelto.1.gz \
         usr/share/applications/zelto-61820.desktop usr/share/applications/zelto-61830.desktop \
         usr/share/applications/zelto-61900.desktop usr/share/metainfo/org.example.zelto.metainfo.xml; do
  [ -e "$scratch/root/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
for entry in "$scratch"/root/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || { echo "desktop-file-validate: $entry"; exit 1; }
  command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$scratch/root/usr/bin/$command" ] || { echo "$entry starts $command, which the package lacks"; exit 1; }
done
appstreamcli validate --pedantic --no-net "$scratch"/root/usr/share/metainfo/*.xml || {
  echo "appstreamcli found problems"; exit 1; }
for f in "$scratch"/root/usr/lib/zelto/test_* "$scratch"/root/usr/lib/zelto/history_writer; do
  if [ -e "$f" ]; then echo "a test program was packaged: $f"; exit 1; fi
done

export XDG_DATA_HOME="$scratch/data" HOME="$scratch/home"
mkdir -p "$HOME"

# --help and --version on standard output, an unknown option on standard error with
# status 2; no display is needed for any of them.
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$scratch/root/usr/bin/zelto" "$@"; }
bare --help > "$scratch/help.out" 2> "$scratch/help.err" || { echo "zelto --help failed"; exit 1; }
head -1 "$scratch/help.out" | grep -q "^Usage: zelto " && [ ! -s "$scratch/help.err" ] || {
  echo "zelto --help printed:"; cat "$scratch/help.out" "$scratch/help.err"; exit 1; }
[ "$(bare --version 2>&1)" = "zelto $(dpkg-deb -f "$deb" Version | cut -d- -f1)" ] || {
  echo "zelto --version printed: $(bare --version 2>&1)"; exit 1; }
bare --no-such-option > "$scratch/bad.out" 2> "$scratch/bad.err"
status=$?
[ "$status" -eq 2 ] && [ ! -s "$scratch/bad.out" ] && head -1 "$scratch/bad.err" | grep -q "^zelto: unknown option" &&
  grep -q "^Usage: zelto " "$scratch/bad.err" || {
  echo "an unknown option gave status $status and printed:"; cat "$scratch/bad.out" "$scratch/bad.err"; exit 1; }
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
  # The browser engine, the charts and the network library are modules of their own,
  # loaded on first use: the start window comes up without them.
  engine="" charts="" network=""
  if [ -n "$found" ]; then
    engine=$(grep -c -e libQt6WebEngineCore -e zelto_browser "/proc/$pid/maps")
    charts=$(grep -c -e libQt6Charts -e zelto_charts "/proc/$pid/maps")
    network=$(grep -c -e libQt6Network -e zelto_network "/proc/$pid/maps")
  fi
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  [ -n "$found" ] || { echo "the start window did not appear"; exit 1; }
  [ "$engine" = "0" ] || { echo "the browser engine was loaded for the start window"; exit 1; }
  [ "$charts" = "0" ] || { echo "the chart library was loaded for the start window"; exit 1; }
  [ "$network" = "0" ] || { echo "the network library was loaded for the start window"; exit 1; }
' "$scratch/root/usr/bin/zelto" "$part_number" || exit 1
[ -f "$XDG_DATA_HOME/zelto/file.wrt" ] || { echo "the program did not work in the student's folder"; exit 1; }
[ -L "$XDG_DATA_HOME/zelto/zelto.chm" ] || { echo "no help file in the working folder"; exit 1; }
echo "1 passed, 0 failed"
