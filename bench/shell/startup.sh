#!/usr/bin/env bash
# Start-up cost of the editor, measured on the real build/quavrel under Xvfb:
#   bench/shell/startup.sh [RUNS]          (default 10 runs)
# For each run: the time from launching the program to its first frame on the
# X server (the program reports the wall clock of its first paint when
# QUAVREL_STARTUP_REPORT is set), then the memory after a short session (START,
# play for two seconds): peak and current resident set from /proc.
# Prints every run and the medians.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
build=$(readlink -f "${BUILD_DIR:-build}")
runs=${1:-10}
[[ -x "$build/quavrel" ]] || { echo "build/quavrel is missing: build first" >&2; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$build/quavrel" "$folder/"
ln -s "$build"/*.tga "$folder/"

xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -s "$folder" "$runs" <<'SESSION'
folder=$1 runs=$2
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: > "$folder/frames"; : > "$folder/inside"; : > "$folder/peaks"; : > "$folder/current"
for run in $(seq 1 "$runs"); do
  rm -f "$folder/analog.dat"
  launched=$(date +%s%N)
  QUAVREL_STARTUP_REPORT=1 SDL_AUDIODRIVER=dummy "$folder/quavrel" 2> "$folder/report" &
  pid=$!
  for _ in $(seq 1 200); do grep -q "first frame" "$folder/report" && break; sleep 0.02; done
  shown=$(sed -n 's/.*wall clock \([0-9]*\) ns.*/\1/p' "$folder/report")
  inside=$(sed -n 's/.*first frame \([0-9.]*\) ms after main.*/\1/p' "$folder/report")
  frame_ms=$(( (shown - launched) / 1000 ))
  frame_ms=$(awk -v us="$frame_ms" 'BEGIN { printf "%.1f", us / 1000 }')
  # A short session: START (screen 196, 302), then play (198, 12) for two seconds.
  xdotool mousemove --sync $((455 + 266)) $((172 + 502)) click 1 sleep 0.3 \
          mousemove --sync $((455 + 268)) $((172 + 212)) click 1 sleep 2
  peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  current=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status")
  kill -TERM "$pid"; wait "$pid" || true
  echo "run $run: first frame $frame_ms ms after launch ($inside ms after main), RSS peak $((peak / 1024)) MB, now $((current / 1024)) MB"
  echo "$frame_ms" >> "$folder/frames"; echo "$inside" >> "$folder/inside"; echo "$peak" >> "$folder/peaks"; echo "$current" >> "$folder/current"
done
echo "median first frame: $(median < "$folder/frames") ms after launch, $(median < "$folder/inside") ms after main"
echo "median RSS peak: $(median < "$folder/peaks") kB, current: $(median < "$folder/current") kB"
SESSION
