/*
 * Drives the flash-card mode of the security window through its buttons and checks the card texts
 * built from the question table. Each test opens a testing::workspace, fills question slots from 1
 * with load_questions, opens the cards with open_flash_cards, and then finds the Text1 box and the
 * cmd_main, cmd_next and Command3 buttons by object name. Expected texts come from
 * flash_question_text and flash_answer_text, so the window is checked against those functions as
 * well as against fixed strings. cleanup unloads the security, pick-a-quiz and welcome forms after
 * each test so that the next test starts with none of them loaded.
 */
#include "app/navigator.h"
#include "app/ui/welcome_window.h"
#include "app/window_loading.h"
#include "content/compiled_bank.h"
#include "content/records.h"
#include "saver/flash_cards.h"
#include "saver/ui/security_window.h"
#include "saver/ui/study_saver_panel.h"
#include "saver_fixtures.h"
#include "shell/startup_arguments.h"
#include "shell/ui/forms.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace zelto;

namespace {

// Relies on open_flash_cards having loaded the security form. Q_ASSERT checks this only in debug
// builds.
security_window* open_cards() {
    open_flash_cards();
    auto* window = forms::get_as<security_window>(forms::security);
    Q_ASSERT(window);
    return window;
}

// Searches the whole widget tree under the window for a button with this object name, and returns
// null when none matches.
QPushButton* button(QWidget* window, const char* name) {
    return window->findChild<QPushButton*>(name);
}

// Reads the visible card as plain text, so the window must have a Text1 box. As the comparisons
// below show, the box shows "\n" line breaks where the built card texts use "\r\n".
QString card(QWidget* window) {
    return window->findChild<QPlainTextEdit*>("Text1")->toPlainText();
}

// Answer slots in correct are counted from 1, so {2} flags "22" and {1, 3} flags both private
// ranges. The third question uses the fill-in style.
const QList<testing::question_fixture> three_questions{
    {"Which port does SSH use?", {"21", "22", "23"}, {2}},
    {"Which are private address ranges?", {"10.0.0.0/8", "8.8.8.0/24", "192.168.0.0/16"}, {1, 3}},
    {"Type the command that shows the running configuration.",
     {"show running-config", "show run"},
     {1},
     "fill_in_the_blank"}};

} // namespace

class test_flash_cards : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does
  private slots:
    // QtTest calls this after every test function. Delivering the pending DeferredDelete events
    // destroys any object scheduled with deleteLater before the next test builds its windows.
    void cleanup() {
        for (const QString& name : {forms::security, forms::pick_a_quiz, forms::welcome}) {
            forms::unload(name);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Each row gives one question and the two card sides expected when it is shown as number 7.
    // The answer side lists the flagged answers by letter, then the letters alone, then the
    // explanation. In the fill-in row the capital F still takes the fill-in path: A and C are
    // listed and blank slot B is skipped, but the correct line names only A. The markup row shows
    // tags and entities stripped, with both <br> and <BR> becoming "\r\n".
    void card_texts_data() {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QList<int>>("correct");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("question_side");
        QTest::addColumn<QString>("answer_side");
        QTest::newRow("one correct answer")
            << "Which port does SSH use?" << QStringList{"21", "22", "23"} << QList<int>{2} << "single_answer"
            << "Question #  7\r\nWhich port does SSH use?"
            << "\r\nB.) 22\r\n\r\nCorrect answer(s):  B\r\n\r\nWhy & how: <22>.";
        QTest::newRow("several correct answers")
            << "Pick two." << QStringList{"a", "b", "c", "d"} << QList<int>{1, 3} << "multi_answer"
            << "Question #  7\r\nPick two."
            << "\r\nA.) a\r\nC.) c\r\n\r\nCorrect answer(s):  A C\r\n\r\nWhy & how: <22>.";
        QTest::newRow("fill-in lists every accepted answer, the line only the flagged one")
            << "Type it." << QStringList{"show run", "  ", "sh run"} << QList<int>{1} << "Fill_in_the_blank"
            << "Question #  7\r\nType it."
            << "\r\nA.) show run\r\nC.) sh run\r\n\r\nCorrect answer(s):  A\r\n\r\nWhy & how: <22>.";
        QTest::newRow("markup in stem and answers")
            << "<b>First</b><br>second &lt;x&gt; <BR>" << QStringList{"<code>a&gt;b</code>"} << QList<int>{1}
            << "single_answer"
            << "Question #  7\r\nFirst\r\nsecond <x> \r\n"
            << "\r\nA.) a>b\r\n\r\nCorrect answer(s):  A\r\n\r\nWhy & how: <22>.";
    }
    void card_texts() {
        QFETCH(QString, stem);
        QFETCH(QStringList, answers);
        QFETCH(QList<int>, correct);
        QFETCH(QString, style);
        QFETCH(QString, question_side);
        QFETCH(QString, answer_side);
        testing::workspace ws;
        // Stores the row in slot 1 with an escaped explanation, which the answer side must show
        // decoded as "Why & how: <22>.".
        testing::load_questions({{stem, answers, correct, style, "Why &amp; how: &lt;22&gt;."}});
        // The 7 is only the number printed on the card; the question itself comes from slot 1.
        QCOMPARE(flash_question_text(7, question_table[1]), question_side);
        QCOMPARE(flash_answer_text(question_table[1]), answer_side);
    }

    // cmd_main alternates between showing the answer and moving on. The sixth click finishes the
    // deck: it shows one completion dialog, unloads the card window and leaves pick-a-quiz loaded
    // and visible.
    void a_deck_of_three_ends_with_the_completion_message() {
        testing::workspace ws;
        testing::load_questions(three_questions);
        security_window* w = open_cards();
        QVERIFY(w->isVisible());
        // In card mode the study-saver panel and cmd_next stay hidden, so cmd_main alone moves
        // through the deck.
        QVERIFY(!w->findChild<study_saver_panel*>("Frame1")->isVisible());
        QVERIFY(!button(w, "cmd_next")->isVisible());
        QPushButton* main = button(w, "cmd_main");
        QList<int> seen_slots;
        for (int cardno = 1; cardno <= 3; ++cardno) {
            QCOMPARE(main->text(), QStringLiteral("Show Answer"));
            // The deck may hand out the slots in any order, so each slot is read from the deck and
            // the full set is checked after the loop.
            const int slot = w->deck()->card_question();
            seen_slots << slot;
            QCOMPARE(w->card_text(), flash_question_text(slot, question_table[slot]));
            QVERIFY(card(w).startsWith(QStringLiteral("Question #  %1\n").arg(slot)));
            QTest::mouseClick(main, Qt::LeftButton);
            QCOMPARE(main->text(), QStringLiteral("Show Next Question"));
            // Once the answer is shown, the card holds the question side followed directly by the
            // answer side.
            QCOMPARE(w->card_text(), flash_question_text(slot, question_table[slot]) +
                                         flash_answer_text(question_table[slot]));
            // The click after the third answer is left until after the loop, so the check that no
            // dialog has appeared runs before the deck is finished.
            if (cardno < 3) {
                QTest::mouseClick(main, Qt::LeftButton);
            }
        }
        std::sort(seen_slots.begin(), seen_slots.end());
        QCOMPARE(seen_slots, (QList<int>{1, 2, 3}));
        QVERIFY(ws.dialogs().shown().empty());

        QTest::mouseClick(main, Qt::LeftButton);
        QCOMPARE(ws.dialogs().shown_texts(), QStringList{"All flash cards completed"});
        QCOMPARE(ws.dialogs().shown().front().title, QStringLiteral("Flash Cards Completed"));
        QVERIFY(!forms::loaded(forms::security));
        QVERIFY(forms::loaded(forms::pick_a_quiz));
        QVERIFY(forms::get(forms::pick_a_quiz)->isVisible());
    }

    // presses counts cmd_main clicks before Command3. With 0 the first question is showing, with 1
    // its answer, and with 5 the third answer, one click before the deck would finish. The last
    // row also loads the welcome window and hides it first.
    void exit_returns_to_the_start_window_data() {
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("start_window_loaded");
        QTest::newRow("at the first card, start window unloaded") << 0 << false;
        QTest::newRow("on an answer, start window unloaded") << 1 << false;
        QTest::newRow("after the last answer, start window hidden") << 5 << true;
    }
    void exit_returns_to_the_start_window() {
        QFETCH(int, presses);
        QFETCH(bool, start_window_loaded);
        testing::workspace ws;
        // Gives the run a startup argument, taken from the first compiled selection entry, before
        // any window is loaded.
        set_startup_argument(QString::fromLatin1(compiled::selection_table[0].part_number));
        if (start_window_loaded) {
            load_welcome()->hide();
        }
        testing::load_questions(three_questions);
        security_window* w = open_cards();
        for (int i = 0; i < presses; ++i) {
            QTest::mouseClick(button(w, "cmd_main"), Qt::LeftButton);
        }
        // Whatever the card state, and whether or not the welcome window existed, Command3 must
        // unload the card window and leave welcome loaded and visible, with no dialog.
        QTest::mouseClick(button(w, "Command3"), Qt::LeftButton);
        QVERIFY(!forms::loaded(forms::security));
        QVERIFY(forms::loaded(forms::welcome));
        QVERIFY(forms::get(forms::welcome)->isVisible());
        QVERIFY(ws.dialogs().shown().empty());
    }

    // The first question appears already decoded, with no click needed. The last check shows that
    // stripping works on the displayed text and leaves the stored question untouched.
    void the_first_card_is_already_without_markup() {
        testing::workspace ws;
        testing::load_questions({{"Line one<br>Is 3 &lt; 4 &amp;&amp; 5 &gt; 4?", {"Yes", "No"}, {1}}});
        security_window* w = open_cards();
        QCOMPARE(card(w), QStringLiteral("Question #  1\nLine one\nIs 3 < 4 && 5 > 4?"));
        testing::keep_screenshot(w, QStringLiteral("flash_question"));
        QTest::mouseClick(button(w, "cmd_main"), Qt::LeftButton);
        QVERIFY(card(w).endsWith(QStringLiteral("\nA.) Yes\n\nCorrect answer(s):  A\n\nBecause.")));
        testing::keep_screenshot(w, QStringLiteral("flash_answer"));
        QCOMPARE(question_table[1].question, QStringLiteral("Line one<br>Is 3 &lt; 4 &amp;&amp; 5 &gt; 4?"));
    }

    // Clicking into the text box must move focus to cmd_main, with no cursor selection left
    // behind. QTRY_COMPARE keeps the event loop running until the focus arrives. Typed keys then
    // reach the button and cannot change the card.
    void the_card_passes_the_focus_to_the_main_button() {
        testing::workspace ws;
        testing::load_questions(three_questions);
        security_window* w = open_cards();
        // The window is activated and awaited first, because the check reads
        // QApplication::focusWidget.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* text = w->findChild<QPlainTextEdit*>("Text1");
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(40, 20));
        QTRY_COMPARE(QApplication::focusWidget(), button(w, "cmd_main"));
        QVERIFY(!text->textCursor().hasSelection());
        const QString before = card(w);
        QTest::keyClicks(QApplication::focusWidget(), "xyz");
        QCOMPARE(card(w), before);
    }
};

// QTEST_MAIN creates the QApplication that the windows need.
QTEST_MAIN(test_flash_cards)
#include "test_flash_cards.moc"
