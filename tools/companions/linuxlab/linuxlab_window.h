#pragma once

#include "lab_sandbox.h"
#include "linux_lab.h"
#include "submit_on_close.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The lab program's window: the task, a real terminal on the lab, checking the
// work, the Show Me replay, a reset, and Done, which writes the result file.
namespace zelto::linuxlab {

class linuxlab_window : public companion::submit_on_close {
    Q_OBJECT
  public:
    linuxlab_window(QString lab_name, linux_lab lab, QString program_folder, QString working_folder);
    ~linuxlab_window() override;

  protected:
    QString write_result() override;
    QString close_question() const override;

  private:
    void open_terminal();
    void check_work();
    void show_me();
    void reset_lab();
    void watch_terminal();
    void update_buttons();
    bool ensure_lab();
    void show_output(const QString& text);

    QString lab_name_;
    linux_lab lab_;
    QString program_folder_;
    QString working_folder_;
    lab_place place_;
    QString sandbox_problem_; // why the lab cannot run or be graded here, or empty
    QStringList show_me_steps_;
    QStringList answer_lines_;
    QProcess terminal_; // the terminal program as started
    QTimer terminal_watch_;
    QElapsedTimer terminal_started_;
    QString terminal_start_name_; // the last start's, which its shell leaves in the lab
    bool terminal_starting_ = false;
    bool terminal_open_ = false;
    QLabel* status_ = nullptr;
    QPlainTextEdit* output_ = nullptr;
    QPushButton* terminal_button_ = nullptr;
    QPushButton* check_button_ = nullptr;
    QPushButton* show_me_button_ = nullptr;
    QPushButton* reset_button_ = nullptr;
};

// The window for the lab named on the command line, or null when it cannot be
// loaded (the student has been told, and a failing result file written).
std::unique_ptr<QWidget> open_linuxlab(const QString& lab_name, const QString& program_folder,
                                       const QString& working_folder);

} // namespace zelto::linuxlab
