#pragma once

#include "cli_session.h"
#include "device_config.h"
#include "exercise_inputs.h"
#include "lab_file.h"
#include "submit_on_close.h"

#include <QTimer>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QGroupBox;

// The device simulator's window: the task, the device's console, the Show Me
// script and the Done button. Done (or Yes when closing) writes the result keys to
// "out.ini" in the program folder.
namespace zelto::testsim {

class device_console;

class testsim_window : public companion::submit_on_close {
    Q_OBJECT
  public:
    testsim_window(lab_definition lab, exercise_inputs inputs, QString program_folder,
                   QWidget* parent = nullptr);
    ~testsim_window() override;

    device_console* console() const { return console_; }
    device_config& device() { return *device_; }

    // Starts the lab again from its starting configuration, after asking when the
    // student has typed anything.
    void reset_lab();
    // Starts the lab again and types the Show Me script into the console, one
    // line per interval (after asking when the student has typed anything).
    void replay_show_me();
    bool replaying() const { return replay_timer_.isActive(); }
    void set_replay_interval(int milliseconds) { replay_timer_.setInterval(milliseconds); }

  protected:
    QString write_result() override;
    QString close_question() const override;

  private:
    void start_device();
    bool may_discard_work(const QString& question);
    void replay_next_line();

    lab_definition lab_;
    exercise_inputs inputs_;
    QString program_folder_;
    std::unique_ptr<device_config> device_;
    std::unique_ptr<cli_session> session_;
    device_console* console_;
    QGroupBox* show_me_box_;
    QPushButton* show_me_button_;
    QPushButton* replay_button_;
    QTimer replay_timer_;
    QStringList replay_queue_;
    int typed_lines_ = 0;
};

// The simulator for a lab name ("" for the built-in router) with the exercise
// files of the working folder. When the lab cannot be loaded the student is told,
// a result that grades the question wrong is written, and nothing is returned.
std::unique_ptr<testsim_window> open_testsim(const QString& lab_name, const QString& program_folder,
                                             const QString& working_folder);

// The task as plain text: the question's markup removed, its line breaks kept.
QString task_plain_text(const QString& html);

} // namespace zelto::testsim
