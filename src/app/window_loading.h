#pragma once

#include <QString>

class QWidget;

namespace zelto {

class finalscore_window;
class pick_a_quiz_window;
class quest_window;
class welcome_window;

// Where each of the program's windows is created and put into the window registry
// under its name (shell/ui/forms.h), which tells the navigator to connect it; no
// window adds itself or another window. Each function runs the window's load step
// after that, as the navigator and the tests open windows.

// Loads and shows the start window (the main procedure's work).
welcome_window* load_welcome();
// The loading notice that the start window's load step shows while the exam loads,
// and its end.
void show_loading_notice();
void close_loading_notice();

// Unloads any About window, then shows a new one modally.
void show_about_window(QWidget* owner);

// Loads the set-up window without showing it (its Load runs, and with it a pending
// retake) unless it is loaded already; returns it.
pick_a_quiz_window* load_pick_a_quiz();

// Unloads any earlier question window, creates a new one and runs its load step.
// The window is not shown.
quest_window* load_quest();

// Composes the answer page for quiz_state.current_slot and shows it in a fresh,
// modal answer window (or prints it without showing when print_mode is 99). The
// window is unloaded when this returns.
void show_answer_window(QWidget* owner);

// Shows the exhibit viewer with data_folder + file_name. Created on first use and
// reused; an empty name does nothing.
void show_exhibit_viewer(const QString& file_name);
// Shows the diagram viewer with the picture data_folder + file_name.
void show_diagram_viewer(const QString& file_name);
// Unloads both viewers.
void close_viewers();

// Unloads any earlier results window, creates and loads a new one and shows it.
finalscore_window* load_finalscore_and_show();

// Opens "Security" as the study saver (the start window's study-saver argument).
void open_study_saver();
// Opens "Security" as flash cards over the loaded exam (the set-up window's button).
void open_flash_cards();

} // namespace zelto
