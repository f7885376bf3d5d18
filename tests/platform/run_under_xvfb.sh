#!/bin/sh
# Runs a test program under its own Xvfb server. Exits 77 (reported as
# skipped) when no X server can be had; otherwise with the program's status.
marker=$(mktemp -u)
export QUAVREL_XVFB_MARKER="$marker"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIP: xvfb-run is not installed"
  exit 77
fi
for attempt in 1 2 3; do
  # -a picks a free display number; two servers starting at once can still
  # collide, hence the retries.
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
  status=$?
  if [ -e "$marker" ]; then
    rm -f "$marker"
    exit $status
  fi
  echo "Xvfb did not start (attempt $attempt)"
  sleep 1
done
echo "SKIP: no X server could be started"
exit 77
