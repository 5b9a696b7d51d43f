#!/usr/bin/env bash
# Builds the Debian package morvane_<version>-1_<arch>.deb into the top folder, with CPack from a
# build of the program alone (build-package/), compiled with Debian's hardening flags.
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) computes Depends from the binary's libraries; CPack finds the binary
# to give it with file.
scripts/ensure-packages.sh dpkg-dev file
# Debian's own optimisation and hardening flags, as its archive builds packages with.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
scripts/build.sh --preset package \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" "$@"
rm -f build-package/morvane_*.deb morvane_*.deb
(cd build-package && cpack -G DEB >/dev/null)
for deb in build-package/morvane_*.deb; do
  mv "$deb" .
  echo "Built ${deb##*/}"
done
