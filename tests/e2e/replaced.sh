#!/usr/bin/env bash
# The program's file replaced (a rebuild, `make run` again, a package
# upgrade), removed or moved while the program runs: the settings are saved
# beside the name it was started as, or beside its new name after a move,
# never in a stray "vesker (deleted).ini".
VESKER_BIN=$1
source "$(dirname "$0")/lib.sh"
start_xvfb

inis() { (cd "$1" && ls -1 -- *.ini 2>/dev/null | paste -sd'|'); }

# Replaced: a new file under the old name, as a linker or dpkg makes it.
start_vesker "$E2E_TMP/replaced"
rm "$E2E_TMP/replaced/vesker"
cp "$VESKER_BIN" "$E2E_TMP/replaced/vesker"
stop_vesker
check "replaced: ends cleanly" 0 "$VESKER_RC"
check "replaced: saves beside the name it was started as" "vesker.ini" "$(inis "$E2E_TMP/replaced")"

# Removed, nothing in its place.
start_vesker "$E2E_TMP/removed"
rm "$E2E_TMP/removed/vesker"
stop_vesker
check "removed: saves beside the name it was started as" "vesker.ini" "$(inis "$E2E_TMP/removed")"

# Moved: the file is still the program's, under its new name.
start_vesker "$E2E_TMP/moved"
mv "$E2E_TMP/moved/vesker" "$E2E_TMP/moved/vesker-1.1"
stop_vesker
check "moved: saves beside its new name" "vesker-1.1.ini" "$(inis "$E2E_TMP/moved")"

check "the settings are whole" $'[General]\r\nLanguage=Indonesia\r\nCheckClipboard=TRUE\r\n[Form]\r\nZTop=0\r\nZLeft=0\r' \
  "$(cat "$E2E_TMP/replaced/vesker.ini" 2>/dev/null)"
e2e_finish
