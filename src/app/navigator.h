#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace zelto {

class answer_window;
class finalscore_window;
class pick_a_quiz_window;
class progress_window;
class quest_window;
class security_window;
class welcome_window;

// The one object that opens, hides and unloads the program's windows. A window states
// what happened by a signal (a quiz start, the quiz's end, an answer to show, a
// retake, the way back to the start window, the flash cards or the study saver, ...)
// and never creates, finds or reaches into another window; every window it hears of
// being loaded gets its signals connected here. The unload order of the program's
// shutdown lives here too. One navigator lives for the program's run (main creates
// it; window tests create their own).
class navigator : public QObject {
    Q_OBJECT
  public:
    navigator();
    ~navigator() override;
    navigator(const navigator&) = delete;
    navigator& operator=(const navigator&) = delete;

    // The navigator of this run, or nullptr before main (or a test) created one.
    static navigator* current();

    // Shows the start window again, loading it (its whole load step) when it is gone.
    void show_start_window();
    // Loads the set-up window unless it is loaded, centres and shows it, and hides the
    // start window when one is given.
    void show_set_up_window(QWidget* welcome);
    // Unloads any About window, then shows a new one modally over the owner.
    void show_about(QWidget* owner);
    // Opens (or raises) the progress window over the owner; a question chosen there
    // is shown in the answer window.
    void show_progress_window(QWidget* owner);
    // Unloads every window in the shutdown order and ends the program's event loop.
    void exit_cleanup();

  private:
    void wire(const QString& name, QWidget* window);
    void wire_welcome(welcome_window* welcome);
    void wire_set_up(pick_a_quiz_window* setup);
    void wire_question(quest_window* quest);
    void wire_results(finalscore_window* results);
    void wire_answer(answer_window* answer);
    void wire_saver(security_window* saver);

    void open_question_window();
    void load_set_up_window_hidden();
    void finish_quiz();
    void start_retake();

    QPointer<progress_window> wired_progress_window_;
};

} // namespace zelto
