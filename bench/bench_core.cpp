// Core benchmarks. Each figure stands beside its baseline, measured in the same run.
#include "content/bank_loader.h"
#include "content/records.h"
#include "shell/basic_text.h"

#include <benchmark/benchmark.h>

namespace {

// Loading each bank against its physical floor: a plain loop that assigns the same
// static texts to the same records.
void bm_run_bank(benchmark::State& state) {
    const zelto::compiled_bank& bank = *zelto::compiled::banks[state.range(0)];
    for (auto _ : state) {
        zelto::run_bank(bank);
        benchmark::DoNotOptimize(zelto::test_info.question_count);
    }
    state.SetLabel(bank.id);
}
BENCHMARK(bm_run_bank)->DenseRange(0, zelto::compiled::bank_count - 1);

void bm_assign_static_texts(benchmark::State& state) {
    const zelto::compiled_bank& bank = *zelto::compiled::banks[state.range(0)];
    for (auto _ : state) {
        int slot = 0;
        for (int s = 0; s < bank.source_count; ++s) {
            const zelto::compiled_source& source = *bank.sources[s];
            for (int i = 0; i < source.question_count; ++i) {
                zelto::question_rec& q = zelto::question_table[++slot];
                const zelto::compiled_question& c = source.questions[i];
                q.question = QString::fromUtf8(c.question);
                q.explanation = QString::fromUtf8(c.explanation);
                q.clue = QString::fromUtf8(c.clue);
                q.answer_style = QString::fromUtf8(c.answer_style);
                q.reference = QString::fromUtf8(c.reference);
                for (int a = 0; a < 6; ++a) {
                    q.answers[a + 1] = QString::fromUtf8(c.answers[a]);
                }
            }
        }
        benchmark::DoNotOptimize(slot);
    }
    state.SetLabel(bank.id);
}
BENCHMARK(bm_assign_static_texts)->DenseRange(0, zelto::compiled::bank_count - 1);

void bm_number_text(benchmark::State& state) {
    double v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zelto::number_text(v));
        v += 0.1;
    }
}
BENCHMARK(bm_number_text);

} // namespace

BENCHMARK_MAIN();
