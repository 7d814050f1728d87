/*
 * Tests the study saver show: a full-screen security window in study saver mode that cycles
 * through the loaded questions, one step per tick of its one-second FadeTimer. Each test builds a
 * fresh workspace, loads fixture questions and writes the saver settings before opening the
 * window. Most tests then stop the real timer and call fade_timer_tick by hand, so each step of a
 * nine-tick cycle can be checked in turn. The cleanup slot unloads the windows and undoes every
 * cursor override, so a hidden pointer or a half-deleted window never reaches the next test. main
 * points the offscreen platform at a fixed screen before QApplication exists, because the geometry
 * and font sizes checked here depend on it.
 */
#include "app/navigator.h"
#include "app/ui/welcome_window.h"
#include "app/window_loading.h"
#include "content/compiled_bank.h"
#include "content/records.h"
#include "saver/ui/security_window.h"
#include "saver/ui/study_saver_panel.h"
#include "saver_fixtures.h"
#include "shell/branding.h"
#include "shell/settings_store.h"
#include "shell/startup_arguments.h"
#include "shell/ui/forms.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zelto;

namespace {

// Text and background colour that a label shows while it is blank or faded out.
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
// Background that marks a right answer's label from the fifth tick until the fade-out starts.
const QColor green(0, 204, 0);

// Right answers are given by 1-based slot: the first question's right answer is slot 2
// ("Network"), and the second has right answers in slots 1 and 3 of only three answers.
const QList<testing::question_fixture> two_questions{
    {"Which layer of the OSI model routes packets?", {"Physical", "Network", "Transport", "Session"}, {2}},
    {"Which protocols use TCP?", {"HTTP", "DNS over UDP", "SMTP"}, {1, 3}}};

// The three settings are written before open_study_saver because the show reads them as it opens.
// The defaults (1, 1, 0) give a show that is not in random order.
security_window* open_saver(int aspeed = 1, int cspeed = 1, int random = 0) {
    save_setting("zelto_study_saver", "settings", "aspeed", QString::number(aspeed));
    save_setting("zelto_study_saver", "settings", "cspeed", QString::number(cspeed));
    save_setting("zelto_study_saver", "settings", "RandQuestions", QString::number(random));
    open_study_saver();
    return forms::get_as<security_window>(forms::security);
}

// The panel named "Frame1" owns the tick logic, the cycle counter and the mouse record that the
// tests inspect.
study_saver_panel* panel(QWidget* w) {
    return w->findChild<study_saver_panel*>("Frame1");
}
QLabel* label(QWidget* w, const QString& name) {
    return w->findChild<QLabel*>(name);
}
QLabel* answer_label(QWidget* w, int k) {
    return label(w, QStringLiteral("lblAnswer_%1").arg(k));
}
QColor text_colour(QLabel* l) {
    return l->palette().color(QPalette::WindowText);
}
QColor back_colour(QLabel* l) {
    return l->palette().color(QPalette::Window);
}

// The one-second timer is stopped; the test gives its ticks.
void stop_the_clock(QWidget* w) {
    w->findChild<QTimer*>("FadeTimer")->stop();
}
// Each call runs one step of the show at once, standing in for one firing of the one-second timer.
void ticks(QWidget* w, int n) {
    for (int i = 0; i < n; ++i) {
        panel(w)->fade_timer_tick();
    }
}

bool pointer_hidden() {
    // overrideCursor() is null when no override is pushed, so it is checked before its shape is
    // read.
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BlankCursor;
}

// True when the program's event loop was told to end. The loop is then made
// usable again for the next test.
bool event_loop_was_ended() {
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
    // While an exit request is pending, a new loop's exec() returns -1 at once. Otherwise the
    // queued exit(1) ends it with 1.
    const bool ended = probe.exec() == -1;
    // QCoreApplication::exec clears the pending exit as it starts, and the queued exit(0) makes it
    // return at once, so later loops run normally.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    return ended;
}

} // namespace

// Each slot builds its own workspace and question bank. The navigator member stays for the whole
// run.
class test_study_saver : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does
  private slots:
    // Deferred deletes are flushed so that the next test's open_study_saver builds new windows
    // instead of finding half-deleted ones.
    void cleanup() {
        for (const QString& name : {forms::security, forms::welcome}) {
            forms::unload(name);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // restoreOverrideCursor pops only one level, so the loop runs until no override is left,
        // whatever the show pushed.
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
        }
    }

    // The cycle is nine ticks. Ticks 1 and 2 hold, tick 3 fades the question in, tick 4 shows the
    // answers and tick 5 marks the right ones green. Ticks 6 and 7 hold, tick 8 fades everything
    // out, and tick 9 loads the next question with the counter back at 0.
    void one_cycle_tick_by_tick() {
        testing::workspace ws;
        testing::load_questions(two_questions);
        security_window* w = open_saver(1, 1);
        QVERIFY(w->isVisible());
        // The window covers the whole primary screen, which main sets to 1024 x 768.
        QCOMPARE(w->geometry(), QGuiApplication::primaryScreen()->geometry());
        QCOMPARE(w->findChild<QTimer*>("FadeTimer")->interval(), 1000);
        QVERIFY(w->findChild<QTimer*>("FadeTimer")->isActive());
        // The logo box has its own 20 ms timer, which stays running after the fade timer is
        // stopped.
        QCOMPARE(w->findChild<QTimer*>("scrolllogo")->interval(), 20);
        QVERIFY(w->findChild<QTimer*>("scrolllogo")->isActive());
        QVERIFY(pointer_hidden());
        // The timer is checked as running before it is stopped. From here on only ticks() advances
        // the show.
        stop_the_clock(w);

        QLabel* number = label(w, "lblQuestnum");
        QLabel* question = label(w, "lblQuestion");
        // The number is padded with one space on each side.
        QCOMPARE(number->text(), QStringLiteral(" 1. "));
        QCOMPARE(question->text(), two_questions[0].stem);
        QCOMPARE(label(w, "lblTestinfo")->text(), QStringLiteral("Network Basics"));

        ticks(w, 2);
        QCOMPARE(text_colour(question), black);
        testing::keep_screenshot(w, QStringLiteral("saver_1_waiting"));

        ticks(w, 1); // 3: fade-in
        // The fade-in goes on after the tick returns, so the colour is polled until it reaches
        // white.
        QTRY_COMPARE(text_colour(question), white);
        QCOMPARE(text_colour(number), white);
        // At tick 3 the answers are still black on black.
        QCOMPARE(text_colour(answer_label(w, 1)), black);
        testing::keep_screenshot(w, QStringLiteral("saver_2_question"));

        ticks(w, 1); // 4: the answers
        // Each caption is a letter, a dot and two spaces before the answer text.
        const QStringList captions{"A.  Physical", "B.  Network", "C.  Transport", "D.  Session"};
        int previous_bottom = question->geometry().bottom();
        for (int k = 1; k <= 4; ++k) {
            QCOMPARE(answer_label(w, k)->text(), captions[k - 1]);
            QCOMPARE(text_colour(answer_label(w, k)), white);
            // Each answer label sits wholly below the one before it, the first below the question.
            QVERIFY(answer_label(w, k)->y() > previous_bottom);
            previous_bottom = answer_label(w, k)->geometry().bottom();
        }
        for (int k = 5; k <= 6; ++k) { // answers only in slots 1 to 4: labels 5 and 6 stay black
            QCOMPARE(text_colour(answer_label(w, k)), black);
            QCOMPARE(answer_label(w, k)->text(), QString());
        }
        testing::keep_screenshot(w, QStringLiteral("saver_3_answers"));

        ticks(w, 1); // 5: green marks
        for (int k = 1; k <= 6; ++k) {
            // Only label 2, the first question's right answer, gets the green background.
            QCOMPARE(back_colour(answer_label(w, k)), k == 2 ? green : black);
        }
        testing::keep_screenshot(w, QStringLiteral("saver_4_marked"));

        ticks(w, 2); // 6, 7: nothing new
        QCOMPARE(back_colour(answer_label(w, 2)), green);
        QCOMPARE(text_colour(question), white);

        ticks(w, 1); // 8: fade-out; the green goes at the first step
        // The green is gone as soon as tick 8 returns. The text fade below is polled because it
        // goes on after the tick.
        QCOMPARE(back_colour(answer_label(w, 2)), black);
        testing::keep_screenshot(w, QStringLiteral("saver_5_fading_out"));
        QTRY_COMPARE(text_colour(question), black);
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(text_colour(answer_label(w, k)), black);
        }

        // Tick 9 swaps in question 2 but leaves it black, so the next cycle must fade it in again.
        ticks(w, 1); // 9: the next question, still black
        QCOMPARE(number->text(), QStringLiteral(" 2. "));
        QCOMPARE(question->text(), two_questions[1].stem);
        QCOMPARE(text_colour(question), black);
        // The counter restarts at 0, so the next nine ticks repeat the same steps for question 2.
        QCOMPARE(panel(w)->cycle()->tick_count(), 0);
        testing::keep_screenshot(w, QStringLiteral("saver_6_next_question"));

        // Four more ticks reach the answer step of question 2. With only three answers, label 4 is
        // emptied rather than left with "D.  Session".
        ticks(w, 4); // the next question's three answers; the fourth label is cleared
        QCOMPARE(answer_label(w, 3)->text(), QStringLiteral("C.  SMTP"));
        QCOMPARE(answer_label(w, 4)->text(), QString());
        QCOMPARE(text_colour(answer_label(w, 4)), black);
    }

    // The question comes round again with the same text: the table keeps the bank's
    // markup, so an escaped "&lt;unit&gt;" is not taken for a tag on the second round.
    void question_and_answers_show_without_markup_every_round() {
        testing::workspace ws;
        testing::load_questions(
            {{"Is 3 &lt; 4 &amp; 5 &gt; 4?<br>Say <b>why</b> in <code>&lt;unit&gt;.d</code>.<BR>Briefly.",
              {"<b>Yes</b> &#215; 2"},
              {1}}});
        security_window* w = open_saver(1, 1);
        stop_the_clock(w);
        // Entities are decoded, both <br> and <BR> become line breaks, and tags are dropped, while
        // the decoded "<unit>" stays as text.
        const QString shown = QStringLiteral("Is 3 < 4 & 5 > 4?\nSay why in <unit>.d.\nBriefly.");
        QCOMPARE(label(w, "lblQuestion")->text(), shown);
        ticks(w, 4);
        // The numeric entity &#215; is shown as the multiplication sign.
        QCOMPARE(answer_label(w, 1)->text(), QString::fromUtf8("A.  Yes \u00d7 2"));
        // Four ticks plus five make one full cycle, which brings the only question round again.
        ticks(w, 5); // the next round of the only question
        QCOMPARE(panel(w)->cycle()->tick_count(), 0);
        QCOMPARE(label(w, "lblQuestion")->text(), shown);
        // The bank entry still holds the escaped source, so decoding happens each time the
        // question is shown rather than once in the table.
        QVERIFY(question_table[1].question.startsWith(QStringLiteral("Is 3 &lt; 4")));
    }

    void fonts_follow_the_screen_class() {
        testing::workspace ws;
        // The first question is 30 characters and its first answer 60. The second is ten 14-letter
        // words, each followed by a space, long enough to need the smaller font and wrapping at
        // the spaces.
        testing::load_questions({{QString(30, QLatin1Char('q')), {QString(60, QLatin1Char('a')), "b"}, {1}},
                                 {QString(14, QLatin1Char('q')).append(' ').repeated(10), {"a"}, {1}}});
        security_window* w = open_saver(1, 1);
        stop_the_clock(w);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768)); // class 3
        // 1024 x 768 falls in screen class 3, which sets the base sizes checked below.
        QCOMPARE(panel(w)->screen_class(), 3);
        QCOMPARE(label(w, "lblQuestion")->font().pointSize(), 26);
        QCOMPARE(label(w, "lblQuestnum")->font().pointSize(), 26);
        ticks(w, 4);
        QCOMPARE(answer_label(w, 1)->font().pointSize(), 24); // a 60-character answer
        // All six answer labels take the same size, even label 6, which has no answer.
        QCOMPARE(answer_label(w, 6)->font().pointSize(), 24);
        // Five more ticks finish the first cycle and load the long second question.
        ticks(w, 5);
        QCOMPARE(label(w, "lblQuestion")->font().pointSize(), 18); // 140 characters
        // The long question wraps inside the 1024-pixel screen instead of running off it.
        QVERIFY(label(w, "lblQuestion")->geometry().right() < 1024);
        ticks(w, 4);
        QTRY_COMPARE(text_colour(label(w, "lblQuestion")), white);
        testing::keep_screenshot(w, QStringLiteral("saver_long_question"));
    }

    // In order, three nine-tick cycles show questions 1, 2, 1, 2: the show wraps back to the first
    // after the last.
    void without_random_questions_the_show_starts_at_one_and_wraps() {
        testing::workspace ws;
        testing::load_questions(two_questions);
        security_window* w = open_saver(1, 1, 0);
        stop_the_clock(w);
        QStringList numbers{label(w, "lblQuestnum")->text()};
        for (int cycle = 0; cycle < 3; ++cycle) {
            ticks(w, 9);
            numbers << label(w, "lblQuestnum")->text();
        }
        QCOMPARE(numbers, (QStringList{" 1. ", " 2. ", " 1. ", " 2. "}));
    }

    // The clock is not stopped here, so the 20 ms scroll timer moves the logo box during the test.
    void the_logo_box_scrolls_and_keeps_the_focus() {
        testing::workspace ws;
        testing::load_questions(two_questions);
        security_window* w = open_saver();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget* logo = w->findChild<QWidget*>("Picture1");
        // QRect::right() is x + width - 1, so a box that ends 2 pixels inside a 1024-pixel screen
        // has right() = 1021. The same holds for bottom().
        QCOMPARE(logo->geometry().right(), 1024 - 2 - 1);
        QCOMPARE(logo->geometry().bottom(), 768 - 2 - 1);
        const int start = logo->x();
        // The box moves left as it scrolls. It is polled until it has moved more than 2 pixels.
        QTRY_VERIFY(logo->x() < start - 2);
        // The logo box keeps the keyboard focus, so a key press reaches it (see
        // a_key_ends_the_show).
        QCOMPARE(QApplication::focusWidget(), logo);
    }

    void the_first_mouse_report_only_records() {
        testing::workspace ws;
        testing::load_questions(two_questions);
        security_window* w = open_saver();
        const QPoint black_area(100, 500);
        QTest::mouseMove(w, black_area);
        // A second report at the same point must not end the show.
        QTest::mouseMove(w, black_area); // a report without movement
        // The panel stores the position in twips, 15 per pixel: 100 px gives 1500 and 500 px gives
        // 7500.
        QTRY_COMPARE(panel(w)->last_mouse().x, 1500);
        QCOMPARE(panel(w)->last_mouse().y, 7500);
        const QPoint over_question = label(w, "lblQuestion")->geometry().center();
        // The move over the label is not reported to the panel, so the show must still be up with
        // the pointer hidden.
        QTest::mouseMove(w, over_question); // over a label: not the panel's report
        QVERIFY(forms::loaded(forms::security));
        QVERIFY(pointer_hidden());

        // A one-pixel move is 15 twips away from the stored point, which is enough to end the
        // show.
        QTest::mouseMove(w, black_area + QPoint(1, 0)); // one pixel: 15 twips
        // Unloading deletes the window later, so the deferred deletes are flushed before
        // forms::loaded is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::loaded(forms::security));
        QVERIFY(!pointer_hidden());
        // Ending the show also asks the program's event loop to end.
        QVERIFY(event_loop_was_ended());
    }

    void a_key_ends_the_show() {
        testing::workspace ws;
        testing::load_questions(two_questions);
        security_window* w = open_saver();
        // The key goes to the logo box, which holds the focus while the show runs.
        QTest::keyClick(w->findChild<QWidget*>("Picture1"), Qt::Key_Space);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::loaded(forms::security));
        QVERIFY(!pointer_hidden());
        QVERIFY(event_loop_was_ended());
    }

    void the_study_saver_argument_opens_the_show_instead_of_the_start_window() {
        testing::workspace ws;
        // The start-up argument is "aaaa" followed by the first compiled part number.
        set_startup_argument(QStringLiteral("aaaa") +
                             QString::fromLatin1(compiled::selection_table[0].part_number));
        // saver_mode is reset first so that the value 1 checked below can only come from
        // load_welcome reading the argument.
        saver_mode = 0;
        welcome_window* welcome = load_welcome();
        QCOMPARE(int(saver_mode), 1);
        // The welcome window is loaded but never shown: the security window opens in its place.
        QVERIFY(!welcome->isVisible());
        auto* w = forms::get_as<security_window>(forms::security);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->mode(), security_mode::study_saver);
        QCOMPARE(label(w, "lblTestinfo")->text(), test_info.test_name);
        QCOMPARE(label(w, "lblQuestnum")->text(), QStringLiteral(" 1. "));
        // The shown question is the bank's slot 1 text, with its CRLF line breaks shown as LF.
        QCOMPARE(label(w, "lblQuestion")->text(), QString(question_table[1].question).replace("\r\n", "\n"));
        // the start-up's only log line is the missing splash picture
        QCOMPARE(testing::read_lines(QStringLiteral("error.log")).size(), 1);
    }
};

// The show runs on a 1024 x 768 screen (class 3): the offscreen platform reads its
// screens from a file.
int main(int argc, char** argv) {
    // The temporary folder holds the screens file until main returns, after every test has run.
    QTemporaryDir screens_folder;
    const QString screens = screens_folder.filePath(QStringLiteral("screens.json"));
    testing::write_text(screens, QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, )"
                                                R"("width": 1024, "height": 768, "logicalDpi": 96}]})"));
    // The config file is added only when the offscreen platform is already chosen, so runs on
    // other platforms are left alone.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLocal8Bit());
    }
    // The platform plugin reads QT_QPA_PLATFORM as QApplication is built, so the variable must be
    // set before this line.
    QApplication app(argc, argv);
    test_study_saver test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_study_saver.moc"
