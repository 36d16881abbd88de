#!/usr/bin/env bash
# Every tracked C++ source is formatted with the repository's .clang-format.
# Fix with `make format`.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "format: clean"
