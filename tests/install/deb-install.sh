#!/usr/bin/env bash
# The Debian package as a user meets it, in a clean Debian 12 (a debootstrap
# minbase root of its own): apt installs it with its dependencies (and no
# recommended package), vesker-spell and `man vesker-spell` work from the
# installed paths, the window program spells a copied amount on a virtual
# display and saves its settings in the user's configuration folder (for a
# user and for root), and removing the package leaves nothing of it in /usr.
# Needs root, debootstrap and the network to a Debian mirror; takes a few
# minutes. Usage: tests/install/deb-install.sh DEB [WORKDIR]
#   VESKER_DEBIAN_MIRROR, VESKER_DEBIAN_SECURITY: the mirrors to use.
set -euo pipefail
deb=$(realpath "$1")
work=$(realpath -m "${2:-$(dirname "$deb")/install-test}")
root=$work/root
source "$(dirname "$0")/lib.sh"

# The root's own mounts live in a mount namespace of their own and go with it,
# so nothing of this machine is ever mounted inside the folder removed here.
clean_root deb-install "$work"
cp "$deb" "$root/tmp/"
cp "$(dirname "$0")/in-root.sh" "$root/tmp/in-root.sh"

unshare --mount --pid --fork --propagation private bash -c '
  set -e
  root=$1 deb=$2
  mount -t proc proc "$root/proc"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    bash /tmp/in-root.sh "/tmp/$deb"
' deb-install "$root" "$(basename "$deb")"
# Nothing is mounted here from this machine's view (the mounts were the
# namespace's); the root goes, the logs stay.
if findmnt -rno TARGET | grep -qF "$root"; then
  echo "deb-install: something is still mounted under $root; left in place" >&2
  exit 1
fi
rm -rf "$root"
