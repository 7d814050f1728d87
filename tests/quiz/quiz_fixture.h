#pragma once

// A small exam and the quiz start the set-up window performs, for the question
// window's tests.

#include "app/window_loading.h"
#include "content/bank_loader.h"
#include "content/compiled_bank.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "shell/program_folders.h"
#include "shell/ui/forms.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <QtTest>

namespace zelto::testing {

inline const char* const fixture_categories[] = {"Addressing", "Routing"};

// Slot 1 radio, 2 check boxes (B and D right), 3 fill-in, 4 radio with an exhibit and
// a diagram, 5..10 plain radio questions.
inline const compiled_question fixture_questions[] = {
    {"Which port does HTTPS use?",
     "HTTPS listens on 443.",
     "",
     "single_answer",
     "",
     {"80", "443", "22"},
     {0, 1, 0},
     1,
     {},
     {},
     ""},
    {"Which ranges are private?",
     "RFC 1918.",
     "",
     "multi_answer",
     "",
     {"8.8.8.0/24", "10.0.0.0/8", "100.64.0.0/10", "192.168.0.0/16"},
     {0, 1, 0, 1},
     1,
     {},
     {},
     ""},
    {"Type the command that shows the routing table.",
     "show ip route.",
     "",
     "fill_in_the_blank",
     "",
     {"show ip route", "sh ip route"},
     {1},
     2,
     {},
     {},
     ""},
    {"Look at the exhibit and the diagram. Which layer adds the frame header?",
     "Layer 2.",
     "Think of the data link.",
     "single_answer",
     "",
     {"Network", "Data link", "Transport"},
     {0, 1, 0},
     2,
     {"nf_encap1.svg"},
     {"nf_ipconfig1.txt"},
     ""},
    {"Question five?", "E5.", "", "single_answer", "", {"Right 5", "Wrong 5"}, {1, 0}, 1, {}, {}, ""},
    {"Question six?", "E6.", "", "single_answer", "", {"Right 6", "Wrong 6"}, {1, 0}, 2, {}, {}, ""},
    {"Question seven?", "E7.", "", "single_answer", "", {"Right 7", "Wrong 7"}, {1, 0}, 1, {}, {}, ""},
    {"Question eight?", "E8.", "", "single_answer", "", {"Right 8", "Wrong 8"}, {1, 0}, 2, {}, {}, ""},
    {"Question nine?", "E9.", "", "single_answer", "", {"Right 9", "Wrong 9"}, {1, 0}, 1, {}, {}, ""},
    {"Question ten?", "E10.", "", "single_answer", "", {"Right 10", "Wrong 10"}, {1, 0}, 2, {}, {}, ""},
};

inline const compiled_source fixture_source{fixture_categories, 2, fixture_questions, 10};
inline const compiled_source* const fixture_sources[] = {&fixture_source};
inline const compiled_bank fixture_bank{
    "quiz_fixture", "author@example.com", "A fixture exam.", "61999", "Fixture Exam",
    "2.05",         "Fixture Exam",       fixture_sources,   1,       "10"};

// Loads the fixture exam and sets the paths: app_folder is the test's working folder
// (holding a copy of the shipped page prefix), data_folder the shipped data folder.
inline void load_fixture_exam(const workspace& ws) {
    run_bank(fixture_bank);
    derive_question_numbers();
    program_folders.app_folder = ws.path() + QLatin1Char('/');
    program_folders.data_folder = app_folder() + QStringLiteral("zeltodata/");
    QFile::copy(app_folder() + QStringLiteral("q_bottom.ini"), ws.file(QStringLiteral("q_bottom.ini")));
}

// What the set-up window does before it opens the question window: the set-up
// fields of an all-questions quiz over slots 1..length in order.
inline void set_up_quiz(int length, const QDateTime& start) {
    quiz_state.quiz_choice = 5;
    quiz_state.first_slot = 1;
    quiz_state.slot_step = 1;
    quiz_state.quiz_length = static_cast<int16>(length);
    quiz_state.pool_size = test_info.question_count;
    for (int n = 1; n <= length; ++n) {
        quiz_state.ask_order[n] = static_cast<int16>(n);
        question_table[n].status = 3;
        quiz_state.wrong_last_time[n] = QStringLiteral("1");
    }
    quiz_state.options.random_answers = 0;
    quiz_state.options.radio_for_single = -1;
    quiz_state.options.show_answer_count = 1;
    quiz_state.options.back_button = 1;
    quiz_state.options.live_score = 1;
    quiz_state.options.timed = 0;
    quiz_state.time_limit = 30;
    quiz_state.start_time = start;
    quiz_state.student_name = QStringLiteral("STUDENT");
    for (int c = 1; c <= 100; ++c) {
        category_table.quiz_questions[c] = 0;
        category_table.quiz_right[c] = 0;
    }
    quiz_state.position = 0;
    quiz_state.current_slot = 0;
    quiz_state.right_count = 0;
}

// The set-up window stays loaded (hidden) while a quiz runs: a stand-in for it.
inline void load_setup_stand_in() {
    auto* setup = new QWidget;
    setup->setObjectName(forms::pick_a_quiz);
    forms::set(forms::pick_a_quiz, setup);
}

// Unloads the windows a quiz leaves behind and lets them be deleted.
inline void unload_quiz_windows() {
    for (const QString& name : {forms::quest, forms::finalscore, forms::pick_a_quiz}) {
        forms::unload(name);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the question window as the set-up window does and shows the first question.
inline quest_window* start_quest() {
    quest_window* q = load_quest();
    q->show();
    q->show_quest();
    return q;
}

// A control of a window by its object name; the test ends when there is none.
template <class W = QWidget> W* child(QWidget* window, const QString& name) {
    W* w = window->findChild<W*>(name);
    if (w == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return w;
}

// Saves what the student sees when ZELTO_SCREENSHOTS names a folder.
inline void snapshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("ZELTO_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QTest::qWait(300);
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

} // namespace zelto::testing
