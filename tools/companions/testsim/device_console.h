#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// The device's console: what the device printed, the prompt and the line being
// typed, in one monospace text. Only the line after the prompt can be edited.
// RETURN sends it, "?" asks for help on it, Tab completes its last word, Up and
// Down recall earlier lines, Ctrl+Z ends configuration mode. Pasted lines are
// sent one by one. While the device asks for a password nothing typed is shown.
namespace zelto::testsim {

class cli_session;

class device_console : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit device_console(QWidget* parent = nullptr);

    // Clears the console and starts on the session: the opening text and the prompt.
    void attach(cli_session* session, const QString& opening_text);
    // Types a line and RETURN, as the student would (the Show Me replay).
    void type_line(const QString& line);
    // The line typed after the prompt so far (not shown while hidden).
    QString input() const;
    const QStringList& history() const { return history_; }
    // Ignores the keyboard (while a script is replayed).
    void set_locked(bool locked) { locked_ = locked; }

  signals:
    void line_entered(const QString& line);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    void submit();
    void show_help();
    void complete_word();
    void recall(int step);
    void end_configuration();
    void set_input(const QString& text);
    void append_text(const QString& text);
    void show_prompt();
    void keep_cursor_in_input();
    bool cursor_in_input() const;
    bool typing_allowed() const;

    cli_session* session_ = nullptr;
    int input_start_ = 0;
    QString hidden_;
    QStringList history_;
    int history_index_ = 0;
    bool locked_ = false;
};

} // namespace zelto::testsim
