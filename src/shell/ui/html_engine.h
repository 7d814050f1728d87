#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// The browser engine behind the HTML view. It lives in a module of its own
// (zelto_browser, in the program folder's "engine" sub-folder) that is loaded when
// the first view is made: the program starts, and shows its start window, without
// loading the browser engine's libraries.
namespace zelto {

// What the engine reports back. A clicked link or a page's new window does not open
// in the view: its address goes to open_outside.
struct html_engine_events {
    std::function<void()> load_started;
    std::function<void(bool)> load_finished;
    std::function<void(const QString&)> console_message;
    std::function<void(const QUrl&)> open_outside;
    std::function<void(bool)> print_finished;
};

class html_engine {
  public:
    virtual ~html_engine() = default;
    // The engine's view (a QWebEngineView), a child of the parent it was made for.
    virtual QWidget* widget() = 0;
    virtual void set_html(const QString& html, const QUrl& base) = 0;
    virtual void load(const QUrl& url) = 0;
    // Runs a script in the page; reply (when given) receives its result.
    virtual void run_script(const QString& script, std::function<void(const QVariant&)> reply) = 0;
    virtual void print(QPrinter& printer) = 0;
    // Asks for a printer with the platform's print dialog over dialog_parent and hands
    // it to print; true when the student cancels (not a failure), else print's result.
    // The print library is the module's: the program starts without it.
    virtual bool print_after_dialog(QWidget* dialog_parent, const std::function<bool(QPrinter&)>& print) = 0;
    // From now on the engine reports to these events instead (a prepared engine taken
    // over by a view).
    virtual void set_events(html_engine_events events) = 0;
};

// The module's entry point.
using make_html_engine_function = html_engine* (*)(QWidget* parent, html_engine_events events);
inline constexpr const char* make_html_engine_symbol = "zelto_make_html_engine";

// Loads the module from the program's folder (once) and makes an engine; nullptr,
// with the reason in *failure, when the module cannot be loaded.
std::unique_ptr<html_engine> make_html_engine(QWidget* parent, html_engine_events events, QString* failure);

// Loads the module without making an engine: true once it is loaded. Safe to call
// from another thread, so that the loader's work need not hold up the windows;
// make_html_engine then finds it loaded.
bool load_html_engine_module(QString* failure);

} // namespace zelto
