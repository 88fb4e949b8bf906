#!/usr/bin/env bash
# The long runs of the robustness tests, by hand; `./check` runs a few fixed cases of each.
#
#   tools/sh/robust.sh monkey [SEEDS] [FIRST]   the monkey, SEEDS seeds (200) a scene from FIRST (1)
#   tools/sh/robust.sh kills [N]                N kills (200) at random moments of launch, orders, payouts
#
# BUILD picks the build folder (build; build-asan for the sanitizers), JOBS how many scenes run at
# once (all the cores).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
tests="$build/vq_robust_tests"
[ -x "$tests" ] || { echo "no $tests: build first (cmake --build --preset check)" >&2; exit 1; }

case "${1:-}" in
  monkey)
    export VQ_MONKEY_SEEDS=${2:-200} VQ_MONKEY_FIRST_SEED=${3:-1}
    # One process a scene, side by side.
    mapfile -t cases < <("$tests" --gtest_list_tests --gtest_filter='*Monkey*' |
      awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}')
    printf '%s\n' "${cases[@]}" | xargs -P "${JOBS:-$(nproc)}" -I{} sh -c \
      '"$0" --gtest_filter="{}" > "${TMPDIR:-/tmp}/monkey-$(echo {} | tr / _).log" 2>&1 && echo "ok   {}" || echo "FAIL {}"' "$tests"
    grep -h "runs, the bot" "${TMPDIR:-/tmp}"/monkey-*.log || true
    ;;
  kills)
    VQ_KILLS=${2:-200} "$tests" --gtest_filter='SaveKill.AnyMoment*'
    ;;
  *)
    sed -n '2,8p' "$0" >&2
    exit 2
    ;;
esac
