#!/usr/bin/env bash
# The .exe imports only DLLs that Windows has, so that it runs when copied
# to a Windows machine alone, and imports each FUNCTION named.
# Usage: windows_imports.sh EXE [FUNCTION...]
set -uo pipefail
exe=$1
shift
table=$(x86_64-w64-mingw32-objdump -p "$exe")
imports=$(awk '/DLL Name:/ { print tolower($3) }' <<<"$table")
foreign=$(grep -vxF -e opengl32.dll -e glu32.dll -e gdi32.dll -e user32.dll -e winmm.dll \
  -e advapi32.dll -e kernel32.dll -e msvcrt.dll <<<"$imports")
if [ -z "$imports" ] || [ -n "$foreign" ]; then
  echo "$exe imports $(echo ${foreign:-nothing})" >&2
  exit 1
fi
for function in "$@"; do
  if ! grep -qE "[[:space:]]$function\$" <<<"$table"; then
    echo "$exe does not import $function" >&2
    exit 1
  fi
done
echo "$exe imports $(echo $imports)${*:+ with $*}"
