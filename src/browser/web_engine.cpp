// The browser engine module: QWebEngineView behind the HTML view's engine interface.
// It knows nothing of the program: every report goes back through html_engine_events.
#include "shell/ui/html_engine.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

using zelto::html_engine_events;

// The page: hands links and new windows to the program, which opens them through
// the desktop, and passes console messages on.
class outside_links_page : public QWebEnginePage {
  public:
    // Puts a QWebEngineView behind the program's html_engine interface and exports an unmangled
    // factory that creates it. The custom page refuses javascript: and about: navigations. It
    // sends main-frame link clicks, and the first real address of any new window, to
    // events.open_outside, and it forwards console messages. The engine forwards load start, load
    // finish and print results. The page holds a reference to the engine's events_ member, so
    // set_events changes what the page reports to.
    outside_links_page(QObject* parent, const html_engine_events& events)
        : QWebEnginePage(parent), events_(events) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override {
        const QString scheme = url.scheme().toLower();
        // The scheme is lower-cased first, so JavaScript: and ABOUT: are refused as well.
        if (scheme == QLatin1String("javascript") || scheme == QLatin1String("about")) {
            return false;
        }
        // Only link clicks in the main frame go outside. Frame loads and loads started by code go
        // through the base class.
        if (type == NavigationTypeLinkClicked && is_main_frame) {
            events_.open_outside(url);
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, is_main_frame);
    }

    QWebEnginePage* createWindow(WebWindowType) override {
        // A page that opens a new window: its first address goes outside.
        auto* catcher = new QWebEnginePage(this);
        QObject::connect(catcher, &QWebEnginePage::urlChanged, catcher, [catcher, this](const QUrl& url) {
            // An empty or about: first address is not reported, but the catcher is still deleted.
            if (!url.isEmpty() && url.scheme() != QLatin1String("about")) {
                events_.open_outside(url);
            }
            catcher->deleteLater();
        });
        return catcher;
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        events_.console_message(message);
    }

  private:
    const html_engine_events& events_;
};

class web_engine : public zelto::html_engine {
  public:
    web_engine(QWidget* parent, html_engine_events events)
        : events_(std::move(events)), view_(new QWebEngineView(parent)) {
        page_ = new outside_links_page(view_, events_);
        view_->setPage(page_);
        QWebEngineSettings* settings = page_->settings();
        // Local pages may read other file URLs but not remote ones, and script-opened windows and
        // plugins are off.
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(page_, &QWebEnginePage::loadStarted, view_, [this] { events_.load_started(); });
        QObject::connect(page_, &QWebEnginePage::loadFinished, view_,
                         [this](bool ok) { events_.load_finished(ok); });
        QObject::connect(view_, &QWebEngineView::printFinished, view_,
                         [this](bool ok) { events_.print_finished(ok); });
    }

    QWidget* widget() override { return view_; }
    void set_html(const QString& html, const QUrl& base) override { page_->setHtml(html, base); }
    void load(const QUrl& url) override { page_->load(url); }
    // With no reply callback, the script runs without asking for its result.
    void run_script(const QString& script, std::function<void(const QVariant&)> reply) override {
        if (reply) {
            page_->runJavaScript(script, std::move(reply));
        } else {
            page_->runJavaScript(script);
        }
    }
    void print(QPrinter& printer) override { view_->print(&printer); }
    bool print_after_dialog(QWidget* dialog_parent, const std::function<bool(QPrinter&)>& print) override {
        QPrinter printer;
        QPrintDialog dialog(&printer, dialog_parent);
        if (dialog.exec() != QDialog::Accepted) {
            return true; // the student chose not to print: not a failure
        }
        // The print callback's result is returned as the success value.
        return print(printer);
    }
    // The page holds a reference to events_, so its later reports go to the new handlers as well.
    void set_events(html_engine_events events) override { events_ = std::move(events); }

  private:
    html_engine_events events_;
    QWebEngineView* view_;
    outside_links_page* page_;
};

} // namespace

// extern "C" with export keeps the symbol name unmangled, so the factory can be looked up by the
// name zelto_make_html_engine.
extern "C" Q_DECL_EXPORT zelto::html_engine* zelto_make_html_engine(QWidget* parent,
                                                                    html_engine_events events) {
    return new web_engine(parent, std::move(events));
}
