#!/usr/bin/env bash
# GTestRunToTheEnd.sh <results.xml> <program> [arguments...]: runs a Google Test program and
# passes on its status, but fails it when it ended with status 0 before its tests' end (a
# test that ends the process half-way, as a close between the items of a load does) or ran
# no test at all (a filter that matches nothing): the program writes its results only once
# every test has run.
results=$1
shift
rm -f "$results"
"$@" "--gtest_output=xml:$results"
status=$?
[ "$status" -eq 0 ] || exit "$status"
if [ ! -f "$results" ]; then
  echo "$(basename "$1") ended with status 0 before its tests' end: no results in $results" >&2
  exit 1
fi
if ! grep -q '<testsuites tests="[1-9]' "$results"; then
  echo "$(basename "$1") ran no test" >&2
  exit 1
fi
