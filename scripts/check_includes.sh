#!/usr/bin/env bash
# Checks the include rules between source folders: src/platform/ includes nothing of the game,
# and no two game folders include each other, directly or through others. Prints each breach
# and exits 1 when there is one.
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}
cd "$src"
status=0

# The platform knows no game.
if found=$(grep -rnE '^\s*#\s*include\s+"[^"]*/' platform | grep -vE '#\s*include\s+"platform/'); then
  echo "platform/ includes something outside platform/:"
  echo "$found"
  status=1
fi

# One "from to" pair per include from one game folder into another.
pairs=$(for dir in */; do
  dir=${dir%/}
  [ "$dir" = platform ] && continue
  grep -rhoE '^\s*#\s*include\s+"[^"/]+/' "$dir" 2>/dev/null |
    sed -E 's/.*"([^"/]+)\/$/\1/' | sort -u |
    while read -r to; do
      if [ "$to" != platform ] && [ "$to" != "$dir" ]; then echo "$dir $to"; fi
    done
done)
if [ -n "$pairs" ] && ! order=$(echo "$pairs" | tsort 2>&1 >/dev/null); then
  echo "game folders include each other in a loop:"
  echo "$order"
  echo "folder includes (from to):"
  echo "$pairs"
  status=1
fi
exit $status
