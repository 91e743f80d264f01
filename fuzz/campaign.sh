#!/bin/sh
# A fuzz campaign: every libFuzzer target in BUILD/fuzz runs from its seed
# corpus until RUNS executions (default 10 million) or, when SECONDS is given
# and not 0, for that many seconds, with the per-input time and memory limits
# of `make fuzz`. One line per target: executions, executions per second,
# coverage (edges; features) and findings (inputs saved under
# BUILD/campaign/artifacts: crashes, hangs, memory blow-ups). A finding ends
# that target's run; the campaign goes on with the next target.
#
#   sh fuzz/campaign.sh BUILD [RUNS] [SECONDS]
set -u
build=${1:?usage: campaign.sh BUILD [RUNS] [SECONDS]}
runs=${2:-10000000}
seconds=${3:-0}
out="$build/campaign"
mkdir -p "$out/artifacts" "$out/logs"
limits="-timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=1024"
if [ "$seconds" != 0 ]; then budget="-max_total_time=$seconds"; else budget="-runs=$runs"; fi
printf '%-26s %14s %10s %16s %9s\n' target executions "exec/s" "coverage" findings
for program in "$build"/fuzz/fuzz_*; do
    name=$(basename "$program")
    target=${name#fuzz_}
    corpus="$out/corpus/$target"
    mkdir -p "$corpus"
    log="$out/logs/$target.log"
    "$program" $limits $budget -print_final_stats=1 -artifact_prefix="$out/artifacts/$target-" \
        "$corpus" "fuzz/corpus/$target" >"$log" 2>&1
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 | awk '{print $2 "; " $4}')
    findings=$(ls "$out/artifacts" 2>/dev/null | grep -c "^$target-")
    printf '%-26s %14s %10s %16s %9s\n' "$target" "${executions:-?}" "${speed:-?}" "${coverage:-?}" "$findings"
done
