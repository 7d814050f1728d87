/*
 * Runs the real modal answer window and checks what the student sees and can do in it. Each case
 * fills slot 6 through load_question, then calls show_answer_window, which blocks while the window
 * is modal. An answer_window_driver made before that call waits for the window, runs its check
 * inside the modal loop and presses "&Close", so results are read after the call returns. Links,
 * printing and dialogs go through the workspace's recording opener, printer hook and dialog list,
 * so nothing leaves the test. question_window_stand_in stands for the question window whose Next
 * button the answer window enables and disables.
 */
#include "app/window_loading.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/answer_page.h"
#include "review/answer_window_driver.h"
#include "review/exam_fixture.h"
#include "review/ui/answer_window.h"
#include "shell/program_folders.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zelto;

namespace {

// The question slot every case fills and shows.
constexpr int slot = 6;

// A question window stand-in: its Next button follows what each answer window
// loaded says of Next, as the navigator wires it.
struct question_window_stand_in {
    QWidget window;
    QPushButton* next = new QPushButton(QStringLiteral("Next"), &window);
    // Kept so that the destructor can remove exactly this connection.
    QMetaObject::Connection wiring;
    question_window_stand_in() {
        next->setObjectName(QStringLiteral("cmd_buttons_0"));
        wiring = QObject::connect(&forms::events(), &forms::registry_events::window_loaded,
                                  [this](const QString&, QWidget* loaded) {
                                      if (auto* answer = qobject_cast<answer_window*>(loaded)) {
                                          QObject::connect(answer, &answer_window::next_allowed, next,
                                                           &QPushButton::setEnabled);
                                      }
                                  });
    }
    ~question_window_stand_in() { QObject::disconnect(wiring); }
};

void load_question(testing::workspace& ws) {
    // The data folder is created under the workspace so that exhibit paths and pictures point into
    // it.
    QDir(ws.path()).mkpath(QStringLiteral("zeltodata"));
    program_folders.data_folder = ws.path() + QStringLiteral("/zeltodata/");
    testing::load_exam_texts();
    // page_script opens the document; answer_document later adds the closing tags.
    quiz_state.page_script = QStringLiteral("<html><body>");
    quiz_state.current_slot = slot;
    // Print mode 1 shows the window; print_question_prints_without_showing sets 99 to print
    // without showing it.
    quiz_state.print_mode = 1;
    quiz_state.chosen_letters[slot] = QStringLiteral(" B");

    question_rec& q = question_table[slot];
    q.question = QStringLiteral("Which two address ranges are reserved for private networks?");
    q.answers = {QString(), "10.0.0.0/8", "11.0.0.0/8", "192.168.0.0/16", "8.8.8.0/24", "", ""};
    q.correct = {0, 1, 0, 1, 0, 0, 0, 0};
    q.answer_style = QStringLiteral("multi_answer");
    q.explanation = QStringLiteral("RFC 1918 sets aside 10/8, 172.16/12 and 192.168/16 for private use.");
    q.reference = QStringLiteral("https://www.rfc-editor.org/rfc/rfc1918");
    q.question_id = slot;
    q.status = 2;
}

} // namespace

// The answer window as the student meets it: modal, with the page, its buttons and
// the links of the page.
class test_answer_window : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { qputenv("ZELTO_SITE_URL", "https://site.test"); }

    void wrong_answer_shows_the_page_modally() {
        testing::workspace ws;
        load_question(ws);
        // The driver must exist before show_answer_window, because its timer fires only inside
        // that call's modal loop.
        testing::answer_window_driver driver([&](answer_window* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("The Answer"));
            QCOMPARE(w->objectName(), QStringLiteral("theanswer"));
            // The window's page must equal the page composed from the same state, byte for byte.
            const QString expected = answer_document(answer_page(compose_answer_body()));
            QVERIFY2(w->text1()->last_written() == expected,
                     qPrintable(testing::first_difference(expected, w->text1()->last_written())));
            const QString shown =
                w->text1()->run_script(QStringLiteral("document.body.innerText")).toString();
            // the rendered text: runs of blanks show as one
            QVERIFY2(
                shown.startsWith(QStringLiteral("Incorrect. Your answer was: B\nThe correct answer(s): A C")),
                qPrintable(shown));
            QVERIFY(shown.contains(QStringLiteral("QID: 6 Network Basics v2.05")));
            // No tutor clip hides the tutor button, and a reference that is an address shows the
            // web button.
            QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("cmdtutor"))->isVisible());
            QVERIFY(w->findChild<QPushButton*>(QStringLiteral("webcmd"))->isVisible());
            QCOMPARE(w->answer_web_link(), QStringLiteral("https://www.rfc-editor.org/rfc/rfc1918"));
            // 636 by 464 is the window's minimum size, which
            // resizing_keeps_the_minimum_and_moves_the_buttons also checks.
            QVERIFY(w->width() >= 636 && w->height() >= 464);
            testing::save_screenshot(w, QStringLiteral("answer_wrong"));
        });
        show_answer_window(nullptr);
        QVERIFY(driver.answered());
        // Closing unloads the window, so forms no longer holds it.
        QVERIFY(!forms::loaded(forms::theanswer));
        // The question is graded wrong (status 2), so the window leaves last_grade at 99.
        QCOMPARE(int(quiz_state.last_grade), 99);
    }

    // The fill-in row shows the first accepted answer. Markup the student typed appears in the
    // rendered text as typed, because it was escaped.
    void right_and_fill_in_answers_data() {
        QTest::addColumn<bool>("fill_in");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("page_start");
        QTest::addColumn<QString>("shot");
        QTest::newRow("right") << false << 1 << ""
                               << "Correct.\nThe answer(s): A C"
                               << "answer_right";
        QTest::newRow("fill-in, wrong") << true << 2 << "<b>192.168.0.0/24</b>"
                                        << "Incorrect. Your answer was: <b>192.168.0.0/24</b>\n"
                                           "The correct answer(s): 10.0.0.0/8"
                                        << "answer_fill_in";
    }
    void right_and_fill_in_answers() {
        QFETCH(bool, fill_in);
        QFETCH(int, status);
        QFETCH(QString, typed);
        QFETCH(QString, page_start);
        QFETCH(QString, shot);
        testing::workspace ws;
        load_question(ws);
        question_rec& q = question_table[slot];
        q.status = static_cast<int16>(status);
        if (fill_in) {
            q.answer_style = QStringLiteral("fill_in_the_blank");
            q.question = QStringLiteral("Type the private range of class A in prefix form.");
            quiz_state.chosen_letters[slot] = typed;
        }
        QString shown;
        testing::answer_window_driver driver([&](answer_window* w) {
            // The text is captured inside the modal loop and compared after the window has closed.
            shown = w->text1()->run_script(QStringLiteral("document.body.innerText")).toString();
            testing::save_screenshot(w, shot);
        });
        show_answer_window(nullptr);
        // what the student typed shows as text, never as markup
        QVERIFY2(shown.startsWith(page_start), qPrintable(shown));
    }

    // With answer_submitted and page_building at -1, the window is taken as opened through Next:
    // Next is disabled while it shows and enabled on close, and both flags return to 0.
    void next_stays_disabled_until_close() {
        testing::workspace ws;
        load_question(ws);
        question_window_stand_in quest;
        quiz_state.answer_submitted = -1;
        quiz_state.page_building = -1;
        bool next_was_enabled = true;
        testing::answer_window_driver driver(
            [&](answer_window*) { next_was_enabled = quest.next->isEnabled(); });
        show_answer_window(&quest.window);
        QVERIFY(!next_was_enabled);
        QVERIFY(quest.next->isEnabled());
        QCOMPARE(int(quiz_state.answer_submitted), 0);
        QCOMPARE(int(quiz_state.page_building), 0);

        // opened from elsewhere (no Next pressed): Next is left alone
        quest.next->setEnabled(true);
        testing::answer_window_driver second(
            [&](answer_window*) { next_was_enabled = quest.next->isEnabled(); });
        show_answer_window(&quest.window);
        QVERIFY(next_was_enabled);

        // Escape closes the window as "&Close" does
        quiz_state.answer_submitted = -1;
        testing::answer_window_driver by_escape([&](answer_window* w) {
            next_was_enabled = quest.next->isEnabled();
            // Escape sent to the window closes it, and the driver's later click on Close meets a
            // window already gone.
            QTest::keyClick(w, Qt::Key_Escape);
        });
        show_answer_window(&quest.window);
        QVERIFY(by_escape.answered());
        QVERIFY(!next_was_enabled);
        QVERIFY(quest.next->isEnabled());
    }

    // Escape and Enter close the window when its page has the focus.
    void keys_in_the_page_close_the_window_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    // The poll runs every 50 ms inside the modal loop. It presses the key once the view's focus
    // proxy, the widget that takes key presses, has the focus, which can take several ticks after
    // activation. A window still open 10 s after the press is hidden so that show_answer_window
    // returns and the case fails on closed_by_hand.
    void keys_in_the_page_close_the_window() {
        QFETCH(int, key);
        testing::workspace ws;
        load_question(ws);
        bool pressed = false;
        bool closed_by_hand = false;
        QElapsedTimer since_pressed;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* w = forms::get_as<answer_window>(forms::theanswer);
            if (w == nullptr || !w->isVisible()) {
                return;
            }
            QWidget* page = w->text1()->view()->focusProxy();
            if (!pressed) {
                w->activateWindow();
                page->setFocus();
                if (page->hasFocus()) {
                    pressed = true;
                    since_pressed.start();
                    QTest::keyClick(page, Qt::Key(key));
                }
            } else if (since_pressed.elapsed() > 10000) {
                closed_by_hand = true; // the key did nothing: close, so that the test ends
                w->hide();
            }
        });
        poll.start(50);
        show_answer_window(nullptr);
        QVERIFY(pressed);
        QVERIFY(!closed_by_hand);
    }

    // The exhibits are clicked in the order 3, 1, 2, and the opener records them in that order.
    // Each is the data folder joined with the exhibit name in its own letter case, opened with
    // mode 1.
    void three_text_exhibits_open_their_own_files() {
        testing::workspace ws;
        load_question(ws);
        question_table[slot].exhibits = {QString(), "show_run.txt", "routes.TXT", "log.Txt"};
        testing::answer_window_driver driver([&](answer_window* w) {
            const QString links =
                w->text1()
                    ->run_script(QStringLiteral("document.querySelectorAll('a[id^=Exhibit]').length"))
                    .toString();
            QCOMPARE(links, QStringLiteral("3"));
            for (const char* id : {"Exhibit3", "Exhibit1", "Exhibit2"}) {
                w->text1()->run_script(QStringLiteral("document.getElementById('%1').click()").arg(id));
            }
            // QTRY_COMPARE keeps waiting until the opener has recorded all three clicks made
            // through the page.
            QTRY_COMPARE(ws.opener().targets.size(), 3);
        });
        show_answer_window(nullptr);
        const QString folder = program_folders.data_folder;
        QCOMPARE(ws.opener().targets,
                 (QStringList{folder + "log.Txt", folder + "show_run.txt", folder + "routes.TXT"}));
        QCOMPARE(ws.opener().modes, (std::vector<int>{1, 1, 1}));
    }

    // The web button opens the reference address and "Command1" opens the feedback mail target, in
    // click order. The target is read inside the check, while the window's question is current.
    void buttons_open_the_web_link_and_the_feedback_mail() {
        testing::workspace ws;
        load_question(ws);
        quiz_state.mail_type = QStringLiteral("outlook");
        quiz_state.feedback_address = QStringLiteral("qc_zeltodata@example.com");
        QString mail;
        testing::answer_window_driver driver([&](answer_window* w) {
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("webcmd")), Qt::LeftButton);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            mail = feedback_mail_target();
        });
        show_answer_window(nullptr);
        QCOMPARE(ws.opener().targets, (QStringList{"https://www.rfc-editor.org/rfc/rfc1918", mail}));
        QVERIFY(
            mail.startsWith(QStringLiteral("mailto:author@example.org?subject=61820%20Network%20Basics")));
    }

    // The page holds the tutor address, yet the web button stays hidden, so the web link is not
    // taken from the tutor link around the body.
    void tutor_link_never_becomes_the_web_link() {
        testing::workspace ws;
        load_question(ws);
        question_table[slot].reference = QStringLiteral("RFC 1918");
        question_table[slot].tutor_clip = QStringLiteral("private_ranges");
        bool webcmd_visible = true;
        QString page;
        testing::answer_window_driver driver([&](answer_window* w) {
            webcmd_visible = w->findChild<QPushButton*>(QStringLiteral("webcmd"))->isVisible();
            page = w->text1()->last_written();
        });
        show_answer_window(nullptr);
        QVERIFY(page.contains(QStringLiteral("https://site.test/zeltoTV/tests/61820/private_ranges.wmv")));
        QVERIFY(!webcmd_visible);
    }

    // Resizing below the minimum clamps to 636 by 464. At 900 by 700 the page takes (8, 8, 887,
    // 618). Frame1 sits at top 625 and is centred horizontally.
    void resizing_keeps_the_minimum_and_moves_the_buttons() {
        testing::workspace ws;
        load_question(ws);
        testing::answer_window_driver driver([&](answer_window* w) {
            w->resize(400, 300);
            QCOMPARE(w->size(), QSize(636, 464));
            w->resize(900, 700);
            QCOMPARE(w->text1()->geometry(), QRect(8, 8, 900 - 13, 700 - 82));
            auto* frame = w->findChild<QFrame*>(QStringLiteral("Frame1"));
            QCOMPARE(frame->geometry().top(), 700 - 75);
            QCOMPARE(frame->geometry().left(), (900 - frame->width()) / 2);
        });
        show_answer_window(nullptr);
    }

    // With print_mode 99 the window prints through answer_printer and returns without showing, so
    // the driver never finds a modal window.
    void print_question_prints_without_showing() {
        testing::workspace ws;
        load_question(ws);
        quiz_state.print_mode = 99;
        const QString pdf = ws.file(QStringLiteral("question.pdf"));
        // answer_printer() gives an assignable hook, pointed here at a PDF file in the workspace.
        answer_printer() = [&](html_view& view) {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return view.print_to(printer);
        };
        testing::answer_window_driver driver([](answer_window*) {});
        show_answer_window(nullptr); // returns at once: nothing modal to answer
        QVERIFY(!forms::loaded(forms::theanswer));
        // A PDF header and more than 1000 bytes show that a document was written, not just an
        // empty file.
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QVERIFY(testing::read_text(pdf).startsWith(QStringLiteral("%PDF")));
        QVERIFY(ws.dialogs().shown().empty());
        // The wait gives the driver's 20 ms poll several ticks to prove that no window appears.
        QTest::qWait(100);
        QVERIFY(!driver.answered());
    }

    // A printer hook that returns false makes the "Command2" click end in an error dialog with
    // exactly this text and title.
    void printing_failure_is_reported() {
        testing::workspace ws;
        load_question(ws);
        answer_printer() = [](html_view&) { return false; };
        testing::answer_window_driver driver([](answer_window* w) {
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        });
        show_answer_window(nullptr);
        QCOMPARE(ws.dialogs().shown_texts(), QStringList{"Printing Error - 15DEC02."});
        QCOMPARE(ws.dialogs().shown()[0].title, QStringLiteral("Printing Error"));
    }
};

// The window and its browser view need a full widget application, unlike the GUI-less page tests.
QTEST_MAIN(test_answer_window)
#include "test_answer_window.moc"
