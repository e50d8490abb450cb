#!/usr/bin/env bash
# Makes the Debian packages from the build as bin/package does (with a
# quicker compression) and checks the program's, the demo's and the studio's
# as a distribution does: lintian with its informational and pedantic tags
# too, and what the program recommends.
#
#   package_test.sh BUILD-DIR [--unfortified]
#
# --unfortified: the build is a debug one, compiled without _FORTIFY_SOURCE;
# lintian's tag that says so is left out.
set -euo pipefail
build=$1
suppress=()
if [[ "${2:-}" == --unfortified ]]; then
  suppress=(--suppress-tags hardening-no-fortify-functions)
fi
out=$(mktemp -d /tmp/vocarama-packages.XXXXXX)
trap 'rm -rf "$out"' EXIT

if ! (cd "$build" && cpack --config CPackConfig.cmake -B "$out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip) \
  >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
fi
debs=("$out"/vocarama_*.deb "$out"/vocarama-demo_*.deb "$out"/vocarama-studio_*.deb)
failures=0
status=0
lintian -I --pedantic "${suppress[@]}" "${debs[@]}" >"$out/lintian.txt" 2>&1 || status=$?
cat "$out/lintian.txt"
if ((status > 1)); then
  echo "FAIL: lintian could not check the packages (exit code $status)" >&2
  failures=$((failures + 1))
fi
# Every tag fails the test, informational and pedantic ones included.
if grep -Eq '^[EWIPX]: ' "$out/lintian.txt"; then
  echo "FAIL: lintian reports the packages" >&2
  failures=$((failures + 1))
fi
recommends=$(dpkg-deb -f "$out"/vocarama_*.deb Recommends)
if [[ "$recommends" != *"pulseaudio | pipewire-pulse"* ]]; then
  echo "FAIL: vocarama recommends no sound server: $recommends" >&2
  failures=$((failures + 1))
fi
((failures == 0)) || exit 1
echo "packages: lintian clean"
