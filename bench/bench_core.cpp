// Core benchmarks. Each figure that has a physical floor stands beside it, measured
// in the same run: bank loading beside a plain loop that assigns the same static
// texts, the history save beside two safe replacements of files its size (and beside
// plain copies). A table of the ratios with their targets ends the output.
//
// Files are written in a fresh folder under ZELTO_BENCH_DIR (default: the system's
// temporary folder), which becomes the working folder, as the program's is.
#include "content/bank_loader.h"
#include "content/records.h"
#include "quiz/grading.h"
#include "quiz/live_score.h"
#include "quiz/question_display.h"
#include "quiz/question_page.h"
#include "quiz/quiz_state.h"
#include "quiz/simulator_markers.h"
#include "review/history_report.h"
#include "review/results_file.h"
#include "review/run_log.h"
#include "shell/basic_text.h"
#include "shell/file_replace.h"
#include "shell/file_update_lock.h"
#include "shell/program_folders.h"
#include "shell/startup_arguments.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

namespace {

using namespace zelto;

QString text(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

const compiled_bank& bank_at(std::int64_t index) {
    return *compiled::banks[index];
}

// The multi-exam product's largest exam option: the quiz of 392 questions.
const compiled_bank& largest_option() {
    return *compiled::exam_option_banks[2];
}

// --- Bank loading -------------------------------------------------------------

// The floor of a bank load: the same static texts and numbers assigned to the same
// fields, in one plain loop, with nothing else.
void assign_static_texts(const compiled_bank& bank) {
    test_info.author_contact = text(bank.author_contact);
    test_info.description = text(bank.description);
    if (bank.part_number) {
        test_info.product_code = text(bank.part_number);
        test_info.part_number = text(bank.part_number);
    }
    test_info.test_title = text(bank.test_title);
    test_info.release = text(bank.release);
    test_info.test_name = text(bank.test_name);
    int name = 0;
    int slot = 0;
    int offset = 0;
    for (int s = 0; s < bank.source_count; ++s) {
        const compiled_source& source = *bank.sources[s];
        for (int c = 0; c < source.category_count; ++c) {
            category_table.category_names[++name] = text(source.category_names[c]);
        }
        for (int i = 0; i < source.question_count; ++i) {
            question_rec& q = question_table[++slot];
            const compiled_question& c = source.questions[i];
            q.question = text(c.question);
            q.explanation = text(c.explanation);
            q.clue = text(c.clue);
            q.answer_style = text(c.answer_style);
            q.reference = text(c.reference);
            for (int a = 0; a < answer_slots; ++a) {
                q.answers[a + 1] = text(c.answers[a]);
                q.correct[a + 1] = c.correct[a];
            }
            q.category = static_cast<int16>(c.category + offset);
            for (int a = 0; a < attachment_slots; ++a) {
                q.diagrams[a + 1] = text(c.diagrams[a]);
                q.exhibits[a + 1] = text(c.exhibits[a]);
            }
            q.tutor_clip = text(c.tutor_clip);
        }
        offset += source.category_count;
    }
    category_table.category_count = static_cast<int16>(name);
    test_info.question_count = static_cast<int16>(slot);
}

void bm_run_bank(benchmark::State& state) {
    const compiled_bank& bank = bank_at(state.range(0));
    for (auto _ : state) {
        run_bank(bank);
        benchmark::DoNotOptimize(test_info.question_count);
    }
    state.SetLabel(bank.id);
}
BENCHMARK(bm_run_bank)->DenseRange(0, compiled::bank_count - 1);

void bm_run_bank_baseline(benchmark::State& state) {
    const compiled_bank& bank = bank_at(state.range(0));
    for (auto _ : state) {
        assign_static_texts(bank);
        benchmark::DoNotOptimize(test_info.question_count);
    }
    state.SetLabel(bank.id);
}
BENCHMARK(bm_run_bank_baseline)->DenseRange(0, compiled::bank_count - 1);

// select_bank: the start-up argument's bank, as the start window and the set-up
// window run it (the first row of the selection table).
void bm_select_bank(benchmark::State& state) {
    set_startup_argument(QString::fromLatin1(compiled::selection_table[0].part_number));
    for (auto _ : state) {
        select_bank();
        benchmark::DoNotOptimize(test_info.question_count);
    }
    state.SetLabel(test_info.part_number.toStdString());
}
BENCHMARK(bm_select_bank);

// --- A quiz of the largest exam ---------------------------------------------------

// The largest exam loaded and a quiz of all its questions in slot order, with every
// presentation option of the question page on.
void start_largest_quiz() {
    run_bank(largest_option());
    derive_question_numbers();
    quiz_state.quiz_choice = 5;
    quiz_state.first_slot = 1;
    quiz_state.slot_step = 1;
    quiz_state.quiz_length = test_info.question_count;
    for (int n = 1; n <= quiz_state.quiz_length; ++n) {
        quiz_state.ask_order[n] = static_cast<int16>(n);
        question_table[n].status = 3;
        question_table[n].shuffled = 0;
    }
    quiz_state.options.random_answers = 1;
    quiz_state.options.radio_for_single = -1;
    quiz_state.options.show_answer_count = 1;
    quiz_state.options.embed_media_player = 1;
    quiz_state.font_size = 12;
    quiz_state.font_name = QStringLiteral("Arial");
    quiz_state.position = 1;
    for (int i = 1; i <= answer_slots; ++i) {
        quiz_state.letter_labels[i] = QString(QChar(u'A' + (i - 1))) + QStringLiteral(".\t");
    }
}

// --- The question page, one per display kind -------------------------------------

// A question of each display kind as the question window takes it for display: the
// first of the banks that has the kind; a kind that no bank uses is a choice question
// carrying that kind's simulator marker.
struct page_case {
    question_rec question;
    int16 option_count = 0;
    int16 correct_count = 0;
    QString kind;
};

std::map<QString, page_case>& page_cases() {
    static std::map<QString, page_case> cases;
    return cases;
}

const char* const display_kinds[] = {"Radio_Button", "Check_Box", "Fill_In", "Sim",
                                     "Drag_Drop",    "MS_Sim",    "MS_Sim2", "WinSim"};
const simulator_kind unused_kinds[] = {simulator_kind::dialog_simulator2, simulator_kind::windows_task};

void collect_page_cases() {
    auto& cases = page_cases();
    quiz_state.options.random_answers = 0;
    quiz_state.options.radio_for_single = -1;
    for (int b = 0; b < compiled::bank_count; ++b) {
        run_bank(bank_at(b));
        for (int s = 1; s <= test_info.question_count; ++s) {
            take_question_for_display(s);
            if (!cases.count(quiz_state.display_kind)) {
                cases[quiz_state.display_kind] = {quiz_state.current, quiz_state.option_count,
                                                  quiz_state.correct_count, quiz_state.display_kind};
            }
        }
    }
    for (const simulator_kind unused : unused_kinds) {
        const QString kind = simulator_display_kind(unused);
        if (!cases.count(kind) && cases.count(QStringLiteral("Radio_Button"))) {
            page_case made = cases[QStringLiteral("Radio_Button")];
            made.question.diagrams[1] = QString::fromLatin1(simulator_marker_of(unused));
            made.kind = kind;
            cases[made.kind] = made;
        }
    }
}

void bm_build_question_page(benchmark::State& state) {
    const QString kind = QString::fromLatin1(display_kinds[state.range(0)]);
    if (!page_cases().count(kind)) {
        state.SkipWithError("no question of this kind");
        return;
    }
    const page_case& c = page_cases()[kind];
    quiz_state.option_count = c.option_count;
    quiz_state.correct_count = c.correct_count;
    quiz_state.display_kind = c.kind;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        question_rec q = c.question; // the page rewrites the picture folder of its copy
        const QString page = build_question_page(q);
        bytes += page.size() * 2;
        benchmark::DoNotOptimize(page.constData());
    }
    state.SetBytesProcessed(bytes);
    state.SetLabel(display_kinds[state.range(0)]);
}
BENCHMARK(bm_build_question_page)->DenseRange(0, std::size(display_kinds) - 1);

// --- Grading and the live score over the quiz of 392 questions --------------------

// check_answer without its window: grade the question on display, record the grade,
// recount the categories. The question on display walks through the whole quiz.
void bm_check_answer_core(benchmark::State& state) {
    start_largest_quiz();
    int n = 0;
    for (auto _ : state) {
        n = n % quiz_state.quiz_length + 1;
        quiz_state.current_slot = static_cast<int16>(slot_of_asked(n));
        quiz_state.current = question_table[quiz_state.current_slot];
        question_table[quiz_state.current_slot].marks[1] = static_cast<int16>(n % 2);
        grade_current_question();
        record_grade();
        count_category_questions();
        benchmark::DoNotOptimize(category_table.quiz_right[1]);
    }
    state.SetLabel(std::to_string(quiz_state.quiz_length) + " questions");
}
BENCHMARK(bm_check_answer_core);

// calculate_score's tally once every question of the quiz has been graded.
void bm_calculate_score_tally(benchmark::State& state) {
    start_largest_quiz();
    for (int n = 1; n <= quiz_state.quiz_length; ++n) {
        question_table[slot_of_asked(n)].status = static_cast<int16>(n % 3 == 0 ? 2 : 1);
    }
    for (auto _ : state) {
        const score_tally tally = tally_score();
        benchmark::DoNotOptimize(tally.right);
        const QString caption = score_caption(tally) + percent_caption(tally);
        benchmark::DoNotOptimize(caption.constData());
    }
    state.SetLabel(std::to_string(quiz_state.quiz_length) + " questions");
}
BENCHMARK(bm_calculate_score_tally);

// --- The history report -------------------------------------------------------------

QByteArray read_all(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + name.toStdString());
    }
    return file.readAll();
}

void write_all(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + name.toStdString());
    }
}

const QStringList category_texts = {QStringLiteral(" 75%"), QStringLiteral(" 50%"), QStringLiteral(" 100%")};
const QStringList category_names = {QStringLiteral("Routing"), QStringLiteral("Switching"),
                                    QStringLiteral("Security")};

// The report of a student's first quiz before its entry: the header line alone.
QByteArray to_file_header() {
    const QString name = history_report_name();
    QFile::remove(name);
    save_history(category_texts, category_names);
    const QByteArray first = read_all(name);
    QFile::remove(name);
    return first.left(first.indexOf('\n') + 1);
}

// A report with `entries` earlier entries, each the entry that save_history writes.
QByteArray report_with_entries(int entries) {
    const QString name = history_report_name();
    QFile::remove(name);
    save_history(category_texts, category_names);
    const QByteArray first = read_all(name);
    const qsizetype header_end = first.indexOf('\n') + 1;
    const QByteArray header = first.left(header_end);
    const QByteArray entry = first.mid(header_end);
    QByteArray report = header;
    report.reserve(header.size() + entry.size() * entries);
    for (int i = 0; i < entries; ++i) {
        report += entry;
    }
    return report;
}

void prepare_history_quiz() {
    run_bank(largest_option());
    quiz_state.student_name = QStringLiteral("BENCH STUDENT");
    quiz_state.quiz_choice = 2;
    quiz_state.quiz_length = 98;
    quiz_state.right_count = 74;
}

// Runs `body` once an iteration on a report of state.range(0) earlier entries, written
// afresh (untimed) before each run: the save and each of its floors find the same file
// in the same state (just written, not yet on the disk).
void on_fresh_report(benchmark::State& state, const std::function<void(const QString& report)>& body) {
    prepare_history_quiz();
    const QByteArray report = report_with_entries(static_cast<int>(state.range(0)));
    const QString name = history_report_name();
    for (auto _ : state) {
        state.PauseTiming();
        if (report.size() == report.indexOf('\n') + 1) {
            QFile::remove(name); // no earlier entry: the student's first quiz
        } else {
            write_all(name, report);
        }
        state.ResumeTiming();
        body(name);
    }
    state.SetBytesProcessed(state.iterations() * report.size());
    state.SetLabel(std::to_string(report.size()) + " bytes");
}

void bm_save_history(benchmark::State& state) {
    on_fresh_report(state, [](const QString&) { save_history(category_texts, category_names); });
}
BENCHMARK(bm_save_history)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime();

// A report copied to another file by `copy`, once an iteration. A first quiz's
// report is the header alone, made before the runs (untimed).
void copy_report(benchmark::State& state, void (*copy)(const QByteArray& bytes, const QString& to)) {
    prepare_history_quiz();
    const QByteArray first_report = to_file_header();
    on_fresh_report(state, [copy, first_report](const QString& name) {
        const QByteArray bytes = QFile::exists(name) ? read_all(name) : first_report;
        copy(bytes, QStringLiteral("history.copy.htm"));
    });
}

// The floor of a history save: the same report file copied once, read whole and
// written whole.
void bm_save_history_baseline(benchmark::State& state) {
    copy_report(state, [](const QByteArray& bytes, const QString& to) { write_all(to, bytes); });
}
BENCHMARK(bm_save_history_baseline)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime();

// The same copy, but replaced atomically and flushed to the disk (QSaveFile).
void bm_save_history_baseline_flushed(benchmark::State& state) {
    copy_report(state, [](const QByteArray& bytes, const QString& to) {
        QSaveFile out(to);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            throw std::runtime_error("cannot write " + to.toStdString());
        }
    });
}
BENCHMARK(bm_save_history_baseline_flushed)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime();

// The floor of a save that is safe: what the save cannot do without. The report is
// read, then two files of its size are each replaced whole, flushed and renamed into
// place (the scratch copy and the report), as the save's writer does.
void bm_save_history_floor(benchmark::State& state) {
    copy_report(state, [](const QByteArray& bytes, const QString& to) {
        replace_file(QStringLiteral("temp.copy"), bytes, file_access::owner_only);
        replace_file(to, bytes);
    });
}
BENCHMARK(bm_save_history_floor)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime();

// What the save does beyond its floor: the lock that keeps two copies of the program
// from saving the same report at once (taken and given back).
void bm_save_history_lock(benchmark::State& state) {
    prepare_history_quiz();
    const QString name = history_report_name();
    for (auto _ : state) {
        const file_update_lock lock(name);
    }
}
BENCHMARK(bm_save_history_lock)->UseRealTime();

// --- The results file and the run log ------------------------------------------------

void prepare_results() {
    start_largest_quiz();
    quiz_state.student_name = QStringLiteral("BENCH STUDENT");
    for (int k = 1; k <= question_slots; ++k) {
        quiz_state.wrong_last_time[k] = k % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0");
    }
}

void bm_write_results_file(benchmark::State& state) {
    prepare_results();
    for (auto _ : state) {
        write_results_file();
    }
}
BENCHMARK(bm_write_results_file)->UseRealTime();

void bm_read_results_file(benchmark::State& state) {
    prepare_results();
    write_results_file();
    for (auto _ : state) {
        read_results_file();
        benchmark::DoNotOptimize(quiz_state.wrong_last_time[3].constData());
    }
}
BENCHMARK(bm_read_results_file)->UseRealTime();

void bm_write_run_log(benchmark::State& state) {
    start_largest_quiz();
    for (int n = 1; n <= quiz_state.quiz_length; ++n) {
        question_table[slot_of_asked(n)].status = static_cast<int16>(n % 3 == 0 ? 2 : 1);
    }
    count_category_questions();
    for (auto _ : state) {
        write_run_log_start();
        append_run_log_wrong_list();
        write_correct_list();
    }
}
BENCHMARK(bm_write_run_log)->UseRealTime();

void bm_number_text(benchmark::State& state) {
    double v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zelto::number_text(v));
        v += 0.1;
    }
}
BENCHMARK(bm_number_text);

// --- The table of ratios ---------------------------------------------------------------

// Prints the usual report and keeps each figure's time per iteration in µs: the median
// of the repetitions when there are several, else the one run.
class figure_collector : public benchmark::ConsoleReporter {
  public:
    figure_collector() : benchmark::ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(median || run.run_type == Run::RT_Iteration)) {
                continue;
            }
            const std::string name =
                run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            if (median || !medians_.count(name)) {
                figures_[name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
            }
            if (median) {
                medians_.insert(name);
            }
        }
    }

    double us(const std::string& name) const {
        const auto found = figures_.find(name);
        return found == figures_.end() ? 0 : found->second;
    }

  private:
    std::map<std::string, double> figures_;
    std::set<std::string> medians_;
};

// One line of the table: a figure beside its floor, with the ratio and its target
// (printed only; a time never fails a run).
void ratio_row(const figure_collector& figures, const std::string& label, const std::string& measured,
               const std::string& floor, double target) {
    const double m = figures.us(measured);
    const double f = figures.us(floor);
    if (m <= 0 || f <= 0) {
        return; // filtered out of this run
    }
    std::printf("%-52s %11.1f %11.1f %6.2f", label.c_str(), m, f, m / f);
    if (target > 0) {
        std::printf("   <= %.1fx  %s", target, m / f <= target ? "yes" : "NO");
    }
    std::printf("\n");
}

void print_ratio_table(const figure_collector& figures) {
    std::printf("\nCore figures beside their floors (wall-clock time per operation in us)\n");
    std::printf("%-52s %11s %11s %6s   %s\n", "figure", "measured", "floor", "ratio", "target");
    for (int i = 0; i < int(compiled::bank_count); ++i) {
        const std::string arg = "/" + std::to_string(i);
        ratio_row(figures, "run_bank, bank " + std::to_string(i) + " vs plain assignment",
                  "bm_run_bank" + arg, "bm_run_bank_baseline" + arg, 1.5);
    }
    for (const char* entries : {"0", "100", "1000", "10000"}) {
        const std::string arg = std::string("/") + entries;
        ratio_row(figures, std::string("save_history, ") + entries + " entries vs two safe replacements",
                  "bm_save_history" + arg, "bm_save_history_floor" + arg, 1.3);
        ratio_row(figures, "  the same vs a plain copy", "bm_save_history" + arg,
                  "bm_save_history_baseline" + arg, 0);
        ratio_row(figures, "  the same vs one flushed copy", "bm_save_history" + arg,
                  "bm_save_history_baseline_flushed" + arg, 0);
    }
    if (figures.us("bm_save_history_lock") > 0) {
        std::printf("%-52s %11.1f   (part of each save, not of its floor)\n", "  the save's file lock",
                    figures.us("bm_save_history_lock"));
    }
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray base = qgetenv("ZELTO_BENCH_DIR");
    QTemporaryDir folder(base.isEmpty()
                             ? QDir::tempPath() + QStringLiteral("/zelto-bench-XXXXXX")
                             : QString::fromLocal8Bit(base) + QStringLiteral("/zelto-bench-XXXXXX"));
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "bench_core: no working folder\n");
        return 1;
    }
    program_folders.app_folder = QDir::currentPath() + QDir::separator();
    collect_page_cases();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    figure_collector figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    print_ratio_table(figures);
    benchmark::Shutdown();
    return 0;
}
