#pragma once

#include <QDialog>

#include <array>

class QLabel;

namespace zelto {

class picture_button;

// The start window: the exam's texts, Start, Help, About, Exit, the licence link and
// the feedback survey. Its load step loads the exam.
class welcome_window : public QDialog {
    Q_OBJECT
  public:
    explicit welcome_window(QWidget* parent = nullptr);

    // The load step (steps 1 to 21). Ends the program when the start-up argument
    // matches no exam.
    void load();

    // Start: asks for the set-up window, which takes this window's place.
    void start_quiz_click_sub();
    void feedback_survey();

    picture_button* start_button() const { return cmd_start_real_; }

  signals:
    // The load step begins: the loading notice is to be shown while the exam loads,
    // and is unwanted once the exam's questions are numbered.
    void loading_window_wanted();
    void loading_window_unwanted();
    // Start: the set-up window is to be loaded and shown in place of this one.
    void set_up_window_requested();
    // The load step found the program started as the study saver: it is to be shown.
    void study_saver_requested();
    // The load step starts fresh: a results window or question window left from an
    // earlier run of the start window is to be unloaded.
    void results_window_unwanted();
    void question_window_unwanted();
    void about_requested();
    // The window is being closed: the other windows are to be unloaded first.
    void closing();
    // Exit, or the window closed: the program ends.
    void exit_requested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void activate();

    picture_button* cmd_start_real_;
    picture_button* help_command_;
    picture_button* about_;
    picture_button* command1_;
    QLabel* image1_;
    QLabel* test_name_;
    QLabel* label6_;
    QLabel* description_;
    QLabel* written_by_;
    QLabel* author_name2_;
    QLabel* label5_;
    QLabel* release_;
    QLabel* eula_link_;
    QLabel* feedback_;
    std::array<picture_button*, 4> picture_buttons_;
};

} // namespace zelto
