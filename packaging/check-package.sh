#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks what it holds: both programs, the
# migrations, the desktop entry and its icon, and the run-time dependencies that a library scan
# cannot see.   check-package.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/talvoro_*_amd64.deb)
files=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
info=$(dpkg-deb --info "$deb")
status=0
for path in ./usr/bin/talvoro ./usr/bin/talvoro-admin \
    ./usr/share/talvoro/migrations/0001_core_schema.sql ./usr/share/talvoro/seed/ \
    ./usr/share/applications/talvoro.desktop ./usr/share/icons/hicolor/scalable/apps/talvoro.svg \
    ./usr/share/talvoro/DefaultImages/male.jpg; do
    grep -qxF "$path" <<<"$files" || { echo "missing from the package: $path"; status=1; }
done
for dep in qt6-qpa-plugins libqt6sql6-psql libqt6svg6 libsodium23 libxlsxwriter4 fonts-liberation2 \
    postgresql-client; do
    grep -E '^ Depends:' <<<"$info" | grep -qw -- "$dep" || { echo "not a dependency: $dep"; status=1; }
done
grep -q postinst <<<"$info" || { echo "no postinst script"; status=1; }
[ "$status" -eq 0 ] && echo "$(basename "$deb"): programs, migrations, desktop entry and dependencies in place"
exit "$status"
