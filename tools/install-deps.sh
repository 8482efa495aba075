#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PKGS=(
  build-essential cmake pkg-config git ccache
  qt6-base-dev libqt6sql6-ibase qt6-base-dev-tools
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libxml2-dev libxml2-utils libxmlsec1-dev libxmlsec1-openssl xmlsec1
  libssl-dev openssl libcurl4-openssl-dev
  libp11-dev libengine-pkcs11-openssl p11-kit softhsm2 opensc
  zlib1g-dev libpcre2-dev libcpp-httplib-dev
  googletest libgtest-dev libgmock-dev
  xvfb xauth jq fonts-dejavu-core qt6-translations-l10n
  clang libclang-rt-14-dev
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  # The Firebird server package asks for a password on install; it is preseeded empty
  # and the server is left stopped: tests start their own instance.
  echo "firebird3.0-server shared/firebird/enabled boolean false" | $SUDO debconf-set-selections || true
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
