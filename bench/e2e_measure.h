#pragma once

// What the end-to-end programs share: waiting, the paint of a page, resident memory,
// the pages handed from the product run to the bare view, and the printed figures
// ("key value" lines that the driver reads).
#include "e2e_clock.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace zelto::bench {

// Pumps events until the condition holds or the time is up.
inline bool wait_until(const std::function<bool()>& done, int max_ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > max_ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// A page shown in a view: the view has finished loading it (mark_loaded) and has then
// painted. The same watch times the question window's page and the bare view's. A
// view that painted the new page before the load finished and has nothing more to
// paint counts as painted when the load finished (counted, and printed).
class page_paint_watch : public QObject {
  public:
    explicit page_paint_watch(QWidget* view) : view_(view) { qApp->installEventFilter(this); }

    void expect_next_page() {
        loaded_ns_ = 0;
        painted_ns_ = 0;
    }
    void mark_loaded() { loaded_ns_ = monotonic_ns(); }
    bool wait_painted(int max_ms) {
        constexpr std::int64_t quiet_ns = 250'000'000;
        const bool done = wait_until(
            [this] {
                return painted_ns_ != 0 || (loaded_ns_ != 0 && monotonic_ns() - loaded_ns_ > quiet_ns);
            },
            max_ms);
        if (done && painted_ns_ == 0) {
            painted_ns_ = loaded_ns_;
            ++painted_before_load_finished_;
        }
        return done;
    }
    std::int64_t painted_ns() const { return painted_ns_; }
    std::int64_t loaded_ns() const { return loaded_ns_; }
    int painted_before_load_finished() const { return painted_before_load_finished_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && loaded_ns_ != 0 && painted_ns_ == 0 &&
            watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == view_ || view_->isAncestorOf(widget)) {
                painted_ns_ = monotonic_ns();
            }
        }
        return false;
    }

  private:
    QWidget* view_;
    std::int64_t loaded_ns_ = 0;
    std::int64_t painted_ns_ = 0;
    int painted_before_load_finished_ = 0;
};

// Resident memory of this process and of the browser engine's processes under it.
struct memory_sample {
    double program_mb = 0;
    double engine_mb = 0;
};

inline QStringList child_processes(const QString& pid) {
    QStringList all;
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (children.open(QIODevice::ReadOnly)) {
        for (const QByteArray& child : children.readAll().split(' ')) {
            if (!child.trimmed().isEmpty()) {
                all << QString::fromLatin1(child.trimmed());
                all << child_processes(all.last());
            }
        }
    }
    return all;
}

inline QString own_pid() {
    return QString::number(QCoreApplication::applicationPid());
}

inline memory_sample sample_memory() {
    memory_sample m;
    m.program_mb = status_mb(own_pid(), "VmRSS:");
    for (const QString& child : child_processes(own_pid())) {
        m.engine_mb += status_mb(child, "VmRSS:");
    }
    return m;
}

inline void print(const QByteArray& key, double value) {
    std::printf("%s %.3f\n", key.constData(), value);
}

inline void print_memory(const QByteArray& prefix, int question, const memory_sample& m) {
    print(prefix + "rss_after_" + QByteArray::number(question) + "_mb", m.program_mb);
    print(prefix + "engine_rss_after_" + QByteArray::number(question) + "_mb", m.engine_mb);
}

inline double ms_between(std::int64_t from, std::int64_t to) {
    return double(to - from) / 1e6;
}

inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * double(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Where a page change spends its time: up to the end of the load, then to the paint.
struct page_change_parts {
    std::vector<double> to_loaded;
    std::vector<double> loaded_to_painted;
    void add(std::int64_t asked, const page_paint_watch& page) {
        to_loaded.push_back(ms_between(asked, page.loaded_ns()));
        loaded_to_painted.push_back(ms_between(page.loaded_ns(), page.painted_ns()));
    }
};

inline void print_page_changes(const QByteArray& prefix, const std::vector<double>& changes,
                               const page_change_parts& parts) {
    print(prefix + "_to_loaded_median_ms", percentile(parts.to_loaded, 0.5));
    print(prefix + "_loaded_to_painted_median_ms", percentile(parts.loaded_to_painted, 0.5));
    print(prefix + "_median_ms", percentile(changes, 0.5));
    print(prefix + "_p95_ms", percentile(changes, 0.95));
    print(prefix + "_max_ms", changes.empty() ? 0 : *std::max_element(changes.begin(), changes.end()));
    print(prefix + "_count", double(changes.size()));
}

[[noreturn]] inline void finish(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code); // the browser engine's shutdown is not what is measured
}

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "end-to-end run: %s\n", what);
    finish(2);
}

constexpr int page_wait_ms = 20000;

// The pages of one product run, for the bare view.
struct page_set {
    QUrl base;
    QSize view_size;
    QStringList documents;
};

// Writes the pages to the file one by one as they are shown, so that the run being
// measured does not hold them (3 MB over 392 questions) in its own memory.
class page_writer {
  public:
    page_writer(const QString& file_name, const QUrl& base, QSize view_size) : file_(file_name) {
        if (!file_.open(QIODevice::WriteOnly)) {
            fail("cannot write the pages file");
        }
        out_.setDevice(&file_);
        out_ << base << view_size;
    }
    void add(const QString& document) { out_ << document; }
    void close() { file_.close(); } // before finish(), which skips the destructors

  private:
    QFile file_;
    QDataStream out_;
};

inline page_set load_pages(const QString& file_name) {
    QFile file(file_name);
    if (!file.open(QIODevice::ReadOnly)) {
        fail("cannot read the pages file");
    }
    QDataStream in(&file);
    page_set pages;
    in >> pages.base >> pages.view_size;
    while (!in.atEnd()) {
        QString document;
        in >> document;
        pages.documents << document;
    }
    return pages;
}

} // namespace zelto::bench
