#!/bin/bash
# Set-up, build and run on Debian 12.
#   bash tools/dev.sh run [part number]   install what is missing, build, start the program
#   bash tools/dev.sh test                install what is missing, build, run every test
#   bash tools/dev.sh figures             after a build: a short run of the benchmarks, each
#                                         with its table of ratios and targets (never fails
#                                         on a time)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config git dpkg-dev fp-utils-3.2.2 xdg-utils
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools
  libqt6webenginecore6-bin libqt6svg6 libgl-dev libtomlplusplus-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2 xvfb xauth xdotool imagemagick matchbox-window-manager x11-utils
  lintian desktop-file-utils appstream file
  clang libclang-rt-14-dev
  bubblewrap fakeroot xterm cron uidmap acl systemd
  libqt6sql6-sqlite libqt6sql6-psql postgresql qt6-charts-dev
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build() {
  cmake --preset default >/dev/null
  cmake --build --preset default
}

command=${1:-run}
case "$command" in
  run)
    install_missing
    build
    exec build/app/zelto "${2:-61820}"
    ;;
  test)
    install_missing
    build
    (cd build && ctest --output-on-failure --timeout 600)
    # The core and window tests again, built with AddressSanitizer and
    # UndefinedBehaviorSanitizer (no benchmarks; the program tests are left out).
    cmake --preset asan >/dev/null
    cmake --build --preset asan
    ctest --preset asan --timeout 600
    # Each fuzz target for a bounded time (ZELTO_FUZZ_SECONDS, 30 s) from its seeds.
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz
    ctest --preset fuzz
    ;;
  figures)
    # Few repetitions: the tables show where each figure stands, not its last digit.
    export QT_QPA_PLATFORM=offscreen
    [ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
    status=0
    timeout 600 build/bench/bench_core --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
      --benchmark_min_time=0.05 --benchmark_filter='run_bank|save_history' || status=1
    timeout 900 build/app/bench_e2e --runs 1 --start-runs 3 || status=1
    exit $status
    ;;
  *)
    echo "usage: bash tools/dev.sh run [part number] | test | figures" >&2
    exit 2
    ;;
esac
