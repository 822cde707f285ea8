#!/usr/bin/env bash
# Writes all-waves.input (to standard output): tests/scenarios/all-waves.sh > tests/scenarios/all-waves.input
#
# Every wave gets the same block of PERIOD frames, long enough for the slowest walk (enemies shove
# the player back) and the screens after it, so that one wave taking longer than usual never
# shifts the next. The depth of the exit arrow is found from the street's bottom edge: down
# until the edge stops the player, then up 28 pixels (10 steps); it is found again every REALIGN
# frames of the walk, since blasts and shoves can move the player off it.
set -euo pipefail

PERIOD=5400  # frames per wave
REALIGN=300  # frames between two depth checks on the walk
FIRST=1200   # the first block (wave 1 starts about 80 frames earlier)

out=()
at() { out+=("$1 $2"); }
tap() { at "$1" "key down $2"; at $(($1 + 2)) "key up $2"; }
hold() { at "$1" "key down $3"; at $(($1 + $2)) "key up $3"; }
# Prints the collected lines in frame order and starts a new collection.
flush() {
  [ ${#out[@]} -eq 0 ] || printf '%s\n' "${out[@]}" | sort -n -s -k1,1
  out=()
}

last=$((FIRST + 24 * PERIOD))
echo "# All 25 waves with the debug menu's invincible player: each wave walked to the helicopter at the exit arrow's depth; ENTER taps skip the sayings, bombing runs and newspapers; wave 25 is abandoned (ESC, Y) for the high-score table. Play with --frames $((last + 1100)). Made by all-waves.sh."
echo "# The title, its tag lines typed: the access code 5191431 opens the debug menu; DOWN, RIGHT make the player"
echo "# invincible and ENTER starts wave 1. Then one block of $PERIOD frames a wave."
f=1000
for key in FIVE ONE NINE ONE FOUR THREE ONE; do
  tap $f $key
  f=$((f + 6))
done
tap 1100 DOWN
tap 1110 RIGHT
tap 1120 ENTER
flush

for wave in $(seq 1 24); do
  b=$((FIRST + (wave - 1) * PERIOD))
  case $((wave % 4)) in
  0) after="take-off, bombing run, tally and the next zone's newspaper" ;;
  *) after="take-off and sayings" ;;
  esac
  echo "# wave $wave from frame $b: down to the edge and up to the arrow's depth, walk right; $after"
  hold $b 60 DOWN
  hold $((b + 61)) 10 UP
  hold $((b + 72)) $((PERIOD - 77)) RIGHT
  for ((t = b + 72 + REALIGN; t < b + PERIOD - 100; t += REALIGN)); do
    hold $t 20 DOWN
    hold $((t + 21)) 10 UP
  done
  for ((t = b + 2400; t < b + PERIOD - 40; t += 60)); do tap $t ENTER; done
  flush
done

echo "# wave 25 (no helicopter) from frame $last: walk right and shoot, then ESC and Y abandon the game"
hold $last 600 RIGHT
for ((t = last + 20; t < last + 600; t += 60)); do tap $t CONTROL; done
tap $((last + 700)) ESCAPE
tap $((last + 800)) Y
flush
