#!/bin/bash
# The whole program driven by the keyboard alone on a virtual X display, the keys typed
# with xdotool as a student types them. See docs/keyboard-run.md.
#
#   bash tools/keyboard_run.sh quiz    PROGRAM OUT      a quiz that never marks; OUT gets
#                                                       the files the program wrote
#   bash tools/keyboard_run.sh review  PROGRAM OUT      marks, question map, review prompt;
#                                                       OUT gets the files and screenshots
#   bash tools/keyboard_run.sh compare EARLIER LATER OUT
#                                                       the quiz with each program, then
#                                                       their files compared byte for byte
#
# PROGRAM is the built program (build/app/zelto). Every run gets a fresh working folder,
# home and configuration folder. The clock is the machine's: the comparison leaves out
# the time of day (hh:mm:ss) and nothing else, so both runs must fall on the same date.
# KEYBOARD_RUN_SETTLE (seconds, default 0.3) is how long a window is given after it has
# come up (a question's page: after it is drawn) before keys are typed.
set -uo pipefail

part_number=61820
settle=${KEYBOARD_RUN_SETTLE:-0.3}
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "keyboard run: $*" >&2
  if [ -n "${DISPLAY:-}" ] && [ -n "$xvfb_pid" ]; then
    import -window root /tmp/keyboard-run-failure.png 2>/dev/null &&
      echo "the display at that moment: /tmp/keyboard-run-failure.png" >&2
  fi
  exit 1
}

# ---------------------------------------------------------------- the display
xvfb_pid="" wm_pid="" program_pid="" scratch=""
finish() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$scratch" ] && rm -rf "$scratch"
}
trap finish EXIT

# A virtual display of its own (Xvfb picks a free number: runs side by side never share
# one) with a small window manager, so that the newest window is active and takes the
# keys as on a desktop. The window manager binds Alt+F4 (close) alone: by default it
# takes Alt+N, Alt+P, Alt+C, Alt+D, Alt+M and others, which are access keys of the
# program.
start_display() {
  scratch=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 300); do
    [ -s "$scratch/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$scratch/display" ] || fail "the virtual display did not start: $(cat "$scratch/xvfb.log")"
  export DISPLAY=":$(tr -d '[:space:]' <"$scratch/display")"
  echo "<alt>f4=close" >"$scratch/keys"
  matchbox-window-manager -use_titlebar no -use_cursor no -kbdconfig "$scratch/keys" 2>"$scratch/wm.log" &
  wm_pid=$!
  # A window mapped before the window manager has taken the display is never made
  # active: the program starts once the manager has announced itself on the root.
  for _ in $(seq 1 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "the window manager did not start: $(cat "$scratch/wm.log")"
}

# ---------------------------------------------------------------- the program
# Starts PROGRAM for the exam in OUT/work, with OUT/home and OUT/config.
start_program() {
  local program=$1 out=$2
  rm -rf "$out"
  mkdir -p "$out/work" "$out/home" "$out/config"
  (
    cd "$out/work" || exit 1
    exec env -u QT_QPA_PLATFORM -u LANGUAGE HOME="$out/home" XDG_CONFIG_HOME="$out/config" \
      XDG_CACHE_HOME="$out/home/.cache" XDG_DATA_HOME="$out/home/.local/share" \
      LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=xcb \
      QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu" \
      "$program" "$part_number"
  ) >"$out/program.log" 2>&1 &
  program_pid=$!
}

# Waits (up to 60 s) until the active window's caption matches the extended regular
# expression; the program must still be running.
#
# Once in a while (seen in one run of the whole test suite) the window manager leaves no window
# active although the program's window is up; after 10 s of that the window is activated
# as a student's click would, and the run says so.
wait_for() {
  local pattern=$1 title="" tick shown
  for tick in $(seq 1 600); do
    title=$(xdotool getactivewindow getwindowname 2>/dev/null)
    [[ $title =~ $pattern ]] && return 0
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for \"$pattern\""
    if [ -z "$title" ] && [ $((tick % 100)) -eq 0 ]; then
      shown=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1)
      if [ -n "$shown" ]; then
        echo "keyboard run: no window was active; \"$pattern\" activated" >&2
        xdotool windowactivate --sync "$shown" 2>/dev/null || xdotool windowfocus --sync "$shown"
      fi
    fi
    sleep 0.1
  done
  local manager="running"
  kill -0 "$wm_pid" 2>/dev/null || manager="ended: $(cat "$scratch/wm.log" 2>/dev/null)"
  fail "no active window \"$pattern\" (active: \"$title\"; window manager $manager)"
}

# Keys to the active window, a little apart as a person types them. Alt is held a moment
# before its letter: the question window moves the focus into the page when Alt goes
# down, and the letter must reach the page after that.
keys() {
  local key
  for key in "$@"; do
    if [[ $key == alt+* ]]; then
      xdotool keydown Alt_L sleep 0.15 key "${key#alt+}" sleep 0.05 keyup Alt_L
    else
      xdotool key "$key"
    fi
    sleep 0.1
  done
}

# The program ends by itself, up to 30 s, with status 0.
wait_for_end() {
  local status
  for _ in $(seq 1 300); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
      wait "$program_pid"
      status=$?
      program_pid=""
      [ "$status" -eq 0 ] || fail "the program ended with status $status"
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end"
}

question_window="Practice Test for .* - Question "

# The look of the first lines of the question window's page (the window fills the
# display): whether they hold dark text, and a signature of their pixels.
page_look() {
  import -window root -crop 1000x40+0+40 -format '%[fx:minima<0.5] %#' info: 2>/dev/null
}

# Waits until the window's caption names the question ("3 of 51") and its page is drawn:
# its first lines hold text, differ from the page before and hold still. Keys typed
# before that are lost, as a page being written takes no Next.
last_page=""
to_question() {
  local look previous=""
  wait_for "${question_window} $1$"
  for _ in $(seq 1 600); do
    look=$(page_look)
    if [[ $look == 1\ * ]] && [ "$look" != "$last_page" ] && [ "$look" = "$previous" ]; then
      last_page=$look
      sleep "$settle"
      return 0
    fi
    previous=$look
    sleep 0.1
  done
  fail "the page of question $1 was not drawn"
}

# The start window's Start, then on the set-up window: answers in the order written and
# no answer window (so that every run asks and shows the same).
open_setup() {
  wait_for "^ ?Practice Test for: "
  keys alt+s
  wait_for "^Start the QUIZ$"
  sleep "$settle"
  keys ctrl+Tab alt+n alt+w ctrl+shift+Tab
}

# Start on the set-up window (Alt+S is also the Save Settings menu: the first press puts
# the focus on Start), then question 1 of a quiz of the given length.
start_quiz() {
  last_page=""
  keys alt+s space
  to_question "1 of $1"
}

# The look of the answers on the page, under the question's first lines.
answers_look() {
  import -window root -crop 1000x400+0+60 -format '%#' info: 2>/dev/null
}

# Presses Alt+letter until the answers look different: an access key that arrives while
# the page still settles is lost (a second press of a check box's key would clear it
# again, so a key is pressed again only when the first one changed nothing).
press_answer() {
  local before tries
  before=$(answers_look)
  for tries in 1 2 3; do
    keys "alt+$1"
    for _ in $(seq 1 20); do
      [ "$(answers_look)" != "$before" ] && return 0
      sleep 0.1
    done
  done
  fail "answer $1 did not take on the page"
}

# Answers the question on display: letters are the access keys of answers, "=text" is
# typed into the fill-in box, "-" leaves the question unanswered (a simulator question
# run without its simulator). Before typing, Alt with Shift: where the focus is on Next,
# Alt takes it into the page and its box; Shift keeps the release of Alt from taking the
# focus to the menu bar where the box had it already.
answer() {
  local item before
  for item in "$@"; do
    case "$item" in
      -) ;;
      =*)
        before=$(answers_look)
        xdotool keydown Alt_L sleep 0.15 key Shift_L sleep 0.05 keyup Alt_L sleep 0.1
        xdotool type --delay 60 "${item#=}"
        for _ in $(seq 1 30); do
          [ "$(answers_look)" != "$before" ] && break
          sleep 0.1
        done
        [ "$(answers_look)" != "$before" ] || fail "\"${item#=}\" did not reach the fill-in box"
        ;;
      *) press_answer "$item" ;;
    esac
  done
}

# Next, and the caption of the question it leads to ("2 of 6").
next_to() {
  keys alt+n
  to_question "$1"
}

# The results window closed with Alt+F4 (the window manager's one key): the program ends.
leave_program() {
  sleep "$settle"
  keys alt+F4
  wait_for_end
}

# A picture of the whole display.
screenshot() {
  import -window root "$1"
}

# ---------------------------------------------------------------- the runs
# Quiz A as it is offered (51 questions), every question answered by keyboard as the
# table says, some right and some wrong, one step Back on the way; ended by the last Next.
quiz_answers=(
  b "c d" a b a c =0x0800 d a d
  =PTR "b f" c b b c d b c c
  d "a e f" "a d" =255.255.0.0 =28 - a c d b
  b c a c "a e" "b c d" =12 =3 - a
  a b d d a a "c e" "c d e" b =110
  =0.0.0.63
)

quiz_run() {
  local program=$1 out=$2 count=${#quiz_answers[@]} k
  start_program "$program" "$out"
  open_setup
  start_quiz "$count"
  for ((k = 1; k <= count; ++k)); do
    # shellcheck disable=SC2086 # an item may name several answers
    answer ${quiz_answers[k - 1]}
    if [ "$k" -eq 4 ]; then
      keys alt+k
      to_question "3 of $count"
      next_to "4 of $count"
    fi
    if [ "$k" -lt "$count" ]; then
      next_to "$((k + 1)) of $count"
    fi
  done
  keys alt+n
  wait_for "^Practice Test Results for: "
  leave_program
}

# A quiz of six (the ask count typed down with the arrow key): questions 2 and 5 marked,
# 2 with the shortcut and 5 from the Review menu by its access keys; the map opened
# from question 3 and question 5 chosen in it; the quiz ended by its last Next, the
# prompt answered Yes (back to the first marked question), then ended from the File
# menu's End and Grade and the prompt answered No (the quiz ends). Screenshots on the way.
review_run() {
  local program=$1 out=$2
  start_program "$program" "$out"
  open_setup
  keys alt+q
  xdotool key --delay 20 --repeat 45 Down
  start_quiz 6
  answer b
  next_to "2 of 6"
  answer c d
  keys ctrl+m
  next_to "3 of 6"
  answer a
  next_to "4 of 6"
  answer b
  next_to "5 of 6"
  answer a
  keys alt+v m
  sleep "$settle"
  screenshot "$out/question-5-marked.png"
  keys alt+k
  to_question "4 of 6"
  keys alt+k
  to_question "3 of 6"
  keys ctrl+g
  wait_for "^Question Map$"
  sleep "$settle"
  screenshot "$out/question-map.png"
  keys Right Right Return
  to_question "5 of 6"
  next_to "6 of 6"
  answer c
  keys alt+n
  wait_for "^Marked for Review$"
  sleep "$settle"
  screenshot "$out/review-prompt.png"
  keys Return
  to_question "2 of 6"
  keys alt+i e
  wait_for "^Marked for Review$"
  keys alt+n
  wait_for "^Practice Test Results for: "
  sleep "$settle"
  screenshot "$out/results.png"
  leave_program
  # One quiz ended: one entry in the history report, a flag for every question slot.
  [ "$(grep -c ' - Results:' "$out/work/history.$part_number.STUDENT.htm")" -eq 1 ] ||
    fail "the history report does not hold one entry"
  [ "$(wc -l <"$out/work/$part_number.STUDENT.results")" -eq 1000 ] ||
    fail "the results file does not hold 1000 lines"
}

# ---------------------------------------------------------------- the comparison
# Setting lines that only the later program writes, by design: the remembered window
# places.
later_settings_only='^place_'

# A file with every time of day (hh:mm:ss) written as such.
without_time_of_day() {
  sed -E 's/[0-9]{2}:[0-9]{2}:[0-9]{2}/hh:mm:ss/g' "$1"
}

# Compares the files of two runs; prints each difference, returns 1 if there is one.
compare_runs() {
  local earlier=$1 later=$2 status=0 file
  for file in $( (cd "$earlier" && find work config -type f; cd "$later" && find work config -type f) | sort -u); do
    case "$file" in
      work/zelto.sqlite*)
        echo "not compared: $file (attempt records, kept by the later program only)"
        continue
        ;;
    esac
    if [ ! -f "$earlier/$file" ] || [ ! -f "$later/$file" ]; then
      echo "DIFFERENT: $file is written by one program only"
      status=1
      continue
    fi
    if [ "$(stat -c %a "$earlier/$file")" != "$(stat -c %a "$later/$file")" ]; then
      echo "DIFFERENT: $file has mode $(stat -c %a "$earlier/$file"), then $(stat -c %a "$later/$file")"
      status=1
    fi
    if [[ $file == config/* ]]; then
      if diff <(grep -Ev "$later_settings_only" "$earlier/$file") \
        <(grep -Ev "$later_settings_only" "$later/$file") >"$scratch/diff"; then
        echo "identical: $file (lines matching $later_settings_only left out)"
      else
        echo "DIFFERENT: $file"
        cat "$scratch/diff"
        status=1
      fi
    elif cmp -s "$earlier/$file" "$later/$file"; then
      echo "identical: $file"
    elif cmp -s <(without_time_of_day "$earlier/$file") <(without_time_of_day "$later/$file"); then
      echo "identical: $file (apart from the time of day)"
    else
      echo "DIFFERENT: $file"
      diff <(without_time_of_day "$earlier/$file" | tr '\r' '~') \
        <(without_time_of_day "$later/$file" | tr '\r' '~') | head -20
      status=1
    fi
  done
  return $status
}

# ---------------------------------------------------------------- main
# Sourced, the script only defines its steps (for trying a step by hand).
[[ ${BASH_SOURCE[0]} != "$0" ]] && return 0
for tool in Xvfb matchbox-window-manager xdotool import convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash tools/dev.sh installs it)"
done
command=${1:-}
case "$command" in
  quiz | review)
    [ $# -eq 3 ] || fail "usage: $0 $command PROGRAM OUT"
    program=$(readlink -f "$2")
    out=$(readlink -m "$3")
    start_display
    "${command}_run" "$program" "$out"
    echo "keyboard run done: $out"
    ;;
  compare)
    [ $# -eq 4 ] || fail "usage: $0 compare EARLIER LATER OUT"
    earlier=$(readlink -f "$2")
    later=$(readlink -f "$3")
    out=$(readlink -m "$4")
    start_display
    quiz_run "$earlier" "$out/earlier"
    quiz_run "$later" "$out/later"
    compare_runs "$out/earlier" "$out/later"
    ;;
  *)
    sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
