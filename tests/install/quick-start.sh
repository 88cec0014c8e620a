#!/usr/bin/env bash
# The README's quick start as a new user meets it: a clean Debian 12 with
# nothing but its base system and apt (a debootstrap minbase root of its own)
# and a clean clone of this repository. Not as root, the two commands print the
# apt-get line to run and stop; as root, `bash scripts/run` installs what it
# needs, builds and shows the program at work (its headless demo), and
# `bash scripts/test` installs the rest and passes every test.
# Needs root, debootstrap and a Debian mirror; takes as long as a first full
# test run (the compilers and libraries installed, everything built).
# Usage: tests/install/quick-start.sh [WORKDIR]   (CI=true is passed on)
#   VESKER_DEBIAN_MIRROR, VESKER_DEBIAN_SECURITY: the mirrors to use.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(realpath -m "${1:-$here/build-quick-start}")
root=$work/root
# Root's home inside the root, relative to it: the clone the root commands run in.
admin_home=root
source "$(dirname "$0")/lib.sh"

clean_root quick-start "$work"
echo "== a clean clone of $(git -C "$here" rev-parse --short HEAD) ($(git -C "$here" log -1 --format=%s | cut -c1-60)...)"
git clone -q --no-hardlinks "$here" "$root/$admin_home/vesker"
chroot "$root" useradd --create-home --shell /bin/bash user
git clone -q --no-hardlinks "$here" "$root/home/user/vesker"
chroot "$root" chown -R user:user /home/user/vesker

# The root's mounts live in a mount namespace of their own and go with it.
unshare --mount --pid --fork --propagation private bash -c '
  set -euo pipefail
  root=$1 ci=$2 log=$3 home=/$4
  # The root a mount point of its own, as on a real system: the package test
  # inside it makes a mount namespace of its own too.
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  # This machine'"'"'s /tmp: the root shares its network namespace, and so the
  # abstract sockets of its X servers, whose lock files are in /tmp; with its
  # own /tmp an Xvfb here could take a display number the machine uses.
  mount --bind /tmp "$root/tmp"
  in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

  for command in run test; do
    echo "== not root: bash scripts/$command"
    if in_root su -s /bin/bash user -c "cd ~/vesker && HOME=/home/user bash scripts/$command" \
      >"$log/not-root.log" 2>&1; then
      cat "$log/not-root.log"; echo "quick-start: FAIL: scripts/$command passed with nothing installed"; exit 1
    fi
    sed "s/^/  /" "$log/not-root.log"
    grep -q "^  apt-get install -y --no-install-recommends " "$log/not-root.log" ||
      { echo "quick-start: FAIL: no apt-get line"; exit 1; }
  done

  echo "== root: bash scripts/run"
  if ! in_root HOME="$home" bash -c "cd ~/vesker && bash scripts/run" >"$log/run.log" 2>&1; then
    tail -n 30 "$log/run.log"; echo "quick-start: FAIL: scripts/run"; exit 1
  fi
  grep -E "^(Installing|No display|Copying|The clipboard|Screenshot|Vesker stopped)" "$log/run.log" | cut -c1-300
  grep -q "^The clipboard now holds: Satu Juta Dua Ratus Lima Puluh Ribu$" "$log/run.log" ||
    { tail -n 30 "$log/run.log"; echo "quick-start: FAIL: the demo"; exit 1; }

  echo "== root: bash scripts/test"
  start=$(date +%s)
  if ! in_root HOME="$home" CI="$ci" bash -c "cd ~/vesker && bash scripts/test" >"$log/test.log" 2>&1; then
    tail -n 60 "$log/test.log"; echo "quick-start: FAIL: scripts/test"; exit 1
  fi
  grep -E "^(== |[0-9]+% tests passed|Total Test time)" "$log/test.log"
  echo "== scripts/test passed in $(( $(date +%s) - start )) s"
' quick-start "$root" "${CI:-}" "$work" "$admin_home"
echo "== the quick start works on a bare Debian 12 (logs in $work)"
