#include "shell/ui/html_view.h"

#include "shell/document_helpers.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

namespace zelto {

// The page: hands links and new windows to the desktop and passes our click
// reports (console messages carrying the view's token) back to the view.
class html_page : public QWebEnginePage {
  public:
    html_page(QObject* parent, QString token, html_view* owner)
        : QWebEnginePage(parent), token_(std::move(token)), owner_(owner) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("javascript") || scheme == QLatin1String("about")) {
            return false;
        }
        if (type == NavigationTypeLinkClicked && is_main_frame) {
            open_document(owner_, url.toString(), show_normal);
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, is_main_frame);
    }

    QWebEnginePage* createWindow(WebWindowType) override {
        // A page that opens a new window: hand its first address to the desktop.
        auto* catcher = new QWebEnginePage(this);
        QObject::connect(catcher, &QWebEnginePage::urlChanged, catcher, [catcher, this](const QUrl& url) {
            if (!url.isEmpty() && url.scheme() != QLatin1String("about")) {
                open_document(owner_, url.toString(), show_normal);
            }
            catcher->deleteLater();
        });
        return catcher;
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        if (message.startsWith(token_)) {
            emit owner_->element_clicked(message.mid(token_.size()));
        }
    }

  private:
    QString token_;
    html_view* owner_;
};

html_view::html_view(QWidget* parent) : QWidget(parent), view_(new QWebEngineView(this)) {
    click_token_ = QStringLiteral("zelto-click-%1:").arg(QRandomGenerator::global()->generate64(), 0, 16);
    page_ = new html_page(view_, click_token_, this);
    view_->setPage(page_);
    QWebEngineSettings* settings = page_->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    view_->setContextMenuPolicy(Qt::NoContextMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);

    connect(page_, &QWebEnginePage::loadStarted, this, [this] { busy_ = true; });
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool) {
        busy_ = false;
        emit navigation_complete();
    });
}

html_view::~html_view() = default;

bool html_view::wait_until_idle(int max_wait_ms) {
    if (!busy_) {
        return true;
    }
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(page_, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
    limit.start(max_wait_ms);
    while (busy_ && limit.isActive()) {
        loop.exec();
    }
    return !busy_;
}

void html_view::write_document(const QString& html, const QUrl& base, int max_wait_ms) {
    last_written_ = html;
    busy_ = true;
    page_->setHtml(html, base);
    wait_until_idle(max_wait_ms);
}

void html_view::navigate(const QString& address) {
    QUrl url;
    if (address.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        url = QUrl::fromLocalFile(address.mid(7));
    } else {
        url = QUrl::fromLocalFile(address);
    }
    busy_ = true;
    page_->load(url);
}

QVariant html_view::run_script(const QString& script, int max_wait_ms) {
    // The reply may come after the wait has given up: it then lands in this shared
    // state, which outlives the wait, and is dropped.
    struct reply {
        QVariant value;
        bool done = false;
        QPointer<QEventLoop> loop;
    };
    auto state = std::make_shared<reply>();
    QEventLoop loop;
    state->loop = &loop;
    page_->runJavaScript(script, [state](const QVariant& value) {
        state->value = value;
        state->done = true;
        if (state->loop) {
            state->loop->quit();
        }
    });
    if (!state->done) {
        QTimer::singleShot(max_wait_ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    state->loop = nullptr;
    return state->done ? state->value : QVariant();
}

namespace {
QString js_string(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out + QLatin1Char('"');
}
} // namespace

std::optional<bool> html_view::input_checked(const QString& name, int index) {
    const QVariant v = run_script(QStringLiteral("(function(){var f=document.forms['frm'];if(!f)return null;"
                                                 "var e=f.elements[%1];if(!e)return null;"
                                                 "if(e.length!==undefined&&e.tagName===undefined)e=e[%2];"
                                                 "else if(%2>0)return null;"
                                                 "return e?!!e.checked:null;})()")
                                      .arg(js_string(name))
                                      .arg(index));
    if (!v.isValid() || v.isNull() || v.typeId() != QMetaType::Bool) {
        return std::nullopt;
    }
    return v.toBool();
}

std::optional<QString> html_view::input_value(const QString& name) {
    const QVariant v =
        run_script(QStringLiteral("(function(){var f=document.forms['frm'];if(!f)return null;"
                                  "var e=f.elements[%1];if(!e||e.value===undefined)return null;"
                                  "return String(e.value);})()")
                       .arg(js_string(name)));
    if (!v.isValid() || v.isNull()) {
        return std::nullopt;
    }
    return v.toString();
}

void html_view::bind_numbered_clicks(const QString& id_prefix) {
    run_script(QStringLiteral(
                   "(function(){for(var n=1;n<=3;n++){var e=document.getElementById(%1+n);"
                   "if(e){(function(k){e.onclick=function(){console.log(%2+k);return false;};})(n);}}})()")
                   .arg(js_string(id_prefix), js_string(click_token_)));
}

bool html_view::print_to(QPrinter& printer) {
    bool ok = false;
    bool done = false;
    QEventLoop loop;
    connect(view_, &QWebEngineView::printFinished, &loop, [&](bool success) {
        ok = success;
        done = true;
        loop.quit();
    });
    view_->print(&printer);
    if (!done) {
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return ok;
}

bool html_view::print_with_dialog() {
    QPrinter printer;
    QPrintDialog dialog(&printer, window());
    if (dialog.exec() != QDialog::Accepted) {
        return true; // the student chose not to print: not a failure
    }
    return print_to(printer);
}

} // namespace zelto
