#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build and runs every test,
# then the concurrency tests again under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps
jobs=$(nproc)

cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs" --no-tests=ignore
