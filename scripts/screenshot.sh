#!/usr/bin/env bash
# Makes the README's picture of the editor screen from a real terminal: runs
# QUORVANT in a detached tmux session of 80x25 on examples/two-record.txt,
# turns the help pages, answers the two start-up questions, captures the
# editor screen with its colours and renders it as SVG.
#
#   scripts/screenshot.sh [OUTPUT.svg]     (default docs/editor-screen.svg)
#
# Builds build/quorvant first when needed (QUORVANT=path uses another
# program). Needs tmux and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
output=${1:-docs/editor-screen.svg}

program=${QUORVANT:-}
if [ -z "$program" ]; then
  cmake -S . -B build >/dev/null
  cmake --build build --target quorvant -j2 >/dev/null
  program="$root/build/quorvant"
fi
program=$(realpath "$program")
command -v tmux >/dev/null || { echo "screenshot: tmux is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
socket="$work/tmux.sock"
cleanup() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp examples/two-record.txt "$work/"
printf '%s\n' 'set -g status off' 'set -g remain-on-exit on' 'set -sg escape-time 10' \
  'set -g default-terminal tmux-256color' 'set -g history-limit 0' >"$work/tmux.conf"

tm() { tmux -u -S "$socket" "$@"; }
# Waits until row $1 of the window holds the text $2.
wait_row() {
  local deadline=$((SECONDS + 10))
  until tm capture-pane -p -t q | sed -n "${1}p" | grep -qF -- "$2"; do
    if ((SECONDS > deadline)); then
      echo "screenshot: row $1 never showed \"$2\"; the screen:" >&2
      tm capture-pane -p -t q >&2
      exit 1
    fi
    sleep 0.05
  done
}

tm -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s q -c "$work" \
  env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 "$program" two-record.txt
wait_row 17 "Press any key to continue"
tm send-keys -t q x
wait_row 1 "THE SCREEN"
wait_row 18 "Press any key to continue"
tm send-keys -t q x
wait_row 24 "Use 43 lines per screen [Yes]?"
tm send-keys -t q n
wait_row 24 "Let the parameter ShortFirst be determined automatically [Yes]?"
tm send-keys -t q y
wait_row 24 "Quit [No]?"
wait_row 1 "SCORBEX'S FORMAT FINDER"

cursor=$(tm display-message -p -t q '#{cursor_y} #{cursor_x}')
read -r y x <<<"$cursor"
tm capture-pane -p -e -t q >"$work/capture"
mkdir -p "$(dirname "$output")"
python3 scripts/screen_to_svg.py --columns 80 --rows 25 --cursor "$((y + 1)),$((x + 1))" \
  --title "QUORVANT's editor screen on examples/two-record.txt: the header panel, the field values and the first two sample sheets cut into their fields" \
  <"$work/capture" >"$output"
echo "screenshot: wrote $output"
