#!/usr/bin/env bash
# deb-install.sh's steps inside the clean root, as its root user.
# Usage: in-root.sh /tmp/vesker_<version>_<arch>.deb
set -euo pipefail
deb=$1
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
fail() { echo "deb-install: FAIL: $*" >&2; exit 1; }
apt_get() { apt-get -y -q -o Dpkg::Use-Pty=0 --no-install-recommends "$@"; }

apt_get update >/dev/null
# What the test drives the program with (a virtual display, the clipboard,
# windows by name) and what a desktop has that reacts to a desktop entry, an
# icon and a manual page; none of it is the package's.
apt_get install xvfb xclip xdotool man-db desktop-file-utils hicolor-icon-theme \
  gtk-update-icon-cache >/tmp/tools.log 2>&1 || { cat /tmp/tools.log; fail "installing the test's tools"; }
find /usr -xdev | sort >/tmp/usr-before

echo "== apt-get install --no-install-recommends $deb"
apt_get install "$deb" >/tmp/install.log 2>&1 || { cat /tmp/install.log; fail "apt-get install"; }
echo "  $(grep -c '^Setting up' /tmp/install.log) packages set up: vesker and what it depends on"

[[ $(command -v vesker-spell) == /usr/bin/vesker-spell ]] || fail "vesker-spell is not /usr/bin/vesker-spell"
[[ $(command -v vesker) == /usr/bin/vesker ]] || fail "vesker is not /usr/bin/vesker"
words=$(vesker-spell 1,250,000)
echo "  vesker-spell 1,250,000: $words"
[[ $words == "Satu Juta Dua Ratus Lima Puluh Ribu" ]] || fail "vesker-spell said: $words"
page=$(MANWIDTH=80 MANPAGER=cat man vesker-spell 2>&1) || fail "man vesker-spell: $page"
grep -q '^EXIT STATUS' <<<"$page" || fail "man vesker-spell shows no EXIT STATUS: $page"
echo "  man vesker-spell: $(wc -l <<<"$page") lines, first: $(head -n1 <<<"$page" | tr -s ' ')"
# The desktop entry under the id its software-centre metadata gives.
id=example.vesker.Vesker
entry=$(desktop-file-validate /usr/share/applications/$id.desktop 2>&1) && [[ -z $entry ]] ||
  fail "desktop-file-validate: $entry"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" /usr/share/metainfo/$id.metainfo.xml ||
  fail "no /usr/share/metainfo/$id.metainfo.xml launching $id.desktop"
# Docks tie the window (class "Vesker") to the entry.
grep -qx 'StartupWMClass=Vesker' /usr/share/applications/$id.desktop || fail "$id.desktop: no StartupWMClass=Vesker"
for size in 32 48 64 128 256; do
  # A PNG's width and height, four bytes each, start at its 17th byte.
  [[ $(od -An -tx1 -j16 -N8 /usr/share/icons/hicolor/${size}x$size/apps/vesker.png 2>/dev/null | tr -d ' \n') == \
    $(printf '%08x%08x' "$size" "$size") ]] || fail "no ${size}x$size icon"
done
[[ -f /usr/share/doc/vesker/vesker.png ]] || fail "the screenshot is not in the documentation"
echo "  desktop entry $id.desktop valid, its metainfo beside it, icons $(ls /usr/share/icons/hicolor/*/apps/vesker.png)"

# The window program as installed, on a virtual display, for the account that
# runs it: copying an amount puts its words on the clipboard, and the settings
# land in that account's configuration folder, never beside the program.
# In a network namespace of its own: X's abstract sockets are per network
# namespace, and this root shares the machine's, whose X servers its /tmp
# does not show (a client here could reach a display of the machine instead).
window() { # account
  local who=$1 home
  home=$(getent passwd "$who" | cut -d: -f6)
  unshare --net su -s /bin/bash "$who" -c '
    set -euo pipefail
    cd "$HOME"
    run=$(mktemp -d)
    export XDG_RUNTIME_DIR=$run
    Xvfb -displayfd 3 -screen 0 800x400x24 -nolisten tcp 3>"$run/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [[ -s $run/display ]] && break; sleep 0.05; done
    export DISPLAY=:$(head -n1 "$run/display")
    vesker >"$run/log" 2>&1 &
    pid=$!
    # The window titled exactly "Vesker", on the screen (Qt keeps a hidden
    # window of that name too), as main_window in tests/e2e/lib.sh finds it.
    for _ in $(seq 200); do xdotool search --onlyvisible --name "^Vesker\$" >/dev/null 2>&1 && break; sleep 0.05; done
    xdotool search --onlyvisible --name "^Vesker\$" >/dev/null || { cat "$run/log"; echo "no window"; exit 1; }
    printf "%s" 1,250,000 | xclip -selection clipboard -i >/dev/null 2>&1
    words=
    for _ in $(seq 50); do
      sleep 0.1
      words=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
      [[ $words != 1,250,000 ]] && break
    done
    kill -TERM $pid
    wait $pid || { cat "$run/log"; echo "vesker ended with status $?"; exit 1; }
    kill $xvfb
    echo "$words"
  ' >/tmp/window.out 2>&1 || { cat /tmp/window.out; fail "the window program for $who"; }
  [[ $(tail -n1 /tmp/window.out) == "Satu Juta Dua Ratus Lima Puluh Ribu" ]] ||
    { cat /tmp/window.out; fail "the clipboard did not get the words for $who"; }
  [[ -s $home/.config/vesker.ini ]] || fail "no $home/.config/vesker.ini for $who"
  echo "  vesker as $who: the clipboard got \"$(tail -n1 /tmp/window.out)\"; $home/.config/vesker.ini:"
  sed 's/^/    /' "$home/.config/vesker.ini"
}
useradd --create-home --shell /bin/bash user
window user
window root # root may write to /usr/bin, yet its settings go to its own folder
if ls /usr/bin/*.ini /usr/bin/*.Ini 2>/dev/null | grep -q .; then fail "settings beside the program"; fi

echo "== apt-get purge --autoremove vesker"
apt_get purge --autoremove vesker >/tmp/remove.log 2>&1 || { cat /tmp/remove.log; fail "apt-get purge"; }
echo "  $(grep -c '^Removing' /tmp/remove.log) packages removed"
dpkg -s vesker >/dev/null 2>&1 && fail "vesker is still installed"
find /usr -xdev | sort >/tmp/usr-after
if ! diff /tmp/usr-before /tmp/usr-after >/tmp/usr-diff; then
  cat /tmp/usr-diff
  fail "/usr is not as it was before the package"
fi
echo "== installed, ran and removed: /usr is as it was"
