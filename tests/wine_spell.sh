#!/usr/bin/env bash
# vesker-spell.exe under Wine, standing in for the Linux program in
# cli_test.sh: its output in text mode ends each line in CR LF, turned back
# into LF here (the exact inverse: one CR before each LF), so that the same
# contract checks the same bytes. windows_crosscheck.sh checks the CR LF itself.
# Environment: VESKER_WINE_RUN (scripts/wine-run), VESKER_WINEPREFIX, VESKER_WIN_SPELL.
set -uo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$VESKER_WINE_RUN" "$VESKER_WINEPREFIX" "$VESKER_WIN_SPELL" "$@" >"$tmp/out" 2>"$tmp/err"
rc=$?
LC_ALL=C sed 's/\r$//' "$tmp/out"
LC_ALL=C sed 's/\r$//' "$tmp/err" >&2
exit $rc
