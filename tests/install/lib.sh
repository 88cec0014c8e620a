# shellcheck shell=bash
# What the install tests share: a clean Debian 12 root made by debootstrap.
# Source it, then call clean_root NAME WORK: needs root and debootstrap (NAME
# names the test in its messages), leaves a minbase root in WORK/root with
# Debian's and the security mirror's sources and this machine's resolver.
#   VESKER_DEBIAN_MIRROR, VESKER_DEBIAN_SECURITY: the mirrors to use.
mirror=${VESKER_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${VESKER_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}
#   VESKER_RESOLV_CONF: this machine's resolver file, copied into the root.
resolv_conf=${VESKER_RESOLV_CONF:-/etc/resolv.conf}
# Inside the root, relative to it: where apt reads its sources and the
# resolver its servers.
apt_sources=etc/apt/sources.list
root_resolv_conf=etc/resolv.conf

clean_root() {
  local name=$1 work=$2
  [[ $(id -u) -eq 0 ]] || { echo "$name: needs root (debootstrap, chroot)" >&2; exit 1; }
  command -v debootstrap >/dev/null || { echo "$name: needs debootstrap" >&2; exit 1; }
  rm -rf "$work"
  mkdir -p "$work"
  echo "== a clean Debian 12 root (debootstrap minbase) in $work/root"
  debootstrap --variant=minbase bookworm "$work/root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log"; exit 1; }
  cat >"$work/root/$apt_sources" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
SOURCES
  cp "$resolv_conf" "$work/root/$root_resolv_conf"
}
