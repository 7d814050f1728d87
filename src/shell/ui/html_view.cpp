/*
 * Wraps one browser engine in a widget and turns its asynchronous calls into waits:
 * write_document, run_script and print_to start work in the engine, then pump a local event loop
 * until an engine handler reports back or a time limit passes. busy_ is set before each load and
 * cleared by the load_finished handler, and navigate and wait_until_idle rely on that state too.
 * Scripts installed in the page send clicks and keys back as console lines that begin with a
 * random token for each view. The console handler matches that token and emits element_clicked, or
 * queues key_pressed.
 */
#include "shell/ui/html_view.h"

#include "shell/document_helpers.h"
#include "shell/ui/html_engine.h"
#include "shell/ui/prepared_html_engine.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace zelto {

html_view::html_view(QWidget* parent, engine_choice choice) : QWidget(parent) {
    // Each token holds a fresh random 64-bit value in hex. Only console lines that start with the
    // token count as reports.
    click_token_ = QStringLiteral("zelto-click-%1:").arg(QRandomGenerator::global()->generate64(), 0, 16);
    key_token_ = QStringLiteral("zelto-key-%1:").arg(QRandomGenerator::global()->generate64(), 0, 16);

    html_engine_events events;
    // busy_ is also set by the callers before they load, so a wait started before this handler
    // runs still sees the view as busy.
    events.load_started = [this] { busy_ = true; };
    // The success flag is ignored, so a failed load also clears busy_ and ends any wait on
    // navigation_complete.
    events.load_finished = [this](bool) {
        busy_ = false;
        emit navigation_complete();
    };
    // Our click reports are console messages carrying the view's token.
    events.console_message = [this](const QString& message) {
        if (message.startsWith(click_token_)) {
            // The text after the token is the element's number. For example, the page logs the
            // token followed by "2" for "<prefix>2", and that emits element_clicked("2").
            emit element_clicked(message.mid(click_token_.size()));
        } else if (message.startsWith(key_token_)) {
            // A key may start a command that waits on this page: it runs once the
            // engine's report has returned.
            const QString key = message.mid(key_token_.size());
            QMetaObject::invokeMethod(
                this, [this, key] { emit key_pressed(key); }, Qt::QueuedConnection);
        }
    };
    // Links and new-window requests leave the view and open through the desktop in a normal
    // window.
    events.open_outside = [this](const QUrl& url) { open_document(this, url.toString(), show_normal); };
    events.print_finished = [this](bool ok) { emit print_finished(ok); };
    QString failure;
    // take_prepared_html_engine copies events because it receives them by value. When no prepared
    // engine is ready it returns none, and a new engine is made below.
    if (choice == engine_choice::prepared_if_any) {
        prepared_engine prepared = take_prepared_html_engine(this, events);
        engine_ = std::move(prepared.engine);
        primed_with_ = prepared.primed_with;
    }
    if (!engine_) {
        // failure is filled only on this path and is printed when the engine cannot be made.
        engine_ = make_html_engine(this, std::move(events), &failure);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (engine_) {
        view_ = engine_->widget();
        layout->addWidget(view_);
        // Focus given to this widget passes on to the engine's view.
        setFocusProxy(view_);
    } else {
        // Without the engine the view stays empty; every page it is given is dropped.
        qWarning("The browser engine could not be loaded: %s", qPrintable(failure));
    }
}

html_view::~html_view() {
    // The engine's view goes before the engine that reports for it.
    delete view_.data();
    engine_.reset();
}

// Returns true at once when idle. Otherwise it returns whether the view became idle before
// max_wait_ms ran out.
bool html_view::wait_until_idle(int max_wait_ms) {
    if (!busy_) {
        return true;
    }
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &html_view::navigation_complete, &loop, &QEventLoop::quit);
    limit.start(max_wait_ms);
    // A quit that leaves busy_ set, such as a navigation_complete that belongs to another load,
    // runs the loop again. The single-shot limit stays active until max_wait_ms has passed.
    while (busy_ && limit.isActive()) {
        // Once the program has been told to end, every new event loop returns at once
        // without running anything: waiting on would spin for ever.
        if (loop.exec() != 0) {
            break;
        }
    }
    return !busy_;
}

void html_view::write_document(const QString& html, const QUrl& base, int max_wait_ms) {
    // Recorded even without an engine, so last_written() still returns the page that was asked
    // for.
    last_written_ = html;
    // Any page written means the prepared address is no longer the current page, so a later
    // navigate there really loads.
    primed_with_.clear();
    if (!engine_) {
        return;
    }
    // Set before set_html so that wait_until_idle does not return at once if load_started arrives
    // late.
    busy_ = true;
    engine_->set_html(html, base);
    wait_until_idle(max_wait_ms);
}

void html_view::navigate(const QString& address) {
    QUrl url;
    if (address.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        url = QUrl::fromLocalFile(address.mid(7));
    } else {
        url = QUrl::fromLocalFile(address);
    }
    if (!engine_) {
        return;
    }
    // A view with a prepared engine has loaded this address already and nothing since:
    // that navigation is done. (Going there again, and on to the next written page,
    // would start a new page process twice.)
    const QUrl primed = std::exchange(primed_with_, QUrl());
    if (!primed.isEmpty() && primed == url) {
        emit navigation_complete();
        return;
    }
    // Does not wait; callers wait on navigation_complete or call wait_until_idle.
    busy_ = true;
    engine_->load(url);
}

QVariant html_view::run_script(const QString& script, int max_wait_ms) {
    // The reply may come after the wait has given up: it then lands in this shared
    // state, which outlives the wait, and is dropped.
    struct reply {
        QVariant value;
        bool done = false;
        QPointer<QEventLoop> loop;
    };
    if (!engine_) {
        return {};
    }
    // Shared with the callback so that a reply arriving after this function has returned still has
    // somewhere to go.
    auto state = std::make_shared<reply>();
    QEventLoop loop;
    state->loop = &loop;
    engine_->run_script(script, [state](const QVariant& value) {
        state->value = value;
        state->done = true;
        if (state->loop) {
            state->loop->quit();
        }
    });
    // The engine may answer inside run_script; without this check the loop would then sit out the
    // whole limit.
    if (!state->done) {
        // Tied to loop, so the timer is dropped when the loop goes out of scope.
        QTimer::singleShot(max_wait_ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // A late reply now only stores its value and quits nothing.
    state->loop = nullptr;
    // Returns an invalid QVariant on time-out.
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
    // The list has one entry, so front() is always there.
    return inputs_checked({{name, index}}).front();
}

// Builds one script that returns an array with one entry per input, for example
// [one("q1",2),one("q2",0)]. one() returns null when there is no form "frm" or no such name. For a
// group of same-named inputs it picks the index-th; a single input matches only index 0.
std::vector<std::optional<bool>> html_view::inputs_checked(const std::vector<input_ref>& inputs) {
    QStringList reads;
    for (const input_ref& input : inputs) {
        reads << QStringLiteral("one(%1,%2)").arg(js_string(input.name)).arg(input.index);
    }
    const QVariant v = run_script(QStringLiteral("(function(){var f=document.forms['frm'];"
                                                 "function one(n,i){if(!f)return null;"
                                                 "var e=f.elements[n];if(!e)return null;"
                                                 "if(e.length!==undefined&&e.tagName===undefined)e=e[i];"
                                                 "else if(i>0)return null;"
                                                 "return e?!!e.checked:null;}"
                                                 "return [%1];})()")
                                      .arg(reads.join(QLatin1Char(','))));
    // Empty after a time-out, which leaves every entry nullopt.
    const QVariantList states = v.toList();
    // Sized to inputs, so result i always belongs to inputs[i], even when the page returns fewer
    // entries.
    std::vector<std::optional<bool>> checked(inputs.size());
    for (std::size_t i = 0; i < checked.size() && i < std::size_t(states.size()); ++i) {
        const QVariant& state = states[qsizetype(i)];
        // A null from one(), or any value that is not a bool, stays nullopt.
        if (state.isValid() && !state.isNull() && state.typeId() == QMetaType::Bool) {
            checked[i] = state.toBool();
        }
    }
    return checked;
}

std::optional<QString> html_view::input_value(const QString& name) {
    const QVariant v =
        run_script(QStringLiteral("(function(){var f=document.forms['frm'];if(!f)return null;"
                                  "var e=f.elements[%1];if(!e||e.value===undefined)return null;"
                                  "return String(e.value);})()")
                       .arg(js_string(name)));
    // Returns nullopt on time-out, a missing form, a missing element, or an element without a
    // value.
    if (!v.isValid() || v.isNull()) {
        return std::nullopt;
    }
    return v.toString();
}

void html_view::bind_numbered_clicks(const QString& id_prefix) {
    if (!engine_) {
        return;
    }
    // Looks up "<prefix>1" through "<prefix>3". Each element found gets an onclick that logs the
    // click token with its number and returns false to cancel the default action. The inner
    // function keeps each element's own n. The empty callback means nothing waits for the result.
    engine_->run_script(
        QStringLiteral(
            "(function(){for(var n=1;n<=3;n++){var e=document.getElementById(%1+n);"
            "if(e){(function(k){e.onclick=function(){console.log(%2+k);return false;};})(n);}}})()")
            .arg(js_string(id_prefix), js_string(click_token_)),
        {});
}

void html_view::report_enter_and_escape() {
    if (!engine_) {
        return;
    }
    // The window.zeltoKeys flag keeps a second call on the same page from adding another listener.
    // The listener runs in the capture phase. It ignores keys pressed with a modifier and reports
    // Escape everywhere. Enter is reported, with its default action cancelled, only when focus is
    // not on a link, button, list, text area, editable element or button-like input.
    engine_->run_script(
        QStringLiteral("(function(){if(window.zeltoKeys)return;window.zeltoKeys=true;"
                       "document.addEventListener('keydown',function(e){"
                       "if(e.isComposing||e.altKey||e.ctrlKey||e.metaKey||e.shiftKey)return;"
                       "var t=e.target||{},n=(t.tagName||'').toUpperCase(),y=(t.type||'').toLowerCase();"
                       "if(e.key==='Escape'){console.log(%1+'Escape');return;}"
                       "if(e.key!=='Enter')return;"
                       "if(n==='A'||n==='BUTTON'||n==='SELECT'||n==='TEXTAREA'||t.isContentEditable||"
                       "(n==='INPUT'&&/^(button|submit|reset|image|file)$/.test(y)))return;"
                       "e.preventDefault();console.log(%1+'Enter');},true);})()")
            .arg(js_string(key_token_)),
        {});
}

bool html_view::print_to(QPrinter& printer) {
    if (!engine_) {
        return false;
    }
    bool ok = false;
    bool done = false;
    QEventLoop loop;
    // Connected with loop as context, so the connection ends when loop is destroyed on return.
    connect(this, &html_view::print_finished, &loop, [&](bool success) {
        ok = success;
        done = true;
        loop.quit();
    });
    engine_->print(printer);
    // print_finished may already have come during print(); the loop then is not needed.
    if (!done) {
        // After 60 seconds without a report, ok stays false.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return ok;
}

bool html_view::print_with_dialog() {
    if (!engine_) {
        return false;
    }
    // The engine shows the dialog over this view's top-level window and prints by calling back
    // into print_to with the printer chosen there.
    return engine_->print_after_dialog(window(), [this](QPrinter& printer) { return print_to(printer); });
}

} // namespace zelto
