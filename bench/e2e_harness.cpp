// End-to-end harness: drives the real windows on the offscreen platform through the
// multi-exam product's exam option 3 (392 questions) with every option on, and sets
// each figure beside its floor measured in the same run.
//
//   bench_e2e [--runs N] [--start-runs M]
//                                 the driver: N rounds of every program (default 5) and
//                                 M more of the start alone (default 20); medians, targets
//                                 (printed; a time never fails the run)
//   bench_e2e --product PAGES     one run of the real windows; the pages go to PAGES
//   bench_e2e --product PAGES --cold
//                                 the same with no engine prepared: the student presses
//                                 Start at once
//   bench_e2e --product PAGES --changes N
//                                 the same, ending after N page changes (quick A/B runs
//                                 of the start; the figures of the whole quiz need all)
//   bench_e2e --start-only        the program up to its start window, then it ends
//
// ZELTO_E2E_GRAB=FOLDER saves the set-up window and the first question as pictures.
//
// Floors, each its own program started by the driver in the same round:
// bench_bare_window (a bare Qt window, Qt Widgets only) and bench_bare_window --fair
// (the same with a label in the start window's fonts and a picture of its size) for
// the start window, and
// bench_bare_view (a bare QWebEngineView given the same pages with setHtml) for the
// page change and the engine's own memory growth.
//
// Like the program, this harness does not link the browser engine: it is prepared
// behind the set-up window while a typist presses keys there (their answer times are
// printed), and the question window takes the prepared view. The answer window is modal, so
// the run turns "show the answer" off and times the program rather than a student
// reading an answer; every other option is on.
#include "app/window_loading.h"
#include "e2e_measure.h"

#include "app/browser_warm_up.h"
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
#include "shell/ui/prepared_html_engine.h"
#include "support/service_doubles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace zelto;
using namespace zelto::bench;

// --- The product run -------------------------------------------------------------

// The first paint of each top-level window, by object name.
// Whether the browser engine's libraries are in this process yet.
bool engine_libraries_loaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// The first paint of each top-level window, by object name, and whether the engine's
// libraries were loaded at that moment.
class window_paint_watch : public QObject {
  public:
    std::int64_t painted_ns(const QString& name) const { return painted_.value(name, 0); }
    bool engine_loaded_at_paint(const QString& name) const { return engine_loaded_.value(name, false); }
    bool wait_painted(const QString& name) {
        return wait_until([&] { return painted_ns(name) != 0; }, page_wait_ms);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QString name = static_cast<QWidget*>(watched)->window()->objectName();
            if (!painted_.contains(name)) {
                painted_.insert(name, monotonic_ns());
                engine_loaded_.insert(name, engine_libraries_loaded());
            }
        }
        return false;
    }

  private:
    QMap<QString, std::int64_t> painted_;
    QMap<QString, bool> engine_loaded_;
};

// A student typing into the set-up window while the engine is being prepared: bursts
// of keys with pauses between them, each key posted from a thread of its own at its
// planned moment (a key pressed while the window is busy waits, as a real one would),
// and timed from then to the next paint of the field.
class key_typist : public QObject {
  public:
    explicit key_typist(QWidget* field) : field_(field) { field->installEventFilter(this); }
    ~key_typist() override {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    void start() {
        // Bursts of six keys 110 ms apart, with pauses of 0.7 to 1.3 s between them.
        std::vector<std::int64_t> plan;
        std::int64_t at = 0;
        for (const int pause_ms : {0, 700, 900, 1100, 1300}) {
            at += std::int64_t(pause_ms) * 1'000'000;
            for (int k = 0; k < 6; ++k) {
                plan.push_back(at);
                at += 110'000'000;
            }
        }
        posted_.assign(plan.size(), 0);
        answered_.assign(plan.size(), 0);
        stage_at_post_.assign(plan.size(), 0);
        // Made here: an event's keyboard device belongs to the application's thread.
        std::vector<std::pair<QKeyEvent*, QKeyEvent*>> keys;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            keys.emplace_back(
                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")),
                new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        }
        const std::int64_t start = monotonic_ns();
        thread_ = std::thread([this, plan, keys, start] {
            for (std::size_t i = 0; i < plan.size(); ++i) {
                const std::int64_t due = start + plan[i];
                while (monotonic_ns() < due) {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
                stage_at_post_[i] = int(html_engine_preparation_stage());
                posted_[i] = monotonic_ns();
                QCoreApplication::postEvent(field_, keys[i].first);
                QCoreApplication::postEvent(field_, keys[i].second);
            }
        });
    }

    bool wait_done(int max_ms) {
        return wait_until([this] { return seen_ == posted_.size() && answered_all(); }, max_ms);
    }

    // Key press -> the field painted with it, in ms, for every key.
    std::vector<double> latencies() const {
        std::vector<double> out;
        for (std::size_t i = 0; i < posted_.size(); ++i) {
            out.push_back(ms_between(posted_[i], answered_[i]));
        }
        return out;
    }
    // The same for the keys pressed while the engine was being prepared.
    std::vector<double> latencies_while_preparing() const {
        std::vector<double> out;
        for (std::size_t i = 0; i < posted_.size(); ++i) {
            if (stage_at_post_[i] != int(preparation_stage::none) &&
                stage_at_post_[i] != int(preparation_stage::ready)) {
                out.push_back(ms_between(posted_[i], answered_[i]));
            }
        }
        return out;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && event->type() == QEvent::KeyPress && seen_ < posted_.size()) {
            ++seen_;
        } else if (watched == field_ && event->type() == QEvent::Paint) {
            const std::int64_t now = monotonic_ns();
            for (std::size_t i = 0; i < seen_; ++i) {
                if (answered_[i] == 0) {
                    answered_[i] = now;
                }
            }
        }
        return false;
    }

  private:
    bool answered_all() const {
        return std::all_of(answered_.begin(), answered_.end(), [](std::int64_t t) { return t != 0; });
    }

    QWidget* field_;
    std::thread thread_;
    std::vector<std::int64_t> posted_;
    std::vector<std::int64_t> answered_;
    std::vector<int> stage_at_post_;
    std::size_t seen_ = 0;
};

// The longest time the application's thread left a 1 ms timer waiting while the engine
// was being prepared: how long any input would have waited, whenever it came.
class stall_watch : public QObject {
  public:
    stall_watch() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const std::int64_t now = monotonic_ns();
            const auto stage = html_engine_preparation_stage();
            if (last_ != 0 && stage != preparation_stage::none && stage != preparation_stage::ready) {
                longest_ = std::max(longest_, ms_between(last_, now));
            }
            last_ = now;
        });
        timer_.start();
    }
    double longest_ms() const { return longest_; }

  private:
    QTimer timer_;
    std::int64_t last_ = 0;
    double longest_ = 0;
};

void print_key_response(const key_typist& typist) {
    const auto summary = [](const QByteArray& prefix, const std::vector<double>& keys) {
        print(prefix + "_count", double(keys.size()));
        print(prefix + "_median_ms", percentile(keys, 0.5));
        print(prefix + "_max_ms", keys.empty() ? 0 : *std::max_element(keys.begin(), keys.end()));
        print(prefix + "_over_one_frame",
              double(std::count_if(keys.begin(), keys.end(), [](double ms) { return ms > 1000.0 / 60; })));
    };
    summary("setup_key_response", typist.latencies());
    summary("setup_key_response_while_preparing", typist.latencies_while_preparing());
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

bool cold_start = false; // --cold
int change_limit = 0;    // --changes N; 0: every question

void grab_window(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("ZELTO_E2E_GRAB");
    if (!folder.isEmpty()) {
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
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
    print("start_window_engine_libraries_loaded", windows.engine_loaded_at_paint(forms::welcome) ? 1 : 0);
    if (pages_file.isEmpty()) {
        finish(0); // --start-only
    }

    forms::get_as<welcome_window>(forms::welcome)->start_button()->click();
    if (!windows.wait_painted(forms::pick_a_quiz)) {
        fail("the set-up window was not shown");
    }
    print("setup_window_shown_ms", since_start(windows.painted_ns(forms::pick_a_quiz)));
    print("setup_window_engine_libraries_loaded", windows.engine_loaded_at_paint(forms::pick_a_quiz) ? 1 : 0);

    const pick_a_quiz_controls& ui = forms::get_as<pick_a_quiz_window>(forms::pick_a_quiz)->controls();
    grab_window(forms::get(forms::pick_a_quiz), QStringLiteral("setup"));
    // The student reads the window and types for a few seconds while the engine is
    // prepared behind it; Start comes once it is ready.
    if (!cold_start) {
        html_engine_preparation_stage(); // made on this thread before the typist asks
        stall_watch stalls;
        key_typist typist(ui.student_name_box);
        typist.start();
        if (!typist.wait_done(page_wait_ms)) {
            fail("the set-up window did not answer the keys");
        }
        print_key_response(typist);
        wait_until([] { return html_engine_preparation_stage() == preparation_stage::ready; }, page_wait_ms);
        print("engine_prepared_before_start",
              html_engine_preparation_stage() == preparation_stage::ready ? 1 : 0);
        print("setup_longest_stall_while_preparing_ms", stalls.longest_ms());
    }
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
    const std::int64_t start_pressed = monotonic_ns();
    std::fprintf(stderr, "TRACE pressed %.3f\n", start_pressed / 1e6);
    ui.start_quiz_button->click();
    std::fprintf(stderr, "TRACE click_returned %.3f\n", monotonic_ns() / 1e6);
    if (!page || !page->wait_painted(page_wait_ms)) {
        fail("the first question page was not painted");
    }
    const QByteArray first = cold_start ? "cold_start_to_first_page" : "start_to_first_page";
    print(first + "_ms", ms_between(start_pressed, page->painted_ns()));
    std::fprintf(stderr, "TRACE loaded %.3f\nTRACE painted %.3f\n", page->loaded_ns() / 1e6,
                 page->painted_ns() / 1e6);
    print(first + "_loaded_ms", ms_between(start_pressed, page->loaded_ns()));
    print(first + "_loaded_to_painted_ms", ms_between(page->loaded_ns(), page->painted_ns()));
    grab_window(loaded_quest(), QStringLiteral("first_question"));

    quest_window* quest = loaded_quest();
    page_writer pages(pages_file, QUrl::fromLocalFile(program_folders.data_folder),
                      quest->browser()->view()->size());
    pages.add(quest->browser()->last_written());
    print_memory("", 1, sample_memory());

    std::vector<double> changes;
    page_change_parts parts;
    const int length =
        change_limit > 0 ? std::min<int>(quiz_state.quiz_length, change_limit + 1) : quiz_state.quiz_length;
    for (int shown = 2; shown <= length; ++shown) {
        page->expect_next_page();
        const std::int64_t pressed = monotonic_ns();
        quest->next_button()->click();
        if (!page->wait_painted(page_wait_ms)) {
            fail("a question page was not painted");
        }
        changes.push_back(ms_between(pressed, page->painted_ns()));
        parts.add(pressed, *page);
        pages.add(quest->browser()->last_written());
        if (shown == 10 || shown == 100 || shown == length) {
            print_memory("", shown, sample_memory());
        }
    }
    print_page_changes("page_change", changes, parts);
    print("page_change_painted_before_load_finished", page->painted_before_load_finished());
    if (change_limit > 0) {
        pages.close();
        finish(0); // the quiz is not over: no results window
    }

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
    pages.close();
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
    if (!cold_start) {
        warm_up_browser_after_setup_window();
    }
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

// One row of the table: a figure beside its baseline with the ratio and its target
// (a ratio_target of 0: no target), printed only: a time never fails a run.
void row(const char* name, double measured, double baseline = 0, double ratio_target = 0) {
    std::printf("%-52s %9.1f", name, measured);
    if (baseline > 0) {
        const double ratio = measured / baseline;
        std::printf(" %9.1f %6.2f", baseline, ratio);
        if (ratio_target > 0) {
            std::printf("   <= %.1fx  %s", ratio_target, ratio <= ratio_target ? "yes" : "NO");
        }
    }
    std::printf("\n");
}

// A row whose target is a limit in the figure's own unit.
void limit_row(const char* name, double measured, double baseline, double limit, const char* target) {
    std::printf("%-52s %9.1f", name, measured);
    if (baseline > 0) {
        std::printf(" %9.1f %6s", baseline, "");
    } else {
        std::printf(" %9s %6s", "", "");
    }
    std::printf("   %s  %s\n", target, measured <= limit ? "yes" : "NO");
}

int run_driver(int runs, int start_runs) {
    const QString folder = QCoreApplication::applicationDirPath();
    QTemporaryDir scratch;
    const QString pages = scratch.filePath(QStringLiteral("pages.bin"));
    const QString bare_window = folder + QStringLiteral("/bench_bare_window");

    // The start is short and cheap to repeat: extra rounds of the start alone, each
    // beside the bare window and the fair one.
    std::vector<figures> starts;
    for (int run = 1; run <= start_runs; ++run) {
        figures f = run_child(bare_window, {});
        f.insert(run_child(bare_window, {QStringLiteral("--fair")}));
        f.insert(run_child(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-only")}));
        starts.push_back(f);
    }

    std::vector<figures> all;
    for (int run = 1; run <= runs; ++run) {
        figures f = run_child(bare_window, {});
        f.insert(run_child(bare_window, {QStringLiteral("--fair")}));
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
    std::printf("%-52s %9s %9s %6s   %s\n", "figure", "measured", "baseline", "ratio", "target");
    row("start window shown, from process start: bare window", s("start_window_shown_ms"),
        s("bare_window_shown_ms"), 1.5);
    row("  the same beside the fair window (fonts, picture)", s("start_window_shown_ms"),
        s("fair_window_shown_ms"), 1.3);
    row("set-up window shown, from process start", m("setup_window_shown_ms"));
    row("Start pressed -> first question page painted", m("start_to_first_page_ms"),
        m("page_change_median_ms"), 1.5);
    row("  of which: Start -> first page loaded", m("start_to_first_page_loaded_ms"),
        m("page_change_to_loaded_median_ms"));
    row("  of which: first page loaded -> painted", m("start_to_first_page_loaded_to_painted_ms"),
        m("page_change_loaded_to_painted_median_ms"));
    row("  engine prepared before Start (rounds of 1)", m("engine_prepared_before_start"));
    limit_row("set-up window: key -> painted, while preparing, max",
              m("setup_key_response_while_preparing_max_ms"), 0, 1000.0 / 60, "<= 16.7 ms");
    row("  the same, median", m("setup_key_response_while_preparing_median_ms"));
    row("  keys pressed while preparing", m("setup_key_response_while_preparing_count"));
    row("    of which answered after more than one frame",
        m("setup_key_response_while_preparing_over_one_frame"));
    row("  every key typed into the set-up window, max", m("setup_key_response_max_ms"));
    limit_row("set-up window's longest wait while preparing", m("setup_longest_stall_while_preparing_ms"), 0,
              1000.0 / 60, "<= 16.7 ms");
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
    // Growth is taken in each round beside that round's bare view, then the median.
    std::vector<double> growths;
    std::vector<double> bare_growths;
    for (const figures& f : all) {
        growths.push_back(f.value(QStringLiteral("rss_after_392_mb")) -
                          f.value(QStringLiteral("rss_after_1_mb")));
        bare_growths.push_back(f.value(QStringLiteral("bare_view_rss_after_392_mb")) -
                               f.value(QStringLiteral("bare_view_rss_after_1_mb")));
    }
    const double growth = percentile(growths, 0.5);
    const double bare_growth = percentile(bare_growths, 0.5);
    limit_row("resident memory growth, questions 1 to 392", growth, bare_growth, bare_growth + 1,
              "<= bare + 1 MB");
    row("peak resident memory", m("peak_rss_mb"));
    row("engine processes' memory after question 1", m("engine_rss_after_1_mb"),
        m("bare_view_engine_rss_after_1_mb"));
    row("engine processes' memory after question 392", m("engine_rss_after_392_mb"),
        m("bare_view_engine_rss_after_392_mb"));
    row("engine processes at the start window", m("start_window_engine_processes"));
    row("engine libraries loaded at the start window's paint", m("start_window_engine_libraries_loaded"));
    row("engine libraries loaded at the set-up window's paint", m("setup_window_engine_libraries_loaded"));
    row("pages painted before their load finished", m("page_change_painted_before_load_finished"));
    row("  the same in the bare view", m("bare_view_painted_before_load_finished"));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--product") && argc > 2) {
        for (int i = 3; i < argc; ++i) {
            if (QByteArray(argv[i]) == "--cold") {
                cold_start = true;
            } else if (QByteArray(argv[i]) == "--changes" && i + 1 < argc) {
                change_limit = std::max(1, QByteArray(argv[++i]).toInt());
            }
        }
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
