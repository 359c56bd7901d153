#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, only when some are missing.
# Usage: scripts/install-deps.sh [--fuzz]   (--fuzz adds clang's libFuzzer runtime)
set -euo pipefail

packages=(
  # toolchain
  cmake ninja-build g++ pkg-config ccache mold make
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # real X input and window lookup of the picture editor's program session
  libxtst6 x11-utils python3
  # the window manager the program-level sessions run under, and the window moves of the picture
  # editor's panel session
  openbox xdotool
  # the floor the triangulation benchmark is measured against
  libqhull-dev
  # a reference polygon clipper: area checks in the tests, comparison in the benchmarks
  libpolyclipping-dev
  # the allocator every program links
  libjemalloc-dev
  # compression and archives
  zlib1g-dev libzip-dev
  # workbooks of the elevation import: XLSX through libzip and expat, XLS through FreeXL
  libexpat1-dev libfreexl-dev
  # drawings of the elevation import: DXF through dxflib
  libdxflib-dev
  # meshferry's model formats (FBX, OBJ, COLLADA) through Assimp; legend workbooks written as XLSX
  libassimp-dev libxlsxwriter-dev
  # GPU: OpenGL 4.5 core over EGL (Mesa llvmpipe), HLSL via glslang and SPIRV-Cross
  libegl-dev libopengl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri libglu1-mesa-dev
  glslang-dev glslang-tools spirv-tools libspirv-cross-c-shared-dev spirv-cross
  # Qt 6 (libqt6opengl6-dev is only recommended by qt6-base-dev, so it is named)
  qt6-base-dev libqt6opengl6-dev qt6-svg-dev qt6-pdf-dev
  # fonts with the metrics of the Windows fonts designs name
  fonts-liberation2 fonts-dejavu-core
  # the names font families carry in each language
  libfontconfig-dev
  # images, text meshes, sound, movies, threads
  libstb-dev libsquish-dev libfreetype-dev libopenal-dev libtbb-dev libexiv2-dev
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
  # the desktop entry: a double-clicked design opens in the program
  desktop-file-utils shared-mime-info
  # the desktop's opener of files and web pages (xdg-open), through which links reach the browser
  xdg-utils
  # the VR headset: the OpenXR loader (the runtime, when a machine has one, is its own)
  libopenxr-dev
  # the outside runs read what the programs write with real readers: PDF pages (pdfinfo,
  # pdftoppm), movies (ffprobe), workbooks (openpyxl, for Debian's own python3, with Pillow,
  # without which it drops a workbook's pictures), pictures (ImageMagick's identify and compare)
  poppler-utils ffmpeg python3-openpyxl python3-pil imagemagick
  # files no one on the project wrote, for the outside runs' imports and the fuzzers' corpora:
  # DXF drawings and models in OBJ, 3DS, Collada and FBX
  librecad-data assimp-testmodels
)
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
