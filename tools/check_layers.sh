#!/usr/bin/env bash
# Fails when a file in core/ includes a header of a layer above its own, or of
# another subsystem or module beside it. The layers, bottom to top:
#   base → model, formats → store → rules (tracker, documents, search, billing, tools, bundle,
#        backup, drafting) → sample → shell → modules/<name> → app
# Rules of one subsystem may use another's only where ALLOWED says so.
set -euo pipefail
cd "$(dirname "$0")/../core"

declare -A RANK=(
  [base]=0 [model]=1 [formats]=1 [store]=2
  [tracker]=3 [documents]=3 [search]=3 [billing]=3 [tools]=3 [bundle]=3 [backup]=3 [drafting]=3
  [sample]=4 [shell]=5 [modules]=6 [app]=7
)
# "from>to" pairs of rules (or modules) that may use each other. Drafting
# lists the readiness steps still outstanding in the client's case update;
# the bundle cleans a stored draft's markup as drafting cleans the editor's;
# search reads the documents' text as the reading rules read it.
ALLOWED=" drafting>tracker bundle>drafting search>documents "

# The layer of a path inside core/: its first folder, or modules/<name>.
unit() {
  local first=${1%%/*}
  if [[ $first == modules ]]; then
    local rest=${1#modules/}
    echo "modules/${rest%%/*}"
  else
    echo "$first"
  fi
}

failed=0
while IFS= read -r line; do
  file=${line%%:*}
  target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$line")
  from=$(unit "$file")
  to=$(unit "$target")
  [[ -n ${RANK[${to%%/*}]+x} ]] || continue  # not a header of core/
  [[ $from == "$to" ]] && continue
  rf=${RANK[${from%%/*}]}
  rt=${RANK[${to%%/*}]}
  if ((rt < rf)); then continue; fi
  if ((rt == rf)) && [[ $ALLOWED == *" $from>$to "* ]]; then continue; fi
  echo "core/$file includes \"$target\": $to is not below $from" >&2
  failed=1
done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' . | sed 's|^\./||; s|:[0-9]*:|:|')

if ((failed)); then
  echo "Includes must point down the layers (see ARCHITECTURE.md)." >&2
  exit 1
fi
echo "Every include in core/ points down the layers."
