#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace zelto {

class html_engine;

// The embedded HTML view: writes whole documents, reads the inputs of form "frm",
// reports clicks on the elements "Exhibit1".."Exhibit3", navigates to files and
// prints. Links and new-window requests leave the view and open through the desktop.
class html_view : public QWidget {
    Q_OBJECT
  public:
    // Which engine the view gets: a new one, or the prepared one when there is one
    // (prepared_html_engine.h; else a new one).
    enum class engine_choice { new_engine, prepared_if_any };

    explicit html_view(QWidget* parent = nullptr, engine_choice choice = engine_choice::new_engine);
    ~html_view() override;

    // Shows exactly this HTML as a new page (scripts run) and waits, pumping events,
    // until the view has finished or max_wait_ms has passed. Relative addresses in
    // the page resolve against base.
    void write_document(const QString& html, const QUrl& base, int max_wait_ms = 5000);

    // Navigates to a "FILE://" address or a plain path; navigation_complete follows.
    void navigate(const QString& address);

    // Pumps events until the view is no longer busy or max_wait_ms has passed.
    bool wait_until_idle(int max_wait_ms);
    bool busy() const { return busy_; }

    // Form "frm": the checked state of the index-th input named name, the value of a
    // text input. std::nullopt when the page has no such input or cannot be read.
    std::optional<bool> input_checked(const QString& name, int index = 0);
    // The checked state of several inputs, each read as input_checked reads it, in one
    // trip to the page.
    struct input_ref {
        QString name;
        int index = 0;
    };
    std::vector<std::optional<bool>> inputs_checked(const std::vector<input_ref>& inputs);
    std::optional<QString> input_value(const QString& name);

    // Makes clicks on elements "<prefix>1".."<prefix>3" arrive as element_clicked(n).
    // The page binds them before it runs any later script; nothing waits for it.
    void bind_numbered_clicks(const QString& id_prefix);

    // Runs a script in the page and waits for its result (invalid on time-out).
    QVariant run_script(const QString& script, int max_wait_ms = 3000);

    // Prints the page after the platform's print dialog; false when printing failed.
    bool print_with_dialog();
    // Prints to the given printer without a dialog.
    bool print_to(QPrinter& printer);

    // The browser engine's view (a QWebEngineView); nullptr without the engine.
    QWidget* view() const { return view_; }
    QString last_written() const { return last_written_; }

  signals:
    void element_clicked(const QString& which);
    void navigation_complete(); // a page has finished loading
    void print_finished(bool ok);

  private:
    std::unique_ptr<html_engine> engine_;
    QPointer<QWidget> view_;
    bool busy_ = false;
    QString last_written_;
    QString click_token_;
    QUrl primed_with_; // the prepared engine's first address while nothing else was loaded
};

} // namespace zelto
