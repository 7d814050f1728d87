#pragma once

#include "quiz/review_marks.h"

#include <QMainWindow>

#include <array>

class QAction;
class QMenuBar;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace zelto {

class html_view;

// The question window: one quiz, one question at a time. The set-up window fills
// quiz_state's set-up fields; the navigator loads and shows this window and calls
// show_quest(). What the quiz needs of other windows (the answer, the viewers, the
// results at its end) it states by a signal; the navigator answers.
class quest_window : public QMainWindow {
    Q_OBJECT
  public:
    explicit quest_window(QWidget* parent = nullptr);
    ~quest_window() override;

    void load(); // the Load steps

    // Public operations of the question window.
    void show_quest();
    void end_the_test();
    void check_answer();
    void calculate_score();
    void show_answer();
    void HTML_Click(const QString& which);
    void change_the_font(int size);
    void set_wow_question_html(const QString& text);

    // Next and Back (cmd_buttons(0) and cmd_buttons(1)).
    void next_click();
    void back_click();
    // Reads the marks or the typed text of the page into the question's record.
    void capture_answer(bool for_back);
    // One tick of Timer1.
    void timer_tick();

    // Mark for review and the question map (quest_review_tools.cpp). Going to another
    // question does to the current one what Next does, then shows the chosen one.
    void set_marked_for_review(bool marked);
    void open_question_map();
    void go_to_question(int position);
    const review_marks& marks_for_review() const { return review_marks_; }

    QPushButton* next_button() const;
    html_view* browser() const;

  public slots:
    // The answer window holds Next while it shows the answer to a Next.
    void set_next_enabled(bool enabled);

  signals:
    void about_requested();
    // The student closed the window: the program ends.
    void exit_requested();
    // The window became the active one: the set-up window is to be loaded (hidden)
    // when it is not.
    void activated();
    // The answer page of quiz_state.current_slot is to be shown (or printed when
    // print_mode is 99); returns once the answer window has been closed.
    void answer_requested();
    // A launch button: the program of the question on display is to be started.
    void simulator_launch_requested();
    // An exhibit or diagram button: the viewer is to show data_folder + file_name.
    void exhibit_requested(const QString& file_name);
    void diagram_requested(const QString& file_name);
    // Back: the exhibit and diagram viewers are to be unloaded.
    void viewers_close_requested();
    // The quiz ended (last Next, End and Grade): counted and positioned; its records
    // and files are to be written and the results window shown.
    void quiz_ended();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build_controls();
    void build_score_panel();
    void build_button_bar();
    void build_menus();
    void build_review_menu(QMenuBar* bar);
    void show_review_mark();
    bool review_marked_first(int from);
    void arrange();
    void activate();
    // Reads and grades the question on display as Next does; false when the quiz
    // ended meanwhile.
    bool grade_question_on_display();
    bool question_on_display() const;
    bool unanswered_confirmed();
    void end_when_time_ran_out();
    void show_clue();
    void open_exhibit(int index);
    void open_diagram(int index);
    bool still_loaded() const;
    QString quiz_letter() const;
    // The edition name and a blank in front of the window caption of a branded build.
    static QString caption_prefix();

    // menus
    void restore_font_marks();
    void restore_mail_marks();
    void choose_font(int index);
    void choose_size(int index);
    void save_font_settings();
    void toggle_show_wrong();
    void toggle_show_right();
    void toggle_show_count();
    void toggle_back_button();
    void toggle_embed();
    void choose_answer_place(bool top);
    void choose_outlook_mail();
    void choose_web_mail();
    void change_email_address();
    void print_question();
    void quit_test();
    void exit_program();

    html_view* page_view_ = nullptr;
    QFrame* score_panel_ = nullptr;
    QFrame* button_bar_ = nullptr;
    QLabel* question_number_label_ = nullptr;
    QLabel* red_bar_ = nullptr;
    QLabel* gauge_track_ = nullptr;
    QLabel* percent_right_label_ = nullptr;
    QLabel* score_label_ = nullptr;
    QLabel* score_caption_ = nullptr;
    QLabel* qid_label_ = nullptr;
    QLabel* time_left_label_ = nullptr;
    QLabel* status_line_ = nullptr;
    QPushButton* clue_button_ = nullptr;
    QPushButton* tutor_button_ = nullptr;
    QPushButton* next_button_ = nullptr;
    QPushButton* back_button_ = nullptr;
    // The simulator buttons cmd_buttons_2 (simulator) and cmd_buttons_3 (drag and drop).
    std::array<QPushButton*, 2> launch_buttons_{};
    std::array<QPushButton*, 3> exhibit_buttons_{};
    std::array<QPushButton*, 3> diagram_buttons_{};
    QTimer* countdown_timer_ = nullptr;
    QTimer* idle_timer_ = nullptr;

    std::array<QAction*, 3> font_actions_{};
    std::array<QAction*, 7> size_actions_{};
    QAction* show_wrong_action_ = nullptr;
    QAction* show_right_action_ = nullptr;
    QAction* show_count_action_ = nullptr;
    QAction* back_button_action_ = nullptr;
    QAction* embed_player_action_ = nullptr;
    QAction* answer_at_top_action_ = nullptr;
    QAction* answer_at_bottom_action_ = nullptr;
    QAction* desktop_mail_action_ = nullptr;
    QAction* web_mail_action_ = nullptr;

    review_marks review_marks_;
    QAction* mark_for_review_action_ = nullptr;
    QLabel* marked_flag_ = nullptr;
    int go_to_position_ = 0; // the question the map chose, shown after the current one is graded

    double red_bar_twips_ = 2175; // height of the_gauge; the whole gauge until the first grading
    bool single_answer_ = true;
    bool showing_ = false;      // a show step is writing its page
    bool answering_ = false;    // Next or Back is reading the page or grading
    bool tick_running_ = false; // a Timer1 tick is in progress
    bool ending_ = false;       // End and Grade grades the question on display
};

// The question window while one is loaded.
quest_window* loaded_quest();

} // namespace zelto
