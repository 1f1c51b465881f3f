# Sourced by ./play and ./test: installs what the build needs, then
# configures and builds into build/: ./play only the game and its forged
# data, ./test everything (tests and benchmarks too).
# KELVORIN_BUILD_DIR and KELVORIN_CMAKE_ARGS may change where and how.

kelvorin_packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libx11-dev libpng-dev libmikmod-dev libfreetype-dev
  fonts-dejavu-core fontconfig
)

kelvorin_install() {
  local missing=()
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "This system has no Debian package manager. Install a C++20 compiler, CMake, Ninja,"
    echo "pkg-config, GoogleTest, Google Benchmark and the development files of SDL2, libpng,"
    echo "libmikmod and FreeType, the DejaVu fonts and fontconfig, then run this again."
    for tool in cmake ninja pkg-config; do
      command -v "$tool" >/dev/null 2>&1 || { echo "missing: $tool"; return 1; }
    done
    return 0
  fi
  for p in "${kelvorin_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "Please install as root: ${missing[*]}"; return 1; }
    sudo="sudo"
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" || return 1
}

# kelvorin_build [TARGET...]: the targets named, or everything.
kelvorin_build() {
  local dir="${KELVORIN_BUILD_DIR:-build}"
  if [ ! -x "$dir/kelvorin" ]; then
    if [ $# -gt 0 ]; then
      echo "The first start builds the game and forges its data: that takes a few minutes."
    else
      echo "The first run builds the game, its data, the tests and the benchmarks: that takes a few minutes."
    fi
  fi
  # shellcheck disable=SC2086
  cmake -S . -B "$dir" -G Ninja ${KELVORIN_CMAKE_ARGS:-} || return 1
  if [ $# -gt 0 ]; then
    cmake --build "$dir" --target "$@" || return 1
  else
    cmake --build "$dir" || return 1
  fi
}
