# Shared by ./play and ./check: makes sure the machine has what the build needs.
# Sourced, not run. On Debian and its relatives it installs what is missing (through sudo when
# not root); elsewhere it names the packages and stops.

VQ_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache git dpkg-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev libsqlite3-dev libpugixml-dev libfmt-dev libspdlog-dev libcli11-dev nlohmann-json3-dev
  librsvg2-dev librsvg2-bin libcairo2-dev libpng-dev sox libsox-fmt-mp3 lame flite abcmidi fluidsynth timgm6mb-soundfont
  fonts-quicksand fonts-lobster fonts-leckerli-one python3 python3-fonttools
)
# Only the tests need these.
VQ_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang-format xvfb xauth xdotool x11-utils
  desktop-file-utils appstream man-db jq)

# The packages of "$@" that are not installed, one a line. One query for the whole list: a query
# costs tens of milliseconds, and ./play asks at every start.
vq_missing_packages() {
  local -A installed=()
  local name status pkg
  while IFS=$'\t' read -r name status; do
    [ "$status" = "install ok installed" ] && installed[$name]=1
  done < <(dpkg-query -W -f='${Package}\t${Status}\n' "$@" 2>/dev/null || true)
  for pkg in "$@"; do
    [ -n "${installed[$pkg]:-}" ] || printf '%s\n' "$pkg"
  done
}

vq_install() {
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "This machine has no apt. Install the equivalents of these Debian packages, then run again:" >&2
    printf '  %s\n' "$@" >&2
    return 1
  fi
  local missing
  mapfile -t missing < <(vq_missing_packages "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq || return 1
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}
