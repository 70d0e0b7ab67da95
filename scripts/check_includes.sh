#!/usr/bin/env bash
# Checks the include rules between source folders: src/platform/ includes nothing of the game,
# no two game folders include each other (directly or through others), and each include from
# one game folder into another is an edge the table below allows. Prints each breach and exits
# 1 when there is one.
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}
cd "$src"
status=0

# Who may include whom: "from to", where to "*" is every game folder. match/ is the bottom:
# the folders of behaviours build on it alone, the scenes and the program on everything.
allowed="
scoring match
modes match
menus match
touch match
ads match
looks match
scenes *
app *
"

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

# Every edge must be in the table.
while read -r from to; do
  [ -z "$from" ] && continue
  # A here-string, not a pipe: grep -q stops reading at its first match, and under pipefail
  # the writer's broken pipe would count as a breach.
  if ! grep -qxE "$from ($to|\\*)" <<<"$allowed"; then
    echo "$from/ may not include $to/ (allowed edges: scripts/check_includes.sh):"
    grep -rnE "^\s*#\s*include\s+\"$to/" "$from"
    status=1
  fi
done <<<"$pairs"
exit $status
