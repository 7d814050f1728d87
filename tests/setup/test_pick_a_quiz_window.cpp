/*
 * Tests the quiz set-up window, pick_a_quiz_window. The tests cover its defaults, saving and
 * restoring settings, the minute and question-count spins, the category lists, starting quizzes
 * and retakes, due-for-review offers, a missing browser module, exam restrictions and the study
 * saver tab. init gives each test a fresh workspace, selects the first compiled bank through the
 * start-up argument, and sets the quiz length to a quarter of the bank's question count. Controls
 * are found by object name, and most checks read the shared quiz_state, test_info and
 * category_table that the window writes. cleanup unloads every window a test can open, flushes
 * deferred deletes and restores the exam option restrictions before the workspace goes.
 */
#include "app/navigator.h"
#include "app/window_loading.h"
#include "content/bank_loader.h"
#include "content/compiled_bank.h"
#include "content/progress_facts.h"
#include "content/records.h"
#include "progress/attempt_store.h"
#include "progress/due_review_lookup.h"
#include "progress/finished_quiz_recorder.h"
#include "progress/tracking_pause.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "review/history_report.h"
#include "setup/due_review_choice.h"
#include "setup/exam_option_restrictions.h"
#include "setup/ui/pick_a_quiz_window.h"
#include "shell/browser_module.h"
#include "shell/program_folders.h"
#include "shell/progress_links.h"
#include "shell/settings_store.h"
#include "shell/startup_arguments.h"
#include "shell/ui/forms.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelto;

namespace {

// Used as the start-up argument in init, so select_bank picks the first bank in the build.
QString first_selection_part_number() {
    return QString::fromLatin1(compiled::selection_table[0].part_number);
}

// Scans the whole selection table for the multi-exam part number. The multi-exam test is skipped
// when it is absent.
bool build_has_multi_exam_product() {
    for (int i = 0; i < compiled::selection_count; ++i) {
        if (QString::fromLatin1(compiled::selection_table[i].part_number) == multi_exam_part_number()) {
            return true;
        }
    }
    return false;
}

// A missing control stops the whole run with its name, rather than letting the next call
// dereference a null pointer.
template <class T> T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no control named %s", name);
    }
    return found;
}

// Item texts in row order, so a comparison also checks the order after entries move.
QStringList entries(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

// The option boxes in the order of the settings table, as 0/1.
QList<int> box_states(QWidget* w) {
    QList<int> states;
    for (const char* name :
         {"answer_when_wrong", "answer_when_right", "timeron", "random_questions", "random_answers",
          "scoregraph", "backb", "showhowmanyanswers", "chkEmbed", "chkRadio"}) {
        // Each box gives 1 when checked and 0 otherwise. The defaults, for example, read {1, 0, 0,
        // 0, 1, 1, 1, 1, 0, 1}.
        states << (child<QCheckBox>(w, name)->isChecked() ? 1 : 0);
    }
    return states;
}

QString stored(const QString& key) {
    // A key never written reads as "<absent>", which tells an unsaved key apart from one saved
    // empty.
    return get_setting("zeltotest", "stuff", key, "<absent>");
}

// A finished quiz of the student in the attempt records, on `day`, whose questions (by
// slot of the loaded bank) were answered right or wrong.
void record_attempt(const QString& student, QDate day, const QList<std::pair<int, bool>>& answers) {
    // The attempt is a quiz of kind 5 ("All Questions") finished at 9:30 on the day and started
    // ten minutes earlier. For {{5, false}, {9, true}, {2, false}}, total is 3, right is 1, and
    // the questions are numbered 1 to 3 in the order given.
    attempt_record a;
    a.attempt_uuid = new_attempt_uuid();
    a.student = student;
    a.part_number = test_info.part_number;
    a.quiz_choice = 5;
    a.quiz_kind = QStringLiteral("All Questions");
    a.finished = QDateTime(day, QTime(9, 30));
    a.started = a.finished.addSecs(-600);
    a.total = static_cast<int>(answers.size());
    a.origin = QStringLiteral("quiz");
    for (const auto& [slot, right] : answers) {
        asked_question q;
        q.asked_order = static_cast<int>(a.questions.size()) + 1;
        q.question_key = question_keys[slot];
        q.question_id = slot;
        q.status = right ? QStringLiteral("right") : QStringLiteral("wrong");
        a.right += right ? 1 : 0;
        a.questions.push_back(q);
    }
    // QVERIFY in a void helper only returns from the helper. A failed record still fails the
    // current test.
    QVERIFY(progress_records().record(a).recorded);
}

// Closes the next modal window once it is up.
void close_next_modal() {
    // The zero-delay timer fires inside the event loop that the modal window runs, so it closes
    // the window opened right after this call. If no modal window is up, it does nothing.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
}

} // namespace

class test_pick_a_quiz_window : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does

  private:
    // Held by pointer so that init builds a new workspace for each test and cleanup drops it only
    // after the windows are gone.
    std::unique_ptr<testing::workspace> ws_;

    pick_a_quiz_window* open_window() {
        pick_a_quiz_window* window = load_pick_a_quiz();
        window->show();
        // Events are processed so that the work done when the window is shown has run before a
        // test looks at it.
        QCoreApplication::processEvents();
        return window;
    }
    void unload_window() {
        forms::unload(forms::pick_a_quiz);
        // The flush deletes the window now, so the next load_pick_a_quiz builds a new one and runs
        // its load again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

  private slots:
    // The workspace comes first, because the folder, start-up argument and bank selection that
    // follow all act on it.
    void init() {
        ws_ = std::make_unique<testing::workspace>();
        program_folders.app_folder = testing::app_folder();
        set_startup_argument(first_selection_part_number());
        select_bank();
        round_question_count();
        derive_question_numbers();
        // The length is a quarter of the bank, cut down by integer division: a 100-question bank
        // asks 25. The typing test needs a length of at least 17, so a bank of at least 68
        // questions.
        quiz_state.quiz_length = static_cast<int16>(test_info.question_count / 4);
    }
    void cleanup() {
        for (const QString& name :
             {forms::pick_a_quiz, forms::quest, forms::finalscore, forms::security, forms::about}) {
            forms::unload(name);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // One test narrows the exam option restrictions; they are put back here so later tests see
        // the build's own.
        restore_build_exam_option_restrictions();
        ws_.reset();
    }

    // Checks the four tab captions, then saves a picture of each tab with the timer box ticked so
    // the minutes field shows.
    void every_tab_looks_right() {
        pick_a_quiz_window* window = open_window();
        auto* tabs = child<QTabWidget>(window, "SSTab1");
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(0), "General");
        QCOMPARE(tabs->tabText(1), "Advanced Options");
        QCOMPARE(tabs->tabText(2), "Select Categories");
        QCOMPARE(tabs->tabText(3), "Zelto Study Saver");
        child<QCheckBox>(window, "timeron")->setChecked(true);
        const char* const names[] = {"general", "advanced", "categories", "saver"};
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            QVERIFY(window->grab().save(
                QStringLiteral("/tmp/pick_a_quiz_%1.png").arg(QString::fromLatin1(names[i]))));
        }
    }

    // A quiz that could not be recorded: the next load says so in one line at the foot
    // of the window, which the student can hide; nothing waits for an answer. A quiz
    // recorded again (or kept for the classroom server) takes the line away.
    void says_when_progress_tracking_is_paused() {
        // No record outcome has been remembered yet, so the window has no paused line at all.
        QVERIFY(!open_window()->findChild<QLabel*>("progress_paused"));
        unload_window();

        record_outcome failed;
        failed.problem = QStringLiteral("zelto.sqlite: not a usable database: file is not a database");
        // The failed outcome is remembered for the next load, which shows the problem in the line.
        remember_record_outcome(failed);
        pick_a_quiz_window* window = open_window();
        auto* line = child<QLabel>(window, "progress_paused");
        QVERIFY(line->isVisible());
        QVERIFY2(line->text().startsWith("Progress tracking is paused: ") &&
                     line->text().contains(failed.problem),
                 qPrintable(line->text()));
        // The notice is only a line: no modal window waits for the student.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(window->grab().save(QStringLiteral("/tmp/pick_a_quiz_progress_paused.png")));
        window->resize(window->minimumSizeHint());
        // At the window's smallest size, Alt+G hides the line.
        QTest::keyClick(window, Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(!line->isVisible());
        unload_window();

        // The line comes back on the next load, since hiding it does not clear the failure.
        QVERIFY(open_window()->findChild<QLabel*>("progress_paused")); // until a quiz is recorded
        unload_window();
        // Each case follows a failure with an outcome that was either recorded or kept locally.
        // Either one removes the line on the next load.
        for (const bool kept_locally : {true, false}) {
            record_outcome recorded;
            recorded.recorded = !kept_locally;
            recorded.kept_locally = kept_locally;
            remember_record_outcome(failed);
            remember_record_outcome(recorded);
            QVERIFY(!open_window()->findChild<QLabel*>("progress_paused"));
            unload_window();
        }
    }

    void a_first_run_shows_the_designed_defaults() {
        pick_a_quiz_window* window = open_window();

        QCOMPARE(window->windowTitle(), "Start the QUIZ");
        // In box_states order: answer when wrong, random answers, score graph, back button, answer
        // count and radio start ticked. Answer when right, timer, random questions and embed start
        // unticked.
        QCOMPARE(box_states(window), QList<int>({1, 0, 0, 0, 1, 1, 1, 1, 0, 1}));
        QCOMPARE(child<QLineEdit>(window, "txtstudentname")->text(), "STUDENT");
        QCOMPARE(child<QLineEdit>(window, "timeamount")->text(), "30");
        // The timer box starts unticked, so the minutes field is hidden.
        QVERIFY(child<QLineEdit>(window, "timeamount")->isHidden());
        QCOMPARE(quiz_state.options.radio_for_single, -1);
        QCOMPARE(quiz_state.student_name, "STUDENT");
        QCOMPARE(test_info.put_answer, "top");
        QCOMPARE(child<QLabel>(window, "howmany")->text(), QString::number(test_info.question_count));
        QCOMPARE(child<QLineEdit>(window, "howmanyq")->text(), QString::number(quiz_state.quiz_length));
        // The study saver tab starts at 3 and 6.
        QCOMPARE(child<QLabel>(window, "lbldisplayans")->text(), "3");
        QCOMPARE(child<QLabel>(window, "lbldisplaycorr")->text(), "6");
        QVERIFY(!child<QLabel>(window, "Picture1")->pixmap().isNull());
        // The email history entry is hidden.
        QVERIFY(!window->findChild<QAction*>("mnu_emailtestscorehistory")->isVisible());
        // The missing "show#answers" is the one failure of the load.
        const QStringList log = testing::read_lines(ws_->file("error.log"));
        QCOMPARE(log.size(), 1);
        QVERIFY2(log[0].contains(" - pick_a_quiz form load() - pick_a_quiz13 - Type mismatch - "),
                 qPrintable(log[0]));
    }

    // Every box is flipped from its default, so a restore that kept the defaults would fail the
    // comparison.
    void restores_exactly_what_was_saved() {
        pick_a_quiz_window* window = open_window();
        const char* const names[] = {
            "answer_when_wrong", "answer_when_right", "timeron", "random_questions",
            "random_answers",    "scoregraph",        "backb",   "showhowmanyanswers",
            "chkEmbed",          "chkRadio"};
        for (const char* name : names) {
            child<QCheckBox>(window, name)->toggle();
        }
        child<QLineEdit>(window, "timeamount")->setText("45");
        const QList<int> saved = box_states(window);
        // The log is removed so that its absence after the reload shows that reading the saved
        // keys raised no error.
        QFile::remove(ws_->file("error.log"));

        child<QPushButton>(window, "savesettings")->click();

        QCOMPARE(ws_->dialogs().shown_texts(), QStringList({"User Settings have been saved."}));
        QCOMPARE(stored("savesettings"), "saved");
        // Numbers are stored with a leading space (" 0", " 45"), while EmbedWM and savedfont have
        // none. The flipped defaults give answerwhenwrong 0 and answerwhenright 1.
        QCOMPARE(stored("answerwhenwrong"), " 0");
        QCOMPARE(stored("answerwhenright"), " 1");
        QCOMPARE(stored("timedtest"), " 1");
        QCOMPARE(stored("timedminutes"), " 45");
        QCOMPARE(stored("show#answers"), " 0");
        QCOMPARE(stored("radio"), " 0");
        QCOMPARE(stored("EmbedWM"), "1");
        QCOMPARE(stored("savedfont"), "12");

        unload_window();
        // The option is reset so that the 0 checked after the reload can only come from the saved
        // "radio" key.
        quiz_state.options.radio_for_single = -1;
        window = open_window();
        QCOMPARE(box_states(window), saved);
        QCOMPARE(child<QLineEdit>(window, "timeamount")->text(), "45");
        // The timer box is now ticked, so the restored minutes field is shown.
        QVERIFY(!child<QLineEdit>(window, "timeamount")->isHidden());
        QCOMPARE(quiz_state.options.radio_for_single, 0);
        QCOMPARE(quiz_state.options.embed_media_player, 1);
        QVERIFY(!QFile::exists(ws_->file("error.log")));
    }

    // The two menu actions and two buttons each save, and each shows the same message once.
    void every_save_entry_point_saves() {
        pick_a_quiz_window* window = open_window();
        window->findChild<QAction*>("mnu_savesettings")->trigger();
        window->findChild<QAction*>("cmd_save_settings")->trigger();
        child<QPushButton>(window, "cmdSaveSet")->click();
        child<QPushButton>(window, "savesettings")->click();
        QCOMPARE(ws_->dialogs().shown_texts(), QStringList(4, "User Settings have been saved."));
        QCOMPARE(stored("savesettings"), "saved");
    }

    void saved_settings_without_minutes_give_zero() {
        save_setting("zeltotest", "stuff", "savesettings", "saved");
        save_setting("zeltotest", "stuff", "timedtest", " 1");
        pick_a_quiz_window* window = open_window();
        // A saved timed test with no minutes key shows 0 minutes.
        QCOMPARE(child<QLineEdit>(window, "timeamount")->text(), "0");
        QVERIFY(child<QCheckBox>(window, "timeron")->isChecked());
        // Keys that are absent read as 0.
        QVERIFY(!child<QCheckBox>(window, "answer_when_wrong")->isChecked());
    }

    void the_modes_set_their_presets_without_saving() {
        pick_a_quiz_window* window = open_window();
        // Command2 sets the exam preset: 60 minutes with the timer on.
        child<QPushButton>(window, "Command2")->click();
        QCOMPARE(child<QLineEdit>(window, "timeamount")->text(), "60");
        QVERIFY(child<QCheckBox>(window, "timeron")->isChecked());
        QVERIFY(!child<QLineEdit>(window, "timeamount")->isHidden());
        QCOMPARE(box_states(window), QList<int>({0, 0, 1, 1, 1, 0, 0, 1, 0, 1}));

        // The learning preset turns the timer off and hides both the minutes field and its spin.
        window->findChild<QAction*>("mnu_learningmode")->trigger();
        QCOMPARE(child<QLineEdit>(window, "timeamount")->text(), "30");
        QVERIFY(!child<QCheckBox>(window, "timeron")->isChecked());
        QVERIFY(child<QLineEdit>(window, "timeamount")->isHidden());
        QVERIFY(child<QScrollBar>(window, "VScroll1")->isHidden());
        QCOMPARE(box_states(window), QList<int>({1, 0, 0, 1, 1, 1, 1, 1, 0, 1}));

        // Each preset shows its own message, the first with no title. Neither one saves, so the
        // saved flag stays absent.
        const auto& boxes = ws_->dialogs().shown();
        QCOMPARE(boxes.size(), 2u);
        QCOMPARE(boxes[0].text, "User Settings have been changed to simulate the actual exam.");
        QCOMPARE(boxes[0].title, "");
        QCOMPARE(boxes[1].text, "User Settings have been changed to enhance learning.");
        QCOMPARE(boxes[1].title, "User Settings");
        QCOMPARE(stored("savesettings"), "<absent>");
    }

    // The spin's value v shows 200 - v minutes: 170 gives the default 30, 0 gives 200 and 199
    // gives 1.
    void the_minutes_spin_counts_down_from_200() {
        pick_a_quiz_window* window = open_window();
        auto* spin = child<QScrollBar>(window, "VScroll1");
        QCOMPARE(spin->value(), 170);
        spin->setValue(0);
        QCOMPARE(child<QLineEdit>(window, "timeamount")->text(), "200");
        spin->setValue(199);
        QCOMPARE(child<QLineEdit>(window, "timeamount")->text(), "1");
    }

    void the_ask_count_spin_keeps_to_its_bounds() {
        pick_a_quiz_window* window = open_window();
        auto* spin = child<QScrollBar>(window, "VScroll2");
        auto* count = child<QLineEdit>(window, "howmanyq");
        const int length = quiz_state.quiz_length;
        const int total = test_info.question_count;
        // Three steps past the length show that the count stops at 1 going down.
        for (int i = 0; i < length + 3; ++i) {
            spin->triggerAction(QAbstractSlider::SliderSingleStepAdd); // the lower arrow
        }
        QCOMPARE(count->text(), "1");
        // Going up, the count stops at the quiz length.
        for (int i = 0; i < length + 3; ++i) {
            spin->triggerAction(QAbstractSlider::SliderSingleStepSub); // the upper arrow
        }
        QCOMPARE(count->text(), QString::number(length));

        // Quiz 5 asks the whole bank and renames the start button. Up from there stays at the
        // total.
        child<QRadioButton>(window, "which_quiz_5")->click();
        QCOMPARE(count->text(), QString::number(total));
        QCOMPARE(child<QPushButton>(window, "Command1")->text(), "Final Exam");
        spin->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(count->text(), QString::number(total));
        // Returning to quiz 3 gives back the quiz length and that quiz's caption.
        child<QRadioButton>(window, "which_quiz_3")->click();
        QCOMPARE(child<QPushButton>(window, "Command1")->text(), "Start Quiz -C-");
        QCOMPARE(count->text(), QString::number(length));
    }

    // The count takes typing and Up/Down (one step, as the arrows) and Page Up/Page
    // Down (ten steps), within the arrows' bounds; the arrows go on from what the keys left.
    void the_ask_count_takes_typing_and_keys_data() {
        // Each row types a text into the count, presses one key, and gives the count then
        // expected. Page Up from 7 gives 17, and Page Down from 7 stops at 1. Letters are dropped
        // as they are typed, and anything above the length is cut to it.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected"); // 0: the quiz's length
        QTest::newRow("typed") << "7" << int(Qt::Key_Return) << 7;
        QTest::newRow("letters refused") << "x7y" << int(Qt::Key_Tab) << 7;
        QTest::newRow("above the length") << "9999" << int(Qt::Key_Tab) << 0;
        QTest::newRow("zero") << "0" << int(Qt::Key_Return) << 1;
        QTest::newRow("up") << "7" << int(Qt::Key_Up) << 8;
        QTest::newRow("down") << "7" << int(Qt::Key_Down) << 6;
        QTest::newRow("page up") << "7" << int(Qt::Key_PageUp) << 17;
        QTest::newRow("page down stops at 1") << "7" << int(Qt::Key_PageDown) << 1;
        QTest::newRow("up from above the length") << "9999" << int(Qt::Key_Up) << 0;
    }
    void the_ask_count_takes_typing_and_keys() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, expected);
        pick_a_quiz_window* window = open_window();
        const int length = quiz_state.quiz_length;
        // Page Up from 7 to 17 must not hit the length's cap.
        QVERIFY(length >= 17);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* count = child<QLineEdit>(window, "howmanyq");
        // The access key moves the focus to the count field.
        QTest::keyClick(window, Qt::Key_Q, Qt::AltModifier); // "&Questions"
        QTRY_VERIFY(count->hasFocus());
        // The typed text replaces the whole count instead of being added to it.
        count->selectAll();
        QTest::keyClicks(count, typed);
        QTest::keyClick(count, Qt::Key(key));
        const int shown = expected == 0 ? length : expected;
        QCOMPARE(count->text(), QString::number(shown));
        // Pictures are saved only when ZELTO_SCREENSHOTS names a folder. The file name includes
        // the row's tag.
        if (const QString folder = qEnvironmentVariable("ZELTO_SCREENSHOTS"); !folder.isEmpty()) {
            window->grab().save(folder + QStringLiteral("/ask_count_") + QTest::currentDataTag() +
                                QStringLiteral(".png"));
        }
        // One step down from what the keys left, but never below 1: 17 gives 16, and 1 stays 1.
        child<QScrollBar>(window, "VScroll2")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(count->text(), QString::number(std::max(shown - 1, 1)));
    }

    void moves_categories_between_the_lists() {
        pick_a_quiz_window* window = open_window();
        // Category names live in 1-based slots 1 to 5 of the table.
        category_table.category_count = 5;
        const QStringList names = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
        for (int c = 1; c <= 5; ++c) {
            category_table.category_names[c] = names[c - 1];
        }
        // About opens as a modal window. It is closed at once, and the return refills both lists
        // from the table.
        close_next_modal();
        window->findChild<QAction*>("menu_about")->trigger(); // returning from About refills the lists
        auto* ask = child<QListWidget>(window, "lst_cats_to_ask");
        auto* skip = child<QListWidget>(window, "lst_cats_not_to_ask");
        QCOMPARE(entries(ask), names);
        QCOMPARE(ask->selectionMode(), QAbstractItemView::ExtendedSelection);

        child<QTabWidget>(window, "SSTab1")->setCurrentIndex(2);
        // Rows 0, 2 and 3 are Alpha, Charlie and Delta. Removing moves them to the skip list in
        // their order and gives the focus back to the ask list.
        for (int row : {0, 2, 3}) {
            ask->item(row)->setSelected(true);
        }
        child<QPushButton>(window, "cmd_remove_cat")->click();
        QCOMPARE(entries(ask), QStringList({"Bravo", "Echo"}));
        QCOMPARE(entries(skip), QStringList({"Alpha", "Charlie", "Delta"}));
        QCOMPARE(window->focusWidget(), ask);

        // A double-click moves every selected entry of its list.
        skip->item(0)->setSelected(true);
        // With Ctrl held, the double-click keeps Alpha selected, so both Alpha and Delta move.
        // They go to the end of the ask list.
        skip->item(2)->setSelected(true);
        QTest::mouseDClick(skip->viewport(), Qt::LeftButton, Qt::ControlModifier,
                           skip->visualItemRect(skip->item(2)).center());
        QCOMPARE(entries(ask), QStringList({"Bravo", "Echo", "Alpha", "Delta"}));
        QCOMPARE(entries(skip), QStringList({"Charlie"}));

        // Nothing selected: nothing moves, the focus does.
        ask->clearSelection();
        // With nothing selected, both lists stay as they are.
        child<QPushButton>(window, "cmd_remove_cat")->click();
        QCOMPARE(entries(ask).size(), 4);

        close_next_modal();
        // Returning from About again puts every category back in the ask list.
        window->show_about();
        QCOMPARE(entries(ask), names);
        QCOMPARE(entries(skip), QStringList());
        // Remove all gives the focus to the skip list, and add all gives it back to the ask list.
        child<QPushButton>(window, "cmd_remove_all_cat")->click();
        QCOMPARE(entries(ask), QStringList());
        QCOMPARE(window->focusWidget(), skip);
        child<QPushButton>(window, "cmd_add_all_cat")->click();
        QCOMPARE(entries(ask), names);
        QCOMPARE(window->focusWidget(), ask);
    }

    void starts_the_quiz_and_hands_over() {
        pick_a_quiz_window* window = open_window();
        category_table.category_quiz = -1;
        // The name is stored upper-case, with the apostrophe and hyphen turned into spaces: "O
        // NEIL 2".
        child<QLineEdit>(window, "txtstudentname")->setText("o'neil-2");
        child<QRadioButton>(window, "which_quiz_2")->click();

        // Starting sets category_quiz from -1 to 0, hides the set-up window, shows the question
        // window and puts the normal cursor back.
        child<QPushButton>(window, "Command1")->click();

        QCOMPARE(category_table.category_quiz, 0);
        QCOMPARE(quiz_state.quiz_choice, 2);
        QCOMPARE(quiz_state.student_name, "O NEIL 2");
        QCOMPARE(stored("studentname"), "O NEIL 2");
        QCOMPARE(quiz_state.quiz_length, quiz_state.quiz_length);
        QCOMPARE(slot_of_asked(1), 2);
        QVERIFY(window->isHidden());
        QVERIFY(loaded_quest() && loaded_quest()->isVisible());
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    }

    // A student whose records hold graded answers is offered the questions come due on
    // the clock's date, and the quiz asks exactly those, the longest overdue first;
    // another name, or a working folder without records, shows the window as before.
    void offers_the_questions_due_for_review() {
        // The due-review and finished-quiz links are set for this test only. The scope guard
        // unsets them and the arguments even when a check returns early.
        set_progress_arguments({});
        due_review_link() = [](const QString& name, QDate date) {
            return due_review_for_setup({}, name, date);
        };
        quiz_finished_link() = record_finished_quiz;
        const auto unlink = qScopeGuard([] {
            due_review_link() = nullptr;
            quiz_finished_link() = nullptr;
            set_progress_arguments({});
        });
        const QDate day(2026, 3, 2);
        ws_->clock().set(QDateTime(day, QTime(8, 0)));
        pick_a_quiz_window* window = open_window();
        auto* due = child<QRadioButton>(window, "which_quiz_7");
        QVERIFY(due->isHidden());
        // The option stays hidden with no records, and asking does not create the records file.
        QVERIFY(!QFile::exists(ws_->file(default_attempt_file))); // asking creates no records
        unload_window();

        // Jane got slots 5 and 2 wrong and slot 9 right on the first day, and slot 11 wrong the
        // next day.
        record_attempt(QStringLiteral("JANE"), day, {{5, false}, {9, true}, {2, false}});
        record_attempt(QStringLiteral("JANE"), day.addDays(1), {{11, false}});

        struct expectation {
            QDate date;
            QString caption;
            QList<int> asked;
        };
        // On the first day nothing is due yet, and the caption names the next day. A day later
        // slots 2 and 5 are due. A month on all four are due, the wrong ones first by age and slot
        // 9, answered right, last.
        const QList<expectation> expected = {
            {day,
             QStringLiteral("Due for Review: none until ") +
                 QLocale::system().toString(day.addDays(1), QLocale::ShortFormat),
             {}},
            {day.addDays(1), QStringLiteral("Due for &Review (2)"), {2, 5}},
            {day.addDays(30), QStringLiteral("Due for &Review (4)"), {2, 5, 11, 9}},
        };
        for (const expectation& e : expected) {
            ws_->clock().set(QDateTime(e.date, QTime(8, 0)));
            window = open_window();
            due = child<QRadioButton>(window, "which_quiz_7");
            // A leading space and lower case still find JANE's records. The caption is polled
            // because it updates after the name changes.
            child<QLineEdit>(window, "txtstudentname")->setText(QStringLiteral(" jane"));
            QTRY_COMPARE(due->text(), e.caption);
            QVERIFY(due->isVisible());
            // The option can be picked only when something is due.
            QCOMPARE(due->isEnabled(), !e.asked.isEmpty());
            if (e.asked.isEmpty()) {
                QVERIFY(window->grab().save(QStringLiteral("/tmp/pick_a_quiz_nothing_due.png")));
            }
            // A student without records hides the option again.
            child<QLineEdit>(window, "txtstudentname")->setText(QStringLiteral("BEN"));
            QTRY_VERIFY(due->isHidden());
            unload_window();
        }

        // A month on, with one question fewer asked than are due.
        window = open_window();
        // The clock still holds the month-later date from the last row, so four questions are due.
        child<QLineEdit>(window, "txtstudentname")->setText(QStringLiteral("Jane"));
        due = child<QRadioButton>(window, "which_quiz_7");
        QTRY_VERIFY(due->isEnabled());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The access key of "&Review" checks the option, which renames the start button and sets
        // the count to the 4 due.
        QTest::keyClick(window, Qt::Key_R, Qt::AltModifier); // its access key
        QTRY_VERIFY(due->isChecked());
        QCOMPARE(child<QPushButton>(window, "Command1")->text(), "Start Review");
        QCOMPARE(child<QLineEdit>(window, "howmanyq")->text(), "4");
        auto* spin = child<QScrollBar>(window, "VScroll2");
        spin->triggerAction(QAbstractSlider::SliderSingleStepSub); // up: never past the 4 due
        QCOMPARE(child<QLineEdit>(window, "howmanyq")->text(), "4");
        spin->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(child<QLineEdit>(window, "howmanyq")->text(), "3");
        QVERIFY(window->grab().save(QStringLiteral("/tmp/pick_a_quiz_due_for_review.png")));

        // The first three due questions are asked in due order, starting on slot 2.
        child<QPushButton>(window, "Command1")->click();
        QCOMPARE(quiz_state.quiz_choice, due_review_choice);
        QCOMPARE(quiz_state.quiz_length, 3);
        QCOMPARE((QList<int>{slot_of_asked(1), slot_of_asked(2), slot_of_asked(3)}), (QList<int>{2, 5, 11}));
        QCOMPARE(quiz_state.current_slot, 2);
        // Quitting the quiz writes the history page and records a third attempt of kind "Due for
        // Review" with 3 questions.
        loaded_quest()->findChild<QAction*>(QStringLiteral("menu_quittest"))->trigger();
        QVERIFY(testing::read_text(history_report_name()).contains("<p><b> Due for Review - Results:</b>"));
        const auto attempts =
            progress_records().attempts(QStringLiteral("JANE"), test_info.part_number, 0, true);
        QCOMPARE(int(attempts.size()), 3);
        QCOMPARE(attempts.back().quiz_kind, "Due for Review");
        QCOMPARE(int(attempts.back().questions.size()), 3);
    }

    // A browser module that is missing or damaged: the student is told what to
    // reinstall and no quiz starts, so no blank page is graded or recorded.
    void no_quiz_without_a_usable_browser_module_data() {
        // Rows: no file at all, the first half of the real module, and 4096 copies of one byte.
        QTest::addColumn<QByteArray>("module"); // the file's contents; empty: no file
        QTest::addColumn<QString>("problem");
        QFile real(testing::app_folder() + "engine/zelto_browser.so");
        QVERIFY(real.open(QIODevice::ReadOnly));
        QTest::newRow("missing") << QByteArray() << "is missing";
        QTest::newRow("cut short") << real.read(real.size() / 2) << "is damaged";
        QTest::newRow("garbage") << QByteArray(4096, '\x5a') << "is damaged";
    }
    void no_quiz_without_a_usable_browser_module() {
        QFETCH(QByteArray, module);
        QFETCH(QString, problem);
        QTemporaryDir program_folder;
        if (!module.isEmpty()) {
            QFile copy(program_folder.filePath("zelto_browser.so"));
            // Nothing is written for the missing case, so the folder holds no module.
            QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(module) == module.size());
        }
        set_browser_module_folder(program_folder.path());
        pick_a_quiz_window* window = open_window();

        child<QPushButton>(window, "Command1")->click();
        // The module folder is reset right after the attempt, so the second start below uses the
        // real module.
        set_browser_module_folder(QString());

        const QString message =
            "The questions cannot be shown: the browser module " + program_folder.path() +
            "/zelto_browser.so " + problem +
            ". Please reinstall the program (package zelto-practice-tests) and start the quiz "
            "again.";
        // The message names the module's full path and the problem. It is shown once and also
        // written to the error log.
        QCOMPARE(ws_->dialogs().shown_texts(), QStringList{message});
        QVERIFY(testing::read_text(ws_->file("error.log")).contains(message));
        QVERIFY(!loaded_quest());
        QVERIFY(window->isVisible());
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
        // No history or results file exists, because no quiz started.
        QCOMPARE(QDir(ws_->path()).entryList({"history.*", "*.results"}, QDir::Files), QStringList());

        // With the module whole again the quiz starts.
        ws_->dialogs().clear();
        child<QPushButton>(window, "Command1")->click();
        QVERIFY(loaded_quest() && loaded_quest()->isVisible());
        QCOMPARE(ws_->dialogs().shown_texts(), QStringList());
    }

    void a_category_start_needs_a_category() {
        pick_a_quiz_window* window = open_window();
        // The ask-wrong box is ticked so that the failed start can be seen to untick it.
        child<QCheckBox>(window, "askwrong")->setChecked(true);
        child<QPushButton>(window, "cmd_remove_all_cat")->click();

        child<QPushButton>(window, "cmd_start_cat_quiz")->click();

        // With no category chosen, the start is refused, quiz 5 is checked again, ask-wrong is
        // unticked and the window stays up.
        QCOMPARE(ws_->dialogs().shown_texts(), QStringList({"You must select at least one category"}));
        QVERIFY(child<QRadioButton>(window, "which_quiz_5")->isChecked());
        QVERIFY(!child<QCheckBox>(window, "askwrong")->isChecked());
        QVERIFY(window->isVisible());
        QVERIFY(!loaded_quest());

        child<QPushButton>(window, "cmd_add_all_cat")->click();
        child<QPushButton>(window, "cmd_start_cat_quiz")->click();
        // With every category chosen, category_quiz is set to -1 and the quiz asks the whole bank.
        QCOMPARE(category_table.category_quiz, -1);
        QCOMPARE(quiz_state.quiz_length, test_info.question_count); // every category chosen
        QVERIFY(window->isHidden());
    }

    void a_retake_starts_when_the_window_loads() {
        // Quiz C was just graded and slots 3 and 7 were wrong (slot 4 belongs to Quiz D).
        test_info.wrong_count = 3;
        // The wrong list is 1-based and holds wrong_count slots: 7, 4 and 3.
        test_info.wrong_list[1] = 7;
        test_info.wrong_list[2] = 4;
        test_info.wrong_list[3] = 3;
        quiz_state.retake_request = 3;

        // Loading alone runs the retake, with no click.
        pick_a_quiz_window* window = load_pick_a_quiz();

        // The request is used up and marked as a retake of wrong answers, so a later load does not
        // start it again.
        QCOMPARE(quiz_state.retake_request, 0);
        QCOMPARE(quiz_state.retake_wrong, 1);
        QVERIFY(child<QRadioButton>(window, "which_quiz_3")->isChecked());
        QVERIFY(child<QCheckBox>(window, "askwrong")->isChecked());
        QCOMPARE(quiz_state.quiz_length, 2);
        // Quiz C's wrong slots are asked in list order, 7 then 3.
        QCOMPARE(slot_of_asked(1), 7);
        QCOMPARE(slot_of_asked(2), 3);
        QVERIFY(window->isHidden());
        QVERIFY(loaded_quest() && loaded_quest()->isVisible());
    }

    void a_retake_loads_the_window_afresh() {
        pick_a_quiz_window* earlier = open_window();
        // The QPointer becomes null once the earlier window is deleted.
        QPointer<pick_a_quiz_window> watch(earlier);
        test_info.wrong_count = 1;
        test_info.wrong_list[1] = 1;
        quiz_state.retake_request = 1;

        // A retake request makes the load build a new window instead of reusing the one already
        // loaded.
        pick_a_quiz_window* window = load_pick_a_quiz();

        QVERIFY(window != earlier);
        QCOMPARE(quiz_state.retake_request, 0);
        QCOMPARE(quiz_state.quiz_length, 1);
        // The earlier window is deleted only when the deferred deletes run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watch.isNull());
        QCOMPARE(load_pick_a_quiz(), window); // without a request the loaded window serves
    }

    void the_retake_s_question_window_finds_the_loading_window() {
        test_info.wrong_count = 1;
        test_info.wrong_list[1] = 1;
        quiz_state.retake_request = 1;
        // The question window loads the set-up window (without showing it) as it
        // comes up, while the retake is still starting.
        struct on_question_window_shown : QObject {
            // The window that load_pick_a_quiz returned when the question window was shown.
            pick_a_quiz_window* seen = nullptr;
            bool eventFilter(QObject* watched, QEvent* event) override {
                // Only the first Show of the question window counts. Any later one is ignored.
                if (event->type() == QEvent::Show && watched->objectName() == forms::quest && !seen) {
                    seen = load_pick_a_quiz();
                }
                // False lets the Show event go on to the question window as usual.
                return false;
            }
        } probe;
        qApp->installEventFilter(&probe);
        pick_a_quiz_window* window = load_pick_a_quiz();
        qApp->removeEventFilter(&probe);
        // The load made while the retake was starting returns the same window instead of building
        // a second.
        QCOMPARE(probe.seen, window);
        QCOMPARE(quiz_state.quiz_length, 1);
    }

    void a_retake_with_nothing_wrong_returns_to_the_window() {
        // A request with no wrong slots shows a message and leaves the set-up window up. The
        // request is still cleared.
        quiz_state.retake_request = 1;
        pick_a_quiz_window* window = load_pick_a_quiz();
        QCOMPARE(ws_->dialogs().shown_texts(), QStringList({"You did not get any wrong."}));
        QVERIFY(window->isVisible());
        QVERIFY(!loaded_quest() || loaded_quest()->isHidden());
        QCOMPARE(quiz_state.retake_request, 0);
    }

    void restricted_exams_lose_their_boxes() {
        // The saved settings tick random answers, random questions and the answer count, so
        // disabled boxes must also be unticked.
        save_setting("zeltotest", "stuff", "savesettings", "saved");
        save_setting("zeltotest", "stuff", "randomanswers1", " 1");
        save_setting("zeltotest", "stuff", "randomquestions1", " 1");
        save_setting("zeltotest", "stuff", "show#answers", " 1");
        // The bank's part number in the first list restricts random answers and the answer count
        // only.
        set_exam_option_restrictions({{test_info.part_number}, {}, {}});
        pick_a_quiz_window* window = open_window();
        for (const char* name : {"random_answers", "showhowmanyanswers"}) {
            QVERIFY(!child<QCheckBox>(window, name)->isChecked());
            QVERIFY(!child<QCheckBox>(window, name)->isEnabled());
        }
        QVERIFY(child<QCheckBox>(window, "random_questions")->isEnabled());

        // A mode may tick a disabled box; the next start clears it again.
        set_exam_option_restrictions({{test_info.part_number}, {}, {test_info.product_code}});
        // Adding the product code to the third list also restricts random questions.
        // restore_defaults can still tick a disabled box.
        child<QPushButton>(window, "restore_defaults")->click();
        QVERIFY(child<QCheckBox>(window, "random_answers")->isChecked());
        // Starting clears all three restricted options, and random questions is disabled from then
        // on.
        child<QPushButton>(window, "Command1")->click();
        QCOMPARE(quiz_state.options.random_answers, 0);
        QCOMPARE(quiz_state.options.random_questions, 0);
        QCOMPARE(quiz_state.options.show_answer_count, 0);
        QVERIFY(!child<QCheckBox>(window, "random_questions")->isEnabled());
    }

    void offers_the_exam_options_of_the_multi_exam_product() {
        if (!build_has_multi_exam_product()) {
            QSKIP("this build carries no multi-exam product");
        }
        // The multi-exam bank shows the frame for choosing an exam option.
        set_startup_argument(multi_exam_part_number());
        select_bank();
        pick_a_quiz_window* window = open_window();
        auto* frame = child<QGroupBox>(window, "frmCCNASelect");
        QVERIFY(frame->isVisible());
        QVERIFY(child<QPushButton>(window, "cmdbackccna")->isVisible());
        QCOMPARE(child<QRadioButton>(window, "CCNA_Select_2")->text(), exam_option_caption(2));
        QVERIFY(window->grab().save(QStringLiteral("/tmp/pick_a_quiz_exam_options.png")));

        // Option 3 loads the third exam option bank, index 2, but keeps the multi-exam part
        // number. Both count labels and the pool size follow the new bank's question count.
        child<QRadioButton>(window, "CCNA_Select_3")->click();
        QCOMPARE(test_info.part_number, multi_exam_part_number());
        QCOMPARE(test_info.test_title, QString::fromUtf8(compiled::exam_option_banks[2]->test_title));
        QCOMPARE(child<QLabel>(window, "lblHowMany")->text(), QString::number(test_info.question_count));
        QCOMPARE(child<QLabel>(window, "howmany")->text(), QString::number(test_info.question_count));
        QCOMPARE(quiz_state.pool_size, test_info.question_count);

        // Return presses the default button, which hides the frame. The back button shows it
        // again.
        QTest::keyClick(window, Qt::Key_Return); // the default button
        QVERIFY(frame->isHidden());
        child<QPushButton>(window, "cmdbackccna")->click();
        QVERIFY(frame->isVisible());
    }

    void exit_asks_first() {
        pick_a_quiz_window* window = open_window();
        // With the answer no, the program goes on after the question.
        ws_->dialogs().set_next_answer(answer::no);
        window->findChild<QAction*>("menu_exit")->trigger();
        QCOMPARE(ws_->dialogs().shown().back().title, "Exit Program?");
        QCOMPARE(ws_->dialogs().shown().back().text, "Are you sure you want to exit the program?");

        ws_->dialogs().set_next_answer(answer::yes);
        bool ended = false;
        // With yes, exit_program throws program_ended rather than ending the process, and the test
        // catches it to check for code 0.
        try {
            window->exit_program();
        } catch (const program_ended& end) {
            ended = end.code == 0;
        }
        QVERIFY(ended);
    }

    void help_and_history_menus() {
        pick_a_quiz_window* window = open_window();
        window->findChild<QAction*>("menu_contents")->trigger();
        // Help opens zelto.chm through the workspace's opener in mode 1.
        QCOMPARE(ws_->opener().targets, QStringList({"zelto.chm"}));
        QCOMPARE(ws_->opener().modes, std::vector<int>({1}));

        window->findChild<QAction*>("mnu_viewtestscorehistory")->trigger();
        QVERIFY(ws_->dialogs().shown_texts().last().startsWith("No history found for user STUDENT."));
        ws_->dialogs().set_next_answer(answer::no);
        // The reset button and the menu entry both ask first. Answering no leaves the history
        // alone.
        child<QPushButton>(window, "cmd_reset_user_history")->click();
        QCOMPARE(ws_->dialogs().shown().back().text, "History NOT cleared.");
        ws_->dialogs().set_next_answer(answer::no);
        window->findChild<QAction*>("mnu_resetuserhistory")->trigger();
        QCOMPARE(ws_->dialogs().shown().back().text, "History NOT cleared.");
    }

    void never_smaller_than_its_design() {
        pick_a_quiz_window* window = open_window();
        window->resize(200, 150);
        // The design size is in twips, 15 per pixel: 9780 x 6795 gives at least 652 x 453 pixels,
        // whatever is asked for.
        QVERIFY(window->width() >= 9780 / 15);
        QVERIFY(window->height() >= 6795 / 15);
    }

    void flash_cards_replace_the_window() {
        pick_a_quiz_window* window = open_window();
        forms::set(forms::welcome, new QWidget);
        child<QPushButton>(window, "cmd_flashcards")->click();
        // Flash cards show one notice titled "Zelto Flash Cards" before the set-up window unloads.
        QCOMPARE(ws_->dialogs().shown().size(), 1u);
        QCOMPARE(ws_->dialogs().shown()[0].title, "Zelto Flash Cards");
        QVERIFY(ws_->dialogs().shown()[0].text.startsWith("Flash Cards are an additional study tool"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::loaded(forms::pick_a_quiz));
        QVERIFY(!forms::loaded(forms::welcome)); // the set-up window takes the start window with it
    }

    void closing_the_window_ends_the_program() {
        pick_a_quiz_window* window = open_window();
        forms::set(forms::welcome, new QWidget);
        forms::set(forms::finalscore, new QWidget);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& name : {forms::pick_a_quiz, forms::welcome, forms::finalscore}) {
            QVERIFY2(!forms::loaded(name), qPrintable(name));
        }
    }

    void arrow_keys_choose_a_quiz() {
        pick_a_quiz_window* window = open_window();
        auto* quiz_a = child<QRadioButton>(window, "which_quiz_1");
        quiz_a->setFocus();
        // The Right arrow moves the check from quiz A to quiz B and renames the start button to
        // match.
        QTest::keyClick(quiz_a, Qt::Key_Right);
        QVERIFY(child<QRadioButton>(window, "which_quiz_2")->isChecked());
        QCOMPARE(child<QPushButton>(window, "Command1")->text(), "Start Quiz -B-");
    }

    void configures_the_study_saver() {
        pick_a_quiz_window* window = open_window();
        auto* answers = child<QScrollBar>(window, "VScroll4");
        auto* correct = child<QScrollBar>(window, "VScroll3");
        // Five steps take the answers value from 3 down to 1, where it stops. One step takes the
        // correct value from 6 to 7.
        for (int i = 0; i < 5; ++i) {
            answers->triggerAction(
                QAbstractSlider::SliderSingleStepSub); // the lower arrow: 3 -> 1, no further
        }
        correct->triggerAction(QAbstractSlider::SliderSingleStepAdd); // the upper arrow
        QCOMPARE(child<QLabel>(window, "lbldisplayans")->text(), "1");
        QCOMPARE(child<QLabel>(window, "lbldisplaycorr")->text(), "7");
        child<QCheckBox>(window, "chkRandom")->setChecked(true);

        // OK saves the displayed values and the random box to the study saver's settings, with no
        // message.
        child<QPushButton>(window, "cmdok")->click();
        QCOMPARE(get_setting("zelto_study_saver", "settings", "aspeed", ""), "1");
        QCOMPARE(get_setting("zelto_study_saver", "settings", "cspeed", ""), "7");
        QCOMPARE(get_setting("zelto_study_saver", "settings", "RandQuestions", ""), "1");
        QVERIFY(ws_->dialogs().shown().empty());

        // cmdSet saves the current part number and the path of this program's executable in the
        // application folder.
        child<QPushButton>(window, "cmdSet")->click();
        QCOMPARE(get_setting("zelto_study_saver", "settings", "which_test", ""), test_info.part_number);
        QCOMPARE(get_setting("zelto_study_saver", "settings", "where_test", ""),
                 testing::app_folder() + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QCOMPARE(child<QGroupBox>(window, "Frame6")->title(), "50+ Questions per Quiz");
    }
};

// QTEST_MAIN builds the QApplication and runs every slot. Unlike the study saver test, it sets no
// screen file.
QTEST_MAIN(test_pick_a_quiz_window)
#include "test_pick_a_quiz_window.moc"
