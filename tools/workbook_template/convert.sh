#!/usr/bin/env bash
# Converts the workbook template's text source into the XLS workbook the program fills (resources/f014.dll,
# or the file named as the first argument). Run by hand once after the source changed and commit the
# result; building and running need no LibreOffice. Needs LibreOffice Calc (the package
# libreoffice-calc-nogui on Debian). The same source gives the same bytes on every run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="${1:-$ROOT/resources/f014.dll}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

soffice -env:UserInstallation="file://$WORK/profile" --headless \
  --convert-to 'xls:MS Excel 97' --outdir "$WORK" "$ROOT/resources/workbook/f014.fods" >/dev/null 2>&1
cp "$WORK/f014.xls" "$OUT"
echo "wrote $OUT"
