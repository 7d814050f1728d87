#!/bin/sh
# Starts an installed exam in the student's own working folder, where the program
# keeps its error log, history reports, results files and simulator files. Called as
# zelto_study_saver (a link to this file), it starts the study-saver launcher of the
# program folder instead; ZELTO_PROGRAM names another program of that folder.
here=$(dirname "$(readlink -f "$0")")
program_folder="$here/../lib/zelto"
case "$(basename "$0")" in
  zelto_study_saver) program=zelto_study_saver ;;
  *) program=zelto ;;
esac
work="${XDG_DATA_HOME:-$HOME/.local/share}/zelto"
mkdir -p "$work" && cd "$work" || exit 1
# The help buttons open "zelto.chm" from the working folder.
ln -sfn "$program_folder/zelto.chm" zelto.chm 2>/dev/null
exec "$program_folder/${ZELTO_PROGRAM:-$program}" "$@"
