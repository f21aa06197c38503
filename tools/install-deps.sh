#!/bin/sh
# Installs the Debian packages of tools/packages.txt that are missing.
# With --content-tools it also installs what the content scripts need.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
packages=$(grep -v '^[[:space:]]*#' "$here/packages.txt" | tr -s ' \n' ' ')
if [ "${1:-}" = "--content-tools" ]; then
  packages="$packages $(grep -v '^[[:space:]]*#' "$here/content-packages.txt" | tr -s ' \n' ' ')"
fi

missing=""
for p in $packages; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
  case "$status" in
    ii*) ;;
    *) missing="$missing $p" ;;
  esac
done
[ -z "$missing" ] && exit 0

echo "installing:$missing"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo=sudo; else
    echo "these packages are missing and this user cannot install them:$missing" >&2
    exit 1
  fi
fi
$sudo apt-get update -o DPkg::Lock::Timeout=300
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends \
  -o DPkg::Lock::Timeout=300 $missing
