#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds the sanitizer build and runs every test,
# then the concurrency tests again under ThreadSanitizer, and builds what run.sh plays and the
# benchmarks in the release build (so neither can break unseen).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps
jobs=$(nproc)

# The sources follow .clang-format.
find engine Classes host assets/generator tests bench fuzz -name '*.cpp' -o -name '*.h' |
  sort | xargs clang-format --dry-run --Werror

cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs" --no-tests=ignore

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target babycare babycare-run asset_package benchmarks
