#!/usr/bin/env bash
# Regenerates the embedded fonts of src/win/gdi/fonts from Debian's console-setup-linux.
# Usage: tools/fonts/generate.sh [CONSOLEFONTS_DIR]   (default /usr/share/consolefonts)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
fonts=${1:-/usr/share/consolefonts}
out=$here/../../src/win/gdi/fonts
python3 "$here/psf2gdi.py" "$fonts/Uni2-TerminusBold16.psf.gz" cp1252 kSystemFace System 700 0 \
    >"$out/SystemFont.cpp"
python3 "$here/psf2gdi.py" "$fonts/Uni2-Terminus14.psf.gz" cp437 kOemFace Terminal 400 255 \
    >"$out/OemFont.cpp"
python3 "$here/psf2gdi.py" "$fonts/Uni2-Terminus14.psf.gz" cp1252 kFixedFace Fixed 400 0 \
    >"$out/FixedFont.cpp"
clang-format -i "$out/SystemFont.cpp" "$out/OemFont.cpp" "$out/FixedFont.cpp"
