# Sourced by the benchmarks that time a lookup beside a shell pipeline.
# same_answer PIPELINE LOOKUP: warms the lookup (the first run records the
# per-user values; later ones take the short way), then stops the benchmark
# unless both print the same lines, so the timing compares equal work.
same_answer() {
    eval "$2" >/dev/null
    if ! diff <(eval "$1" | tr -d '\r') <(eval "$2" | tr -d '\r') >/dev/null; then
        echo "the pipeline and the lookup disagree" >&2
        exit 1
    fi
}
