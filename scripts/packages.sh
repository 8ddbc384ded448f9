# Debian packages the build, the tests and the game need; sourced by scripts/test and scripts/play.
ZAV_PACKAGES=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev
              libfreetype-dev fonts-liberation fonts-dejavu-core pkg-config clang libclang-rt-14-dev)
# Only the tests need these: the game in a real X server, clicked with xdotool, read back with xwd.
ZAV_TEST_PACKAGES=(xvfb xdotool x11-apps)

# ensure_packages [EXTRA...]: installs what is missing of ZAV_PACKAGES and the extras.
ensure_packages() {
  local missing=() p
  for p in "${ZAV_PACKAGES[@]}" "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" </dev/null
}
