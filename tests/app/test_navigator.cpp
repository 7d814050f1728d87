// The program's windows as the navigator opens, hides and unloads them: a whole run
// from the start window through a quiz (and a retake of what was missed) back to the
// start window, each window real.

#include "app/navigator.h"
#include "app/ui/welcome_window.h"
#include "app/window_loading.h"
#include "content/bank_loader.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "shell/branding.h"
#include "shell/startup_arguments.h"
#include "shell/ui/forms.h"
#include "shell/ui/picture_button.h"
#include "support/program_windows.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zelto;
using testing::control;
using testing::showing;

namespace {

// What the program's event loop does between two clicks: windows unloaded are
// deleted, and so are the windows unloaded with them.
void settle() {
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The object names of the program's windows on screen, in no particular order.
QStringList windows_on_screen() {
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            names << w->objectName();
        }
    }
    names.sort();
    return names;
}

// Start, a name, no answer windows, Quiz A: the question window shows question 1.
void start_quiz_a(welcome_window* welcome) {
    QTest::mouseClick(welcome->start_button(), Qt::LeftButton);
    control<QLineEdit>(forms::pick_a_quiz, "txtstudentname")->setText(QStringLiteral("JANE"));
    control<QCheckBox>(forms::pick_a_quiz, "answer_when_wrong")->setChecked(false);
    control<QCheckBox>(forms::pick_a_quiz, "answer_when_right")->setChecked(false);
    control<QPushButton>(forms::pick_a_quiz, "Command1")->click();
}

// End and Grade; the windows left behind are gone once the program is back in its
// event loop.
void end_quiz() {
    control<QAction>(forms::quest, "menu_quittest")->trigger();
    settle();
}

// Next with nothing marked (a wrong answer; no answer window was asked for), then
// End and Grade, which grades the unanswered question on display too.
void miss_one_and_end() {
    control<QPushButton>(forms::quest, "cmd_buttons_0")->click();
    end_quiz();
}

} // namespace

class test_navigator : public QObject {
    Q_OBJECT
    navigator windows_;

  private slots:
    void cleanup() {
        testing::unload_program_windows();
        settle();
    }

    void quit_to_menu_brings_back_the_start_window_data() {
        QTest::addColumn<bool>("retake_first");
        QTest::newRow("after a quiz") << false;
        QTest::newRow("after a retake") << true;
    }
    void quit_to_menu_brings_back_the_start_window() {
        QFETCH(bool, retake_first);
        testing::workspace ws;
        set_startup_argument(QString::fromLatin1(compiled::selection_table[0].part_number));
        zelto::branding = branding_rec{};
        saver_mode = 0;
        start_quiz_a(load_welcome());
        QVERIFY(showing(forms::quest));
        QVERIFY(!showing(forms::pick_a_quiz)); // loaded, out of sight while the quiz runs
        miss_one_and_end();
        QVERIFY(showing(forms::finalscore));

        if (retake_first) {
            control<QPushButton>(forms::finalscore, "cmd_retake")->click();
            settle();
            // The retake's question window alone: the set-up window that started it
            // stays hidden behind it.
            QCOMPARE(int(quiz_state.retake_wrong), 1);
            // Both missed: the one passed with Next and the one on display that End and
            // Grade graded.
            QCOMPARE(int(quiz_state.quiz_length), 2);
            QVERIFY(forms::loaded(forms::pick_a_quiz));
            QCOMPARE(windows_on_screen(), QStringList{forms::quest});
            end_quiz();
            QVERIFY(showing(forms::finalscore));
        }

        control<QPushButton>(forms::finalscore, "Command1")->click();
        settle();
        QCOMPARE(windows_on_screen(), QStringList{forms::welcome});
        // and from there the next quiz starts as the first did
        start_quiz_a(forms::get_as<welcome_window>(forms::welcome));
        QCOMPARE(windows_on_screen(), QStringList{forms::quest});
    }
};

QTEST_MAIN(test_navigator)
#include "test_navigator.moc"
