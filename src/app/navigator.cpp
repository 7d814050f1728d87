#include "app/navigator.h"

#include "app/ui/about_window.h"
#include "app/ui/welcome_window.h"
#include "quiz/ui/quest_window.h"
#include "review/ui/answer_window.h"
#include "review/ui/finalscore_window.h"
#include "saver/ui/security_window.h"
#include "setup/ui/pick_a_quiz_window.h"
#include "shell/error_log.h"
#include "shell/ui/forms.h"

#include <QCoreApplication>

namespace zelto {

namespace {
navigator* running = nullptr;
} // namespace

navigator::navigator() {
    running = this;
    connect(&forms::events(), &forms::registry_events::window_loaded, this, &navigator::wire);
}

navigator::~navigator() {
    if (running == this) {
        running = nullptr;
    }
}

navigator* navigator::current() {
    return running;
}

void navigator::wire(const QString& name, QWidget* window) {
    if (auto* quest = qobject_cast<quest_window*>(window)) {
        connect(quest, &quest_window::about_requested, this, [this, quest] { show_about(quest); });
        connect(quest, &quest_window::exit_requested, this, &navigator::exit_cleanup);
    } else if (auto* answer = qobject_cast<answer_window*>(window)) {
        connect(answer, &answer_window::next_allowed, this, [](bool allowed) {
            if (auto* quest = forms::get_as<quest_window>(forms::quest)) {
                quest->set_next_enabled(allowed);
            }
        });
    } else if (auto* results = qobject_cast<finalscore_window*>(window)) {
        connect(results, &finalscore_window::start_window_requested, this, [] {
            if (QWidget* welcome = forms::get(forms::welcome)) {
                welcome->show();
            }
        });
        connect(results, &finalscore_window::exit_requested, this, &navigator::exit_cleanup);
    } else if (auto* setup = qobject_cast<pick_a_quiz_window*>(window)) {
        connect(setup, &pick_a_quiz_window::about_requested, this, [this, setup] { show_about(setup); });
        connect(setup, &pick_a_quiz_window::exit_requested, this, [this] {
            ignore_failure([] { forms::unload(forms::welcome); });
            exit_cleanup();
        });
    } else if (auto* saver = qobject_cast<security_window*>(window)) {
        connect(saver, &security_window::start_window_requested, this, &navigator::show_start_window);
        connect(saver, &security_window::exit_requested, this, &navigator::exit_cleanup);
    }
    Q_UNUSED(name);
}

void navigator::show_start_window() {
    if (QWidget* welcome = forms::get(forms::welcome)) {
        welcome->show();
    } else {
        load_welcome();
    }
}

void navigator::show_about(QWidget* owner) {
    show_about_window(owner);
}

void navigator::exit_cleanup() {
    for (const QString& name :
         {forms::about, forms::diagram, forms::exhibit, forms::finalscore, forms::pick_a_quiz, forms::quest,
          forms::security, forms::theanswer, forms::welcome, forms::loading}) {
        forms::unload(name);
    }
    QCoreApplication::exit(0);
}

void exit_cleanup() {
    if (navigator* nav = navigator::current()) {
        nav->exit_cleanup();
    } else {
        navigator().exit_cleanup();
    }
}

} // namespace zelto
