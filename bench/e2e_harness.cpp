// End-to-end harness: drives the real windows on the offscreen platform through the
// multi-exam product's exam option 3 (392 questions) with every option on, and sets
// each figure beside its floor measured in the same run.
//
//   bench_e2e [--runs N] [--start-runs M]
//                                 the driver: N rounds of every program (default 5) and
//                                 M more of the start alone (default 20); medians, targets
//   bench_e2e --product PAGES     one run of the real windows; the pages go to PAGES
//   bench_e2e --start-only        the program up to its start window, then it ends
//
// Floors, each its own program started by the driver in the same round:
// bench_bare_window (a bare Qt window, Qt Widgets only) for the start window, and
// bench_bare_view (a bare QWebEngineView given the same pages with setHtml) for the
// page change and the engine's own memory growth.
//
// Like the program, this harness does not link the browser engine: the question
// window loads it when it makes its first HTML view. The answer window is modal, so
// the run turns "show the answer" off and times the program rather than a student
// reading an answer; every other option is on.
#include "e2e_measure.h"

#include "app/navigator.h"
#include "app/ui/welcome_window.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "setup/ui/pick_a_quiz_window.h"
#include "shell/program_folders.h"
#include "shell/services.h"
#include "shell/startup_arguments.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "shell/ui/picture_button.h"
#include "support/service_doubles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

using namespace zelto;
using namespace zelto::bench;

// --- The product run -------------------------------------------------------------

// The first paint of each top-level window, by object name.
class window_paint_watch : public QObject {
  public:
    std::int64_t painted_ns(const QString& name) const { return painted_.value(name, 0); }
    bool wait_painted(const QString& name) {
        return wait_until([&] { return painted_ns(name) != 0; }, page_wait_ms);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QString name = static_cast<QWidget*>(watched)->window()->objectName();
            if (!painted_.contains(name)) {
                painted_.insert(name, monotonic_ns());
            }
        }
        return false;
    }

  private:
    QMap<QString, std::int64_t> painted_;
};

// Whether the browser engine's libraries are in this process yet.
bool engine_libraries_loaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

void set_every_option(const pick_a_quiz_controls& ui) {
    ui.student_name_box->setText(QStringLiteral("BENCH"));
    ui.answer_when_wrong_check->setChecked(false); // the modal answer window: see the top
    ui.answer_when_right_check->setChecked(false);
    ui.timed_quiz_check->setChecked(true);
    ui.time_amount_bar->setValue(ui.time_amount_bar->minimum()); // the longest time limit
    for (QCheckBox* box :
         {ui.random_questions_check, ui.random_answers_check, ui.live_scoring_check, ui.back_button_check,
          ui.show_answer_count_check, ui.embed_player_check, ui.radio_buttons_check}) {
        box->setChecked(true);
    }
}

void run_product(const QString& pages_file, window_paint_watch& windows) {
    if (!windows.wait_painted(forms::welcome)) {
        fail("the start window was not shown");
    }
    const std::int64_t welcome_painted = windows.painted_ns(forms::welcome);
    // From process start, on the clock the driver shares with this process.
    const auto since_start = [&](std::int64_t at) {
        return ms_since_process_start() - ms_between(at, monotonic_ns());
    };
    print("start_window_shown_ms", since_start(welcome_painted));
    print("start_window_engine_processes", double(child_processes(own_pid()).size()));
    print("start_window_engine_libraries_loaded", engine_libraries_loaded() ? 1 : 0);
    if (pages_file.isEmpty()) {
        finish(0); // --start-only
    }

    forms::get_as<welcome_window>(forms::welcome)->start_button()->click();
    if (!windows.wait_painted(forms::pick_a_quiz)) {
        fail("the set-up window was not shown");
    }
    print("setup_window_shown_ms", since_start(windows.painted_ns(forms::pick_a_quiz)));
    print("setup_window_engine_libraries_loaded", engine_libraries_loaded() ? 1 : 0);

    const pick_a_quiz_controls& ui = forms::get_as<pick_a_quiz_window>(forms::pick_a_quiz)->controls();
    ui.exam_option_buttons[3]->click();
    ui.exam_option_next_button->click();
    if (test_info.question_count != 392) {
        fail("exam option 3 did not load its 392 questions");
    }
    ui.quiz_choice_buttons[5]->click(); // all questions
    set_every_option(ui);

    // The question window appears inside the start; its view is watched as soon as it
    // exists, before its first page has loaded. A load counts once a page has been
    // written (the first load is the view's blank document).
    std::unique_ptr<page_paint_watch> page;
    QTimer find_view;
    find_view.setInterval(0);
    QObject::connect(&find_view, &QTimer::timeout, [&] {
        quest_window* quest = loaded_quest();
        if (quest == nullptr || quest->browser()->view() == nullptr) {
            return;
        }
        html_view* browser = quest->browser();
        page = std::make_unique<page_paint_watch>(browser->view());
        QObject::connect(browser, &html_view::navigation_complete, page.get(), [browser, watch = page.get()] {
            if (!browser->last_written().isEmpty()) {
                watch->mark_loaded();
            }
        });
        find_view.stop();
    });
    find_view.start();
    ui.start_quiz_button->click();
    if (!page || !page->wait_painted(page_wait_ms)) {
        fail("the first question page was not painted");
    }
    print("first_page_painted_ms", since_start(page->painted_ns()));

    quest_window* quest = loaded_quest();
    page_set pages;
    pages.base = QUrl::fromLocalFile(program_folders.data_folder);
    pages.view_size = quest->browser()->view()->size();
    pages.documents << quest->browser()->last_written();
    print_memory("", 1, sample_memory());

    std::vector<double> changes;
    page_change_parts parts;
    const int length = quiz_state.quiz_length;
    for (int shown = 2; shown <= length; ++shown) {
        page->expect_next_page();
        const std::int64_t pressed = monotonic_ns();
        quest->next_button()->click();
        if (!page->wait_painted(page_wait_ms)) {
            fail("a question page was not painted");
        }
        changes.push_back(ms_between(pressed, page->painted_ns()));
        parts.add(pressed, *page);
        pages.documents << quest->browser()->last_written();
        if (shown == 10 || shown == 100 || shown == length) {
            print_memory("", shown, sample_memory());
        }
    }
    print_page_changes("page_change", changes, parts);
    print("page_change_painted_before_load_finished", page->painted_before_load_finished());

    // The last Next ends the quiz: the results window and the history entry.
    const std::int64_t pressed = monotonic_ns();
    quest->next_button()->click();
    if (!windows.wait_painted(forms::finalscore)) {
        fail("the results window was not shown");
    }
    print("results_window_shown_ms", ms_between(pressed, windows.painted_ns(forms::finalscore)));
    print("peak_rss_mb", status_mb(own_pid(), "VmHWM:"));

    for (const auto& box : dynamic_cast<scripted_dialogs&>(services().dialogs()).shown()) {
        std::fprintf(stderr, "bench_e2e: message box during the run: %s\n", qPrintable(box.text));
    }
    save_pages(pages_file, pages);
    finish(0);
}

int product_main(int argc, char** argv, const QString& pages) {
    // A working folder and settings folder of its own, as a new student's.
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath(QStringLiteral("config"))));
    QDir::setCurrent(work.path());

    // As the program's main does; message boxes stay scripted and never block.
    print("main_entered_ms", ms_since_process_start());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelto"));
    QApplication::setQuitOnLastWindowClosed(false);
    print("application_made_ms", ms_since_process_start());
    window_paint_watch windows;
    app.installEventFilter(&windows);
    set_startup_argument(QStringLiteral("61900"));
    services().install(std::make_unique<scripted_dialogs>());
    navigator wiring;
    load_welcome();
    print("start_window_loaded_ms", ms_since_process_start());
    QTimer::singleShot(0, [&] { run_product(pages, windows); });
    return QApplication::exec();
}

// --- The driver --------------------------------------------------------------------

using figures = QMap<QString, double>;

figures run_child(const QString& program, const QStringList& arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (::geteuid() == 0) {
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1")); // root only
    }
    env.insert(QString::fromLatin1(start_variable), QString::number(monotonic_ns()));
    child.setProcessEnvironment(env);
    child.start(program, arguments);
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "bench_e2e: %s %s failed\n", qPrintable(program),
                     qPrintable(arguments.join(' ')));
        return {};
    }
    figures out;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2) {
            out.insert(QString::fromLatin1(parts[0]), parts[1].toDouble());
        }
    }
    return out;
}

double median_of(const std::vector<figures>& runs, const QString& key) {
    std::vector<double> values;
    for (const figures& f : runs) {
        if (f.contains(key)) {
            values.push_back(f.value(key));
        }
    }
    return percentile(values, 0.5);
}

// One row of the table: a figure beside its baseline with the ratio and its target,
// or a figure in MB against its target, or a figure alone.
void row(const char* name, double measured, double baseline = 0, double ratio_target = 0,
         double mb_target = 0) {
    std::printf("%-50s %9.1f", name, measured);
    if (baseline > 0) {
        const double ratio = measured / baseline;
        std::printf(" %9.1f %6.2f", baseline, ratio);
        if (ratio_target > 0) {
            std::printf("   <= %.1fx  %s", ratio_target, ratio <= ratio_target ? "yes" : "NO");
        }
    } else if (mb_target > 0) {
        std::printf(" %9s %6s   <= %.0f MB  %s", "", "", mb_target, measured <= mb_target ? "yes" : "NO");
    }
    std::printf("\n");
}

int run_driver(int runs, int start_runs) {
    const QString folder = QCoreApplication::applicationDirPath();
    QTemporaryDir scratch;
    const QString pages = scratch.filePath(QStringLiteral("pages.bin"));

    // The start is short and cheap to repeat: extra rounds of the start alone, each
    // beside a bare window.
    std::vector<figures> starts;
    for (int run = 1; run <= start_runs; ++run) {
        figures f = run_child(folder + QStringLiteral("/bench_bare_window"), {});
        f.insert(run_child(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-only")}));
        starts.push_back(f);
    }

    std::vector<figures> all;
    for (int run = 1; run <= runs; ++run) {
        figures f = run_child(folder + QStringLiteral("/bench_bare_window"), {});
        f.insert(run_child(QCoreApplication::applicationFilePath(), {QStringLiteral("--product"), pages}));
        f.insert(run_child(folder + QStringLiteral("/bench_bare_view"), {pages}));
        std::printf("round %d:", run);
        for (auto it = f.cbegin(); it != f.cend(); ++it) {
            std::printf(" %s=%.1f", qPrintable(it.key()), it.value());
        }
        std::printf("\n");
        std::fflush(stdout);
        all.push_back(f);
    }

    const auto m = [&](const char* key) { return median_of(all, QString::fromLatin1(key)); };
    starts.insert(starts.end(), all.begin(), all.end());
    const auto s = [&](const char* key) { return median_of(starts, QString::fromLatin1(key)); };
    std::printf("\nMedians of %d rounds, the start's of %d (times in ms, memory in MB)\n", runs,
                int(starts.size()));
    std::printf("%-50s %9s %9s %6s   %s\n", "figure", "measured", "baseline", "ratio", "target");
    row("start window shown, from process start", s("start_window_shown_ms"), s("bare_window_shown_ms"), 1.5);
    row("set-up window shown, from process start", m("setup_window_shown_ms"));
    row("first question page painted, from process start", m("first_page_painted_ms"));
    row("Next -> next page painted, median", m("page_change_median_ms"), m("bare_view_change_median_ms"),
        1.2);
    row("  of which: Next -> page loaded", m("page_change_to_loaded_median_ms"),
        m("bare_view_change_to_loaded_median_ms"));
    row("  of which: page loaded -> painted", m("page_change_loaded_to_painted_median_ms"),
        m("bare_view_change_loaded_to_painted_median_ms"));
    row("Next -> next page painted, 95th percentile", m("page_change_p95_ms"), m("bare_view_change_p95_ms"));
    row("Next -> next page painted, maximum", m("page_change_max_ms"), m("bare_view_change_max_ms"));
    row("last Next -> results window shown", m("results_window_shown_ms"));
    row("resident memory after question 1", m("rss_after_1_mb"), m("bare_view_rss_after_1_mb"));
    row("resident memory after question 10", m("rss_after_10_mb"));
    row("resident memory after question 100", m("rss_after_100_mb"));
    row("resident memory after question 392", m("rss_after_392_mb"), m("bare_view_rss_after_392_mb"));
    const double growth = m("rss_after_392_mb") - m("rss_after_1_mb");
    const double bare_growth = m("bare_view_rss_after_392_mb") - m("bare_view_rss_after_1_mb");
    row("resident memory growth, questions 1 to 392", growth, 0, 0, 10);
    row("  the same growth of the bare view (engine's own)", bare_growth);
    row("peak resident memory", m("peak_rss_mb"));
    row("engine processes' memory after question 1", m("engine_rss_after_1_mb"),
        m("bare_view_engine_rss_after_1_mb"));
    row("engine processes' memory after question 392", m("engine_rss_after_392_mb"),
        m("bare_view_engine_rss_after_392_mb"));
    row("engine processes at the start window", m("start_window_engine_processes"));
    row("engine libraries loaded at the start window", m("start_window_engine_libraries_loaded"));
    row("engine libraries loaded at the set-up window", m("setup_window_engine_libraries_loaded"));
    row("pages painted before their load finished", m("page_change_painted_before_load_finished"));
    row("  the same in the bare view", m("bare_view_painted_before_load_finished"));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--product") && argc > 2) {
        return product_main(argc, argv, QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath());
    }
    if (mode == QLatin1String("--start-only")) {
        return product_main(argc, argv, QString());
    }
    QCoreApplication app(argc, argv);
    const QStringList options = QCoreApplication::arguments();
    const auto count = [&](const QString& option, int fallback) {
        const qsizetype at = options.indexOf(option);
        return at > 0 && at + 1 < options.size() ? std::max(0, options[at + 1].toInt()) : fallback;
    };
    return run_driver(std::max(1, count(QStringLiteral("--runs"), 5)),
                      count(QStringLiteral("--start-runs"), 20));
}
