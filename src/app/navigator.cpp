/*
 * Constructing the navigator makes it the run's current one and ties the forms registry's
 * window_loaded signal to wire, which picks a wiring method by the window's class and connects
 * that window's signals to handlers here. The handlers do their work through the registry and the
 * loading helpers: they load, show, hide or unload windows by name, and a destroyed question or
 * set-up window unloads its companion. Windows loaded before a navigator exists, or of a class
 * wire does not test for, get no connections.
 */
#include "app/navigator.h"

#include "app/ui/welcome_window.h"
#include "app/window_loading.h"
#include "content/records.h"
#include "progress/finished_quiz_recorder.h"
#include "progress/ui/progress_window.h"
#include "progress/ui/progress_wiring.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "review/results_file.h"
#include "review/ui/answer_window.h"
#include "review/ui/finalscore_window.h"
#include "review/ui/simulator_launch.h"
#include "review/unsaved_quiz_files.h"
#include "saver/saver_install.h"
#include "saver/ui/security_window.h"
#include "setup/ui/pick_a_quiz_window.h"
#include "shell/error_log.h"
#include "shell/progress_links.h"
#include "shell/settings.h"
#include "shell/settings_store.h"
#include "shell/ui/after_paint.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "shell/ui/window_helpers.h"
#include "shell/ui/window_placement.h"

#include <QCoreApplication>

namespace zelto {

namespace {
// The most recently constructed navigator; a test that builds a second one replaces the first
// here.
navigator* running = nullptr;
} // namespace

navigator::navigator() {
    running = this;
    // A connection only hears later emissions, so only windows loaded after this line are wired.
    connect(&forms::events(), &forms::registry_events::window_loaded, this, &navigator::wire);
}

navigator::~navigator() {
    // Cleared only when it still points here, so destroying an older navigator after a newer one
    // was built leaves the newer one current.
    if (running == this) {
        running = nullptr;
    }
}

navigator* navigator::current() {
    return running;
}

void navigator::wire(const QString& name, QWidget* window) {
    // Dispatch goes by the window's actual class, so the registry name is not needed; qobject_cast
    // gives nullptr for every other class, and such a window (the About window, say) falls through
    // all branches untouched.
    Q_UNUSED(name);
    if (auto* welcome = qobject_cast<welcome_window*>(window)) {
        wire_welcome(welcome);
    } else if (auto* setup = qobject_cast<pick_a_quiz_window*>(window)) {
        wire_set_up(setup);
    } else if (auto* quest = qobject_cast<quest_window*>(window)) {
        wire_question(quest);
    } else if (auto* results = qobject_cast<finalscore_window*>(window)) {
        wire_results(results);
    } else if (auto* answer = qobject_cast<answer_window*>(window)) {
        wire_answer(answer);
    } else if (auto* saver = qobject_cast<security_window*>(window)) {
        wire_saver(saver);
    }
}

void navigator::wire_welcome(welcome_window* welcome) {
    connect(welcome, &welcome_window::loading_window_wanted, this, [] { show_loading_notice(); });
    connect(welcome, &welcome_window::loading_window_unwanted, this, [] { close_loading_notice(); });
    connect(welcome, &welcome_window::set_up_window_requested, this,
            [this, welcome] { show_set_up_window(welcome); });
    connect(welcome, &welcome_window::study_saver_requested, this, [] { open_study_saver(); });
    connect(welcome, &welcome_window::results_window_unwanted, this,
            [] { forms::unload(forms::finalscore); });
    connect(welcome, &welcome_window::question_window_unwanted, this, [] { forms::unload(forms::quest); });
    connect(welcome, &welcome_window::about_requested, this, [this, welcome] { show_about(welcome); });
    // The start window's closing unloads the quiz windows and viewers but not the start window
    // itself.
    connect(welcome, &welcome_window::closing, this, [] {
        for (const QString& name :
             {forms::quest, forms::pick_a_quiz, forms::finalscore, forms::exhibit, forms::diagram}) {
            forms::unload(name);
        }
    });
    connect(welcome, &welcome_window::exit_requested, this, &navigator::exit_cleanup);
}

void navigator::wire_set_up(pick_a_quiz_window* setup) {
    connect(setup, &pick_a_quiz_window::about_requested, this, [this, setup] { show_about(setup); });
    connect(setup, &pick_a_quiz_window::exit_requested, this, [this] {
        ignore_failure([] { forms::unload(forms::welcome); });
        exit_cleanup();
    });
    // Unload: the start window goes with the set-up window.
    connect(setup, &QObject::destroyed, this, [] { ignore_failure([] { forms::unload(forms::welcome); }); });
    connect(setup, &pick_a_quiz_window::question_window_requested, this, &navigator::open_question_window);
    // With no question window loaded this does nothing, and the pending settings are then not
    // written from here.
    connect(setup, &pick_a_quiz_window::first_question_requested, this, [] {
        if (quest_window* quest = loaded_quest()) {
            quest->show_quest();
            // What the start kept for later (the student's name) is written once the
            // first question is on the screen.
            run_after_next_paint(
                quest->browser()->view(), [] { write_pending_settings(); }, pending_settings_latest_ms);
        }
    });
    // Hidden, not unloaded: the question window stays loaded for the next quiz start.
    connect(setup, &pick_a_quiz_window::question_window_unneeded, this, [] {
        if (quest_window* quest = loaded_quest()) {
            quest->hide();
        }
    });
    connect(setup, &pick_a_quiz_window::flash_cards_requested, this, [] { open_flash_cards(); });
    connect(setup, &pick_a_quiz_window::saver_install_requested, this, [] { install_study_saver(); });
    connect(setup, &pick_a_quiz_window::student_records_reset, this,
            [] { reset_records_of_current_student(); });
}

void navigator::wire_question(quest_window* quest) {
    connect(quest, &quest_window::about_requested, this, [this, quest] { show_about(quest); });
    connect(quest, &quest_window::exit_requested, this, &navigator::exit_cleanup);
    // Unload: the set-up window goes with the question window.
    connect(quest, &QObject::destroyed, this,
            [] { ignore_failure([] { forms::unload(forms::pick_a_quiz); }); });
    // Loads the set-up window only when it is not loaded, so each later activation of the question
    // window costs nothing.
    connect(quest, &quest_window::activated, this, &navigator::load_set_up_window_hidden);
    // Lambdas that capture the window pointer run only while that window lives, since Qt drops a
    // connection when its sender is destroyed.
    connect(quest, &quest_window::answer_requested, this, [quest] { show_answer_window(quest); });
    connect(quest, &quest_window::simulator_launch_requested, this, [quest] { launch_simulator(quest); });
    connect(quest, &quest_window::exhibit_requested, this,
            [](const QString& file_name) { show_exhibit_viewer(file_name); });
    connect(quest, &quest_window::diagram_requested, this,
            [](const QString& file_name) { show_diagram_viewer(file_name); });
    connect(quest, &quest_window::viewers_close_requested, this, [] { close_viewers(); });
    connect(quest, &quest_window::quiz_ended, this, &navigator::finish_quiz);
}

void navigator::wire_results(finalscore_window* results) {
    connect(results, &finalscore_window::question_window_finished, this, [] { forms::unload(forms::quest); });
    connect(results, &finalscore_window::answer_requested, this, [results] { show_answer_window(results); });
    connect(results, &finalscore_window::retake_requested, this, &navigator::start_retake);
    connect(results, &finalscore_window::start_window_requested, this, &navigator::show_start_window);
    connect(results, &finalscore_window::exit_requested, this, &navigator::exit_cleanup);
}

void navigator::wire_answer(answer_window* answer) {
    // When no question window is loaded the answer window's state is dropped.
    connect(answer, &answer_window::next_allowed, this, [](bool allowed) {
        if (quest_window* quest = loaded_quest()) {
            quest->set_next_enabled(allowed);
        }
    });
}

void navigator::wire_saver(security_window* saver) {
    connect(saver, &security_window::start_window_requested, this, &navigator::show_start_window);
    // Passing nullptr: there is no start window here to hide.
    connect(saver, &security_window::set_up_window_requested, this, [this] { show_set_up_window(nullptr); });
    connect(saver, &security_window::exit_requested, this, &navigator::exit_cleanup);
}

void navigator::open_question_window() {
    quest_window* quest = load_quest();
    quest->show();
    // repaint paints at once instead of waiting for the event loop, so the window is drawn before
    // this handler returns.
    quest->repaint();
}

void navigator::load_set_up_window_hidden() {
    // While a quiz runs the set-up window is loaded but out of sight.
    if (!forms::loaded(forms::pick_a_quiz)) {
        load_pick_a_quiz();
    }
}

void navigator::finish_quiz() {
    // The finished-quiz link is called only when it is set; an empty link is skipped.
    ignore_failure([] {
        if (quiz_finished_link()) {
            quiz_finished_link()();
        }
    });
    unsaved_quiz_files unsaved;
    // Each save is registered under a label with unsaved, and tell_student runs once at the end,
    // after both saves were tried.
    unsaved.save(QStringLiteral("write_results_file()"), [] { write_results_file(); });
    ignore_failure([&unsaved] {
        finalscore_window* results = load_finalscore_and_show();
        // save_history needs the results window, so it is tried only after that window has been
        // loaded and shown.
        unsaved.save(QStringLiteral("save_history()"), [results] { results->save_history(); });
    });
    unsaved.tell_student();
}

void navigator::start_retake() {
    // The set-up window's load starts the retake (retake_request is set); while the
    // retake's question window is up the set-up window stays out of sight. Only a
    // retake that opened no question window leaves the student in the set-up window.
    pick_a_quiz_window* setup = load_pick_a_quiz();
    const quest_window* quest = loaded_quest();
    // For example, a retake whose question window is now visible leaves the set-up window hidden;
    // with no question window, or a hidden one, the set-up window is placed and shown.
    if (!setup->isVisible() && (quest == nullptr || !quest->isVisible())) {
        place_window(setup, setting::place_setup_window, test_info.part_number);
        setup->show();
    }
}

void navigator::show_start_window() {
    // forms::get gives nullptr when the start window is not loaded, and then the whole load step
    // runs.
    if (QWidget* welcome = forms::get(forms::welcome)) {
        welcome->show();
    } else {
        load_welcome();
    }
}

void navigator::show_set_up_window(QWidget* welcome) {
    pick_a_quiz_window* window = load_pick_a_quiz();
    // Placed before it is made visible, so it first appears at its stored place.
    place_window(window, setting::place_setup_window, test_info.part_number);
    window->setVisible(true);
    if (welcome) {
        welcome->hide();
    }
}

void navigator::show_about(QWidget* owner) {
    show_about_window(owner);
}

void navigator::show_progress_window(QWidget* owner) {
    progress_window* window = open_progress_window(owner);
    // open_progress_window can hand back the window already open; the QPointer becomes null when
    // that window is destroyed. So each distinct window is connected once: a second call for the
    // same window adds no second connection, which would open the answer window twice per choice.
    if (window != wired_progress_window_) {
        wired_progress_window_ = window;
        connect(window, &progress_window::question_chosen, this, [window](const QString& key) {
            with_question_of_key(key, [window] { show_answer_window(window); });
        });
    }
}

void navigator::exit_cleanup() {
    // Unloaded in this fixed order, About and the viewers first, the start and loading windows
    // last.
    for (const QString& name :
         {forms::about, forms::diagram, forms::exhibit, forms::finalscore, forms::pick_a_quiz, forms::quest,
          forms::security, forms::theanswer, forms::welcome, forms::loading}) {
        forms::unload(name);
    }
    // Ends QApplication::exec in main, which returns 0.
    QCoreApplication::exit(0);
}

} // namespace zelto
