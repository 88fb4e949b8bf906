#!/usr/bin/env bash
# Runs the scene benchmark RUNS times (default 3) in fresh processes and prints, for each figure,
# the median and the range over the runs.
# Usage: bench/scenes.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
build=${1:-build-release}
runs=${2:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in $(seq "$runs"); do
  SDL_VIDEODRIVER=offscreen "$build/vq_bench_scenes" > "$out/$i.txt"
done
cat "$out"/*.txt | awk '
  { v[$1] = v[$1] " " $2; u[$1] = $3; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
  END {
    for (i = 1; i <= n; ++i) {
      k = order[i]; m = split(substr(v[k], 2), a, " ");
      for (x = 1; x <= m; ++x) for (y = x + 1; y <= m; ++y) if (a[y] + 0 < a[x] + 0) { t = a[x]; a[x] = a[y]; a[y] = t }
      printf "%-48s %10.3f %-6s (%s to %s, %d runs)\n", k, a[int((m + 1) / 2)], u[k], a[1], a[m], m
    }
  }'
