#pragma once

#include <QStringList>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zelto {

// The results window "Test Results": the score, the per-category lines and the
// questions of the quiz; retake, history and the way back to the start window.
class finalscore_window : public QWidget {
    Q_OBJECT
  public:
    explicit finalscore_window(QWidget* parent = nullptr);

    // The load sequence: run log, closing the question window, score, bar,
    // question and category lists, wrong list.
    void load();

    // Inserts the history entry of the quiz just shown.
    void save_history();

    // Refills List1 for the chosen filter and counts the missed questions.
    void calc_list();
    int missed_count() const { return missed_; }

    // Double-click on List1: the answer window for the selected question.
    void show_question_details();

    // The filters "Show &Missed Questions", "Show &All Questions", "Show &Correct Questions".
    QRadioButton* whichq(int index) const { return filter_buttons_[index]; }

    // One entry per category line shown, in order.
    QStringList category_score_texts;
    QStringList category_score_names;

  signals:
    // "&Quit to Menu": the start window comes back.
    void start_window_requested();
    // The load step is done with the question window: it is to be unloaded.
    void question_window_finished();
    // A double-clicked question: its answer page is to be shown (quiz_state's
    // current_slot and current are set); returns once the answer window has closed.
    void answer_requested();
    // The retake button: retake_request is set; the set-up window is to be loaded,
    // whose load starts the retake.
    void retake_requested();
    // The window was closed: the program ends.
    void exit_requested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void retake();
    void quit_to_menu();

    QLabel* rig_;
    QLabel* tot_;
    QLabel* percent_label_;
    QFrame* total_bar_;
    QFrame* right_bar_;
    QPushButton* email_results_button_;
    QPushButton* history_button_;
    QPushButton* retake_button_;
    QPushButton* quit_to_menu_button_;
    QListWidget* category_list_;
    QLabel* missed_count_label_;
    std::array<QRadioButton*, 3> filter_buttons_{};
    QListWidget* question_list_;
    int missed_ = 0;
};

} // namespace zelto
