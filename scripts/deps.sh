#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are installed, and the browser
# tests' one npm package: installs them when run as root, otherwise names the missing ones and
# stops.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libicu-dev libreadline-dev
          python3-ezdxf libdxflib-dev clang libclang-rt-14-dev clang-format-14
          libcpp-httplib-dev nlohmann-json3-dev libssl-dev zlib1g-dev libbrotli-dev libcairo2-dev fonts-dejavu-core
          chromium)
# Node.js may come from another packaging that brings npm along; Debian's own needs its npm.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
# The browser tests drive chromium through playwright-core, at the version the lock file names.
if [ ! -d tests/browser/node_modules/playwright-core ]; then
  npm ci --prefix tests/browser --no-audit --no-fund --loglevel=error
fi
