#!/usr/bin/env bash
# run_doctest.sh <program> <arguments>...
#
# The exit code alone proves too little: it is 0 when a filter matches no test, and Wine may also give 0 for
# a program that was killed. So the summary has to be there too.
set -euo pipefail
output=$(mktemp)
trap 'cat "$output"; rm -f "$output"' EXIT

"$(dirname "$0")/../scripts/lib/wine" "$@" </dev/null >"$output" 2>&1
grep --quiet --extended-regexp 'test cases: +[1-9]' "$output"
grep --quiet 'Status: SUCCESS' "$output"
