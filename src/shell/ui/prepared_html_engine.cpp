/*
 * Keeps one preparation for the whole program that warms up the browser engine before its first
 * view. start loads the engine module on a worker thread that also reads the engine's files into
 * the page cache. When that thread finishes, module_loaded waits until no student input has come
 * for quiet_ms, then builds the engine in a hidden holder widget and loads the warm-up page. take
 * hands the engine to a view, waiting for a page still loading, or gives up an earlier stage;
 * discard, which also runs on quit, drops everything. An event filter on the application restarts
 * the input clock on keys, mouse buttons, wheel and touch starts.
 */
#include "shell/ui/prepared_html_engine.h"

#include "shell/page_cache.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLocale>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

namespace zelto {

namespace {

// Loads the module, then reads the engine's files into the page cache: the libraries
// the module brought in (its page processes load them again), its helper program and
// its resource and locale packs. Starting the engine then finds them in memory instead
// of waiting for the disk in the middle of that step, which holds up the windows; on a
// machine that has read them lately there is nothing left to read.
void load_module_and_read_engine_files(const QStringList& locale_names, const std::atomic<bool>& stop) {
    // The snapshot taken before loading lets the loop below keep only the files the module load
    // mapped.
    const QStringList before = mapped_files();
    load_html_engine_module(nullptr);
    QStringList files;
    for (const QString& file : mapped_files()) {
        if (!before.contains(file)) {
            files << file;
        }
    }
    files << browser_engine_data_files(locale_names);
    for (const QString& file : files) {
        // Checked between files; read_into_page_cache gets the flag too, so a large file can stop
        // partway.
        if (stop) {
            return;
        }
        read_into_page_cache(file, &stop);
    }
}

// Pointer movement is not counted, so merely moving the mouse does not delay the engine's start.
bool is_student_input(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

class preparation : public QObject {
  public:
    // Owned by the application object, so it is deleted with it; aboutToQuit drops any engine
    // first.
    preparation() : QObject(QCoreApplication::instance()) {
        since_input_.start();
        quiet_timer_.setSingleShot(true);
        connect(&quiet_timer_, &QTimer::timeout, this, &preparation::start_engine_when_quiet);
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &preparation::discard);
        QCoreApplication::instance()->installEventFilter(this);
    }

    preparation_stage stage() const { return stage_; }

    void start(std::function<warm_up_page()> page, int quiet_ms) {
        // A second call while a stage is under way or an engine waits to be taken is ignored.
        if (stage_ != preparation_stage::none || engine_) {
            return;
        }
        page_ = std::move(page);
        quiet_ms_ = quiet_ms;
        set_stage(preparation_stage::loading_module);
        // The loader maps and relocates the engine's libraries: tens of milliseconds
        // that the windows need not wait for.
        stop_reading_ = std::make_shared<std::atomic<bool>>(false);
        // For example, "de-DE" and "en-US". The engine's packs for both are read.
        const QStringList locales = {QLocale().bcp47Name(), QStringLiteral("en-US")};
        module_thread_ = QThread::create(
            [locales, stop = stop_reading_] { load_module_and_read_engine_files(locales, *stop); });
        connect(module_thread_, &QThread::finished, module_thread_, &QObject::deleteLater);
        // finished is emitted on the worker thread. Because this object lives on the application
        // thread, module_loaded runs there, queued.
        connect(module_thread_, &QThread::finished, this, &preparation::module_loaded);
        module_thread_->start();
    }

    prepared_engine take(QWidget* parent, html_engine_events events, int max_wait_ms) {
        switch (stage_.load()) {
        case preparation_stage::none:
            return {};
        case preparation_stage::loading_module:
        case preparation_stage::waiting_for_quiet:
            // The caller starts the engine itself; it finds the module loaded.
            give_up();
            return {};
        case preparation_stage::loading_page:
            // Each change of stage ends the wait. If the page is still not ready afterwards, the
            // engine is discarded and the caller makes its own.
            wait_for_page(max_wait_ms);
            if (stage_ != preparation_stage::ready) {
                discard();
                return {};
            }
            break;
        case preparation_stage::ready:
            break;
        }
        prepared_engine taken{std::move(engine_), primed_with_};
        // From here on the view's handlers receive the engine's reports instead of the
        // preparation's.
        taken.engine->set_events(std::move(events));
        // The widget is moved out of holder_ before holder_ is deleted; in the other order it
        // would be destroyed with the holder.
        taken.engine->widget()->setParent(parent);
        holder_.reset();
        set_stage(preparation_stage::none);
        return taken;
    }

    void discard() {
        give_up();
        holder_.reset(); // the view goes before the engine that reports for it
        engine_.reset();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (is_student_input(event->type())) {
            since_input_.restart();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // Every change of stage also ends a running wait_for_page, whether to ready or to none.
    void set_stage(preparation_stage stage) {
        stage_ = stage;
        if (waiting_) {
            waiting_->quit();
        }
    }

    void give_up() {
        quiet_timer_.stop();
        if (stop_reading_) {
            *stop_reading_ = true; // a reading under way ends within a megabyte
        }
        if (module_thread_) {
            // Blocks until the module load ends; the stop flag cuts short the file reading that
            // follows.
            module_thread_->wait();
        }
        set_stage(preparation_stage::none);
    }

    void module_loaded() {
        if (stage_ != preparation_stage::loading_module) {
            return; // given up meanwhile
        }
        // Runs the loader again on the application thread; its result decides whether an engine
        // can be started.
        if (!load_html_engine_module(nullptr)) {
            set_stage(preparation_stage::none); // the first view tells the student
            return;
        }
        set_stage(preparation_stage::waiting_for_quiet);
        start_engine_when_quiet();
    }

    void start_engine_when_quiet() {
        if (stage_ != preparation_stage::waiting_for_quiet) {
            return;
        }
        const qint64 quiet_for = since_input_.elapsed();
        // For example, with quiet_ms_ 600 and the last input 250 ms ago, the timer is set for 350
        // ms and this check runs again then.
        if (quiet_for < quiet_ms_) {
            quiet_timer_.start(int(quiet_ms_ - quiet_for));
            return;
        }
        // The page is asked for only now, as the engine starts.
        const warm_up_page page = page_();
        pending_html_ = page.html;
        pending_base_ = page.base;
        holder_ = std::make_unique<QWidget>(); // never shown
        html_engine_events events;
        events.load_started = [] {};
        // Only load_finished matters here; the other handlers do nothing until take installs the
        // view's own.
        events.load_finished = [this](bool) { page_loaded(); };
        events.console_message = [](const QString&) {};
        events.open_outside = [](const QUrl&) {};
        events.print_finished = [](bool) {};
        engine_ = make_html_engine(holder_.get(), std::move(events), nullptr);
        if (!engine_) {
            holder_.reset();
            set_stage(preparation_stage::none);
            return;
        }
        set_stage(preparation_stage::loading_page);
        // With a first address, the file loads first and page_loaded then writes the HTML, so
        // ready comes after the second load_finished. Without one, the HTML is written at once and
        // the first load_finished makes it ready.
        primed_with_ = page.first_address.isEmpty() ? QUrl() : QUrl::fromLocalFile(page.first_address);
        if (primed_with_.isEmpty()) {
            write_pending_page();
        } else {
            engine_->load(primed_with_);
        }
    }

    void write_pending_page() {
        // Leaves pending_html_ null, which tells page_loaded that the written page has been handed
        // over.
        const QString html = std::exchange(pending_html_, QString());
        engine_->set_html(html, pending_base_);
    }

    void page_loaded() {
        if (stage_ != preparation_stage::loading_page) {
            return;
        }
        if (!pending_html_.isNull()) {
            write_pending_page();
            return;
        }
        set_stage(preparation_stage::ready);
    }

    void wait_for_page(int max_wait_ms) {
        QEventLoop loop;
        waiting_ = &loop; // a change of stage ends the wait
        QTimer::singleShot(max_wait_ms, &loop, &QEventLoop::quit);
        // A stage change made before waiting_ was set would not quit the loop; this check keeps
        // the wait from running to its limit.
        if (stage_ == preparation_stage::loading_page) {
            loop.exec();
        }
        waiting_ = nullptr;
    }

    std::atomic<preparation_stage> stage_ = preparation_stage::none; // read by any thread
    std::function<warm_up_page()> page_;
    int quiet_ms_ = 0;
    QElapsedTimer since_input_;
    QTimer quiet_timer_;
    QPointer<QThread> module_thread_;
    std::shared_ptr<std::atomic<bool>> stop_reading_;
    std::unique_ptr<QWidget> holder_;
    std::unique_ptr<html_engine> engine_;
    QUrl primed_with_;
    QString pending_html_;
    QUrl pending_base_;
    QPointer<QEventLoop> waiting_;
};

preparation& the_preparation() {
    // Created on first use, and created again if the object has since been deleted with the
    // application.
    static QPointer<preparation> running;
    if (!running) {
        running = new preparation;
    }
    return *running;
}

} // namespace

void prepare_html_engine(std::function<warm_up_page()> page, int quiet_ms) {
    the_preparation().start(std::move(page), quiet_ms);
}

preparation_stage html_engine_preparation_stage() {
    return the_preparation().stage();
}

prepared_engine take_prepared_html_engine(QWidget* parent, html_engine_events events, int max_wait_ms) {
    return the_preparation().take(parent, std::move(events), max_wait_ms);
}

void discard_prepared_html_engine() {
    the_preparation().discard();
}

} // namespace zelto
