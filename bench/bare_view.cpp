// The floor of a page change: a bare QWebEngineView, linked against the engine
// directly, given the pages of a product run with setHtml one after the other.
//
//   bench_bare_view PAGES
#include "e2e_measure.h"

#include <QApplication>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

using namespace zelto::bench;

void run_bare_view(const QString& pages_file) {
    const page_set pages = load_pages(pages_file);
    if (pages.documents.size() < 2) {
        fail("the pages file holds no page change");
    }
    QWebEngineView view;
    view.resize(pages.view_size);
    view.show();
    page_paint_watch page(&view);
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&] { page.mark_loaded(); });
    std::vector<double> changes;
    page_change_parts parts;
    const qsizetype count = pages.documents.size();
    for (qsizetype i = 0; i < count; ++i) {
        page.expect_next_page();
        const std::int64_t asked = monotonic_ns();
        view.setHtml(pages.documents[i], pages.base);
        if (!page.wait_painted(page_wait_ms)) {
            fail("a page of the bare view was not painted");
        }
        if (i > 0) { // the first page starts the engine, as the question window's does
            changes.push_back(ms_between(asked, page.painted_ns()));
            parts.add(asked, page);
        }
        if (i == 0 || i + 1 == count) {
            print_memory("bare_view_", int(i + 1), sample_memory());
        }
    }
    print_page_changes("bare_view_change", changes, parts);
    print("bare_view_painted_before_load_finished", page.painted_before_load_finished());
    finish(0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString pages = QApplication::arguments().value(1);
    QTimer::singleShot(0, [pages] { run_bare_view(pages); });
    return QApplication::exec();
}
