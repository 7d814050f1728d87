// The question window driven as a student drives it: real pages in the real view,
// marks made inside the page, Next, Back, menus, score panel and timer.
#include "app/navigator.h"
#include "app/window_loading.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "quiz_fixture.h"
#include "review/history_report.h"
#include "review/results_file.h"
#include "review/ui/answer_window.h"
#include "shell/program_folders.h"
#include "shell/services.h"
#include "shell/settings_store.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace zelto;

namespace {

using testing::child;
using testing::snapshot;

// Finds the window's QAction with this object name.
QAction* menu_item(QWidget* window, const char* name) {
    return child<QAction>(window, name);
}

QString setting(const char* application, const QString& section, const char* key) {
    return get_setting(QLatin1String(application), section, QLatin1String(key), QStringLiteral("<none>"));
}

} // namespace

// Drives the real question window through its page, buttons and menus, then checks the shared quiz
// state, the question and category tables and the stored settings and files.
class test_quest_window : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does

  private slots:
    void init() {
        ws_ = std::make_unique<testing::workspace>();
        testing::load_fixture_exam(*ws_);
        testing::set_up_quiz(3, ws_->clock().now());
        testing::load_setup_stand_in();
    }
    // The quiz windows are unloaded first, while the workspace still exists.
    void cleanup() {
        testing::unload_quiz_windows();
        ws_.reset();
    }

    // Question 1 is answered right by radio, question 2 wrong by check boxes and question 3 right
    // by typed text, with the grade, the score panel and the category counts checked after each
    // Next.
    void marks_made_in_the_page_are_graded() {
        quest_window* q = start();
        QCOMPARE(q->windowTitle(), QStringLiteral("Zelto Practice Test for Fixture Exam - Question  1 of 3"));
        QCOMPARE(child<QLabel>(q, "question_number")->text(), QStringLiteral(" 1"));
        QCOMPARE(child<QLabel>(q, "qid")->text(), QStringLiteral(" 1"));
        click(q, QStringLiteral("radio1[1]"));
        snapshot(q, QStringLiteral("radio"));
        next(q);
        // marks has seven entries; index 2 is B, the second choice, and index 0 is not used.
        QCOMPARE(question_table[1].marks, (std::array<int16, 7>{0, 0, 1, 0, 0, 0, 0}));
        QCOMPARE(quiz_state.chosen_letters[1], QStringLiteral(" B"));
        QCOMPARE(question_table[1].status, int16{1});
        QCOMPARE(quiz_state.right_count, int16{1});
        QCOMPARE(child<QLabel>(q, "score")->text(), QStringLiteral(" 1/ 1"));
        // At 100% nothing is wrong, so the red gauge is hidden.
        QCOMPARE(child<QLabel>(q, "Percent_Right")->text(), QStringLiteral(" 100%"));
        QVERIFY(child(q, "the_gauge")->isHidden());
        QCOMPARE(child<QLabel>(q, "whatdoin")->text(), QStringLiteral("Quiz       Fixture Exam v2.05"));

        // Check boxes: B and C marked where B and D are right.
        QCOMPARE(js(q, QStringLiteral("document.forms['frm'].ans1.type")).toString(),
                 QStringLiteral("checkbox"));
        click(q, QStringLiteral("ans2"));
        click(q, QStringLiteral("ans3"));
        snapshot(q, QStringLiteral("check_box"));
        next(q);
        QCOMPARE(question_table[2].marks, (std::array<int16, 7>{0, 0, 1, 1, 0, 0, 0}));
        QCOMPARE(quiz_state.chosen_letters[2], QStringLiteral(" B C"));
        QCOMPARE(question_table[2].status, int16{2});
        QCOMPARE(child<QLabel>(q, "score")->text(), QStringLiteral(" 1/ 2"));
        QCOMPARE(child<QLabel>(q, "Percent_Right")->text(), QStringLiteral(" 50%"));
        QVERIFY(child(q, "the_gauge")->isVisible());
        // Half of the 145-pixel gauge is 72.5, shown as 73, and the red part starts at the top of
        // Gauge1.
        QCOMPARE(child(q, "the_gauge")->height(), 73); // half of the 145-pixel gauge
        QCOMPARE(child(q, "the_gauge")->y(), child(q, "Gauge1")->y());

        // Fill-in, typed as a student types.
        type_into_text_box(q, QStringLiteral(" Show IP Route "));
        snapshot(q, QStringLiteral("fill_in"));
        QPointer<quest_window> guard(q);
        next(q);
        // The typed text is kept with its capitals and outer blanks and still grades right.
        QCOMPARE(question_table[3].typed_answer, QStringLiteral(" Show IP Route "));
        QCOMPARE(quiz_state.chosen_letters[3], QStringLiteral(" Show IP Route "));
        QCOMPARE(question_table[3].status, int16{1});
        QCOMPARE(quiz_state.right_count, int16{2});
        // Questions 1 and 2 fall in category 1, one of them right, and question 3 in category 2.
        QCOMPARE(category_table.quiz_questions[1], int16{2});
        QCOMPARE(category_table.quiz_right[1], int16{1});
        QCOMPARE(category_table.quiz_right[2], int16{1});

        // The third Next ends the quiz.
        QCOMPARE(quiz_state.position, int16{3});
        QVERIFY(forms::loaded(forms::finalscore));
        QVERIFY(!forms::loaded(forms::quest));
        // Deferred deletes are run by hand, so the guard can show that the window was deleted and
        // not just hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        QVERIFY(!forms::loaded(forms::pick_a_quiz)); // unloaded with the question window
        // num_times under section 61999 counts completed quizzes; this first one makes it 1.
        QCOMPARE(setting("zelto", QStringLiteral("61999"), "num_times"), QStringLiteral("1"));
        const QStringList results = testing::read_lines(ws_->file(results_file_name()));
        // Each results line pairs a flag with a slot: only slot 2, answered wrong, has 1, and slot
        // 4, never asked, has 0.
        QCOMPARE(results.mid(0, 4), (QStringList{QStringLiteral(" 0, 1"), QStringLiteral(" 1, 2"),
                                                 QStringLiteral(" 0, 3"), QStringLiteral(" 0, 4")}));
    }

    void exhibit_link_and_attachment_buttons() {
        // ask_order[1] = 4 puts the fixture's slot 4 first, a question with an exhibit, a diagram
        // and a clue.
        quiz_state.ask_order[1] = 4;
        quest_window* q = start();
        QVERIFY(child(q, "exhibitbutton_0")->isVisible());
        QVERIFY(child(q, "diagrambutton_0")->isVisible());
        QVERIFY(child(q, "exhibitbutton_1")->isHidden());
        QVERIFY(child(q, "cluebutton")->isVisible());
        QVERIFY(child(q, "cmd_buttons_2")->isHidden());
        QVERIFY(child(q, "cmdtutor")->isHidden());
        // The tab and the diagram are real pictures from the data folder.
        QTRY_VERIFY(
            js(q, QStringLiteral("document.images.length == 2 && document.images[0].naturalWidth > 0 && "
                                 "document.images[1].naturalWidth > 0"))
                .toBool());
        snapshot(q, QStringLiteral("exhibit_and_diagram"));
        js(q, QStringLiteral("window.scrollTo(0, document.body.scrollHeight)"));
        snapshot(q, QStringLiteral("exhibit_and_diagram_scrolled"));

        // Clicking the exhibit link inside the page opens the text file from the data folder
        // through the workspace's opener, with mode 1.
        js(q, QStringLiteral("document.getElementById('Exhibit1').click()"));
        QTRY_COMPARE(ws_->opener().targets,
                     QStringList{program_folders.data_folder + QStringLiteral("nf_ipconfig1.txt")});
        QCOMPARE(ws_->opener().modes, std::vector<int>{1});

        // The clue comes up in a message box titled Clue.
        QTest::mouseClick(child<QPushButton>(q, "cluebutton"), Qt::LeftButton);
        QCOMPARE(ws_->dialogs().shown().back().text, QStringLiteral("Think of the data link."));
        QCOMPARE(ws_->dialogs().shown().back().title, QStringLiteral("Clue"));
    }

    // A diagram name ending in dnd or sim brings up an extra command button; with xxsim the clue
    // button stays hidden, with winsim it shows. A blank clue shows no clue button, 1900 in
    // diagram 2 shows no diagram button, and a text file in exhibit slot 2 shows the second
    // exhibit button.
    void buttons_follow_the_question_data() {
        QTest::addColumn<QString>("diagram1");
        QTest::addColumn<QString>("diagram2");
        QTest::addColumn<QString>("exhibit2");
        QTest::addColumn<QString>("clue");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("drag and drop") << "xxxdnd"
                                       << ""
                                       << ""
                                       << "" << QStringList{"cmd_buttons_3"};
        QTest::newRow("device simulator keeps its clue for the simulator")
            << "xxsim"
            << ""
            << ""
            << "show me" << QStringList{"cmd_buttons_2"};
        QTest::newRow("windows task with a clue") << "winsim"
                                                  << ""
                                                  << ""
                                                  << "hint" << QStringList{"cluebutton", "cmd_buttons_2"};
        QTest::newRow("text exhibit in slot 2, device model in diagram 2")
            << ""
            << "1900"
            << "nf_ipconfig1.txt"
            << " " << QStringList{"exhibitbutton_1"};
    }
    void buttons_follow_the_question() {
        QFETCH(QString, diagram1);
        QFETCH(QString, diagram2);
        QFETCH(QString, exhibit2);
        QFETCH(QString, clue);
        QFETCH(QStringList, shown);
        // The fields are set on slot 1 before start, so the first page is built from them.
        question_table[1].diagrams[1] = diagram1;
        question_table[1].diagrams[2] = diagram2;
        question_table[1].exhibits[2] = exhibit2;
        question_table[1].clue = clue;
        quest_window* q = start();
        QStringList visible;
        // Names are checked in a fixed order, so the visible ones compare directly with the row's
        // list.
        for (const char* name : {"cluebutton", "cmdtutor", "cmd_buttons_2", "cmd_buttons_3",
                                 "exhibitbutton_0", "exhibitbutton_1", "exhibitbutton_2", "diagrambutton_0",
                                 "diagrambutton_1", "diagrambutton_2"}) {
            if (child(q, name)->isVisible()) {
                visible << QLatin1String(name);
            }
        }
        QCOMPARE(visible, shown);
    }

    // Back stores the marks on display without grading; going forward again grades question 1 anew
    // and redraws question 2 with its stored mark.
    void right_then_back_then_wrong() {
        quest_window* q = start();
        click(q, QStringLiteral("radio1[1]"));
        next(q);
        QCOMPARE(quiz_state.right_count, int16{1});
        // On question 2: mark D, then go back without grading.
        click(q, QStringLiteral("ans4"));
        back(q);
        QCOMPARE(quiz_state.position, int16{1});
        // D's mark was stored by Back, yet the status is still 3: ungraded.
        QCOMPARE(question_table[2].marks[4], int16{1});
        QCOMPARE(question_table[2].status, int16{3});
        // Question 1 is redrawn from its stored marks: B checked, A not.
        QVERIFY(js(q, QStringLiteral("document.forms['frm'].radio1[1].checked")).toBool());
        QVERIFY(!js(q, QStringLiteral("document.forms['frm'].radio1[0].checked")).toBool());

        click(q, QStringLiteral("radio1[0]"));
        next(q);
        QCOMPARE(question_table[1].status, int16{2});
        QCOMPARE(quiz_state.wrong_last_time[1], QStringLiteral("1"));
        QCOMPARE(quiz_state.chosen_letters[1], QStringLiteral(" A"));
        // Regrading question 1 from right to wrong takes back its earlier right, leaving 0.
        QCOMPARE(quiz_state.right_count, int16{0});
        QCOMPARE(child<QLabel>(q, "score")->text(), QStringLiteral(" 0/ 1"));
        QCOMPARE(category_table.quiz_right[1], int16{0});
        // Question 2 comes back with the mark made before Back.
        QCOMPARE(quiz_state.position, int16{2});
        QVERIFY(js(q, QStringLiteral("document.forms['frm'].ans4.checked")).toBool());
    }

    // Back on position 1 has nowhere to go: it stays on slot 1 and writes the same page again.
    void back_on_the_first_question_shows_it_again() {
        quest_window* q = start();
        back(q);
        QCOMPARE(quiz_state.position, int16{1});
        QCOMPARE(quiz_state.current_slot, int16{1});
        QVERIFY(q->browser()->last_written().contains(QStringLiteral("Which port does HTTPS use?")));
    }

    void typed_text_is_kept_and_shown_safely() {
        // ask_order[1] = 3 puts the fill-in question first. The text is stored exactly as typed,
        // but the redrawn box drops the double quotes and the apostrophe, and its <b> stays text:
        // the page still has only its own b element.
        quiz_state.ask_order[1] = 3;
        quest_window* q = start();
        const QString typed = QStringLiteral("say \"hi\" & <b>it's</b>");
        js(q, QStringLiteral("document.forms['frm'].txt_fill.value = 'say \"hi\" & <b>it\\'s</b>'"));
        back(q);
        QCOMPARE(question_table[3].typed_answer, typed);
        QCOMPARE(js(q, QStringLiteral("document.forms['frm'].txt_fill.value")).toString(),
                 QStringLiteral("say hi & <b>its</b>"));
        QCOMPARE(js(q, QStringLiteral("document.getElementsByTagName('b').length")).toInt(),
                 1); // only the page's own
    }

    void second_page_writes_over_the_first() {
        // load_quest builds the window without showing a question; the test shows it by hand so
        // that urlChanged is watched from the very first page.
        quest_window* q = load_quest();
        QSignalSpy urls(qobject_cast<QWebEngineView*>(q->browser()->view())->page(),
                        &QWebEnginePage::urlChanged);
        q->show();
        q->show_quest();
        // question_page_ready is 123 once the first page is in place, with its page script kept.
        QCOMPARE(quiz_state.question_page_ready, int16{123});
        QVERIFY(!quiz_state.page_script.isEmpty());
        // The first page loads by way of blank.htm; the second question's page is written over the
        // first without going there again.
        QVERIFY(any_blank_page(urls));
        urls.clear();
        next(q);
        QVERIFY(!any_blank_page(urls));
        QVERIFY(quiz_state.last_page_html.contains(QStringLiteral("Which ranges are private?")));
    }

    void missing_page_prefix_is_logged_and_the_page_shown() {
        // With q_bottom.ini gone the page is shown without its prefix and the failure is logged
        // under show_quest().
        QFile::remove(ws_->file(QStringLiteral("q_bottom.ini")));
        quest_window* q = start();
        QVERIFY(q->browser()->last_written().contains(QStringLiteral("Which port does HTTPS use?")));
        QVERIFY(testing::read_text(ws_->file(QStringLiteral("error.log")))
                    .contains(QStringLiteral("show_quest()")));
        // Without the prefix there is no form "frm": nothing reads as marked.
        js(q, QStringLiteral("document.getElementsByName('radio1')[1].click()"));
        // A mark stored by hand is overwritten with 0 on Next, since the page has no form frm to
        // read from: nothing marked, graded wrong.
        question_table[1].marks[1] = 1;
        next(q);
        QCOMPARE(question_table[1].marks[1], int16{0});
        QCOMPARE(question_table[1].marks[2], int16{0});
        QCOMPARE(question_table[1].status, int16{2});
    }

    // Ten Nexts with nothing marked: every question is wrong, the quiz ends after the tenth, and
    // one completion is counted.
    void whole_quiz_with_next_to_the_end() {
        testing::set_up_quiz(10, ws_->clock().now());
        QPointer<quest_window> q = start();
        for (int n = 1; n <= 10; ++n) {
            QCOMPARE(quiz_state.position, int16(n));
            next(q);
        }
        // q may already be null once the window is deleted; being unloaded is accepted as well.
        QVERIFY(q.isNull() || !forms::loaded(forms::quest));
        QCOMPARE(quiz_state.position, int16{10});
        QVERIFY(forms::loaded(forms::finalscore));
        for (int s = 1; s <= 10; ++s) {
            QCOMPARE(question_table[s].status, int16{2});
        }
        QCOMPARE(quiz_state.right_count, int16{0});
        QCOMPARE(setting("zelto", QStringLiteral("61999"), "num_times"), QStringLiteral("1"));
    }

    void end_and_grade_on_question_3_of_10() {
        // Stored with a leading blank; the counter still reads it as 4 and writes 5.
        save_setting(QStringLiteral("zelto"), QStringLiteral("61999"), QStringLiteral("num_times"),
                     QStringLiteral(" 4"));
        testing::set_up_quiz(10, ws_->clock().now());
        quest_window* q = start();
        click(q, QStringLiteral("radio1[1]"));
        next(q);
        next(q);
        QCOMPARE(quiz_state.position, int16{3});
        // End and Grade on position 3 asks about the 7 questions after it, then moves position to
        // the last one.
        menu_item(q, "menu_quittest")->trigger();
        QCOMPARE(ws_->dialogs().shown_texts(),
                 QStringList{"7 questions are still unanswered. End and grade the quiz anyway?"});
        QCOMPARE(quiz_state.position, int16{10});
        QVERIFY(forms::loaded(forms::finalscore));
        QVERIFY(!forms::loaded(forms::quest));
        QCOMPARE(question_table[1].status, int16{1});
        QCOMPARE(question_table[2].status, int16{2});
        QCOMPARE(question_table[3].status, int16{2}); // on display: graded as Next grades it
        // Questions never reached stay ungraded.
        for (int s = 4; s <= 10; ++s) {
            QCOMPARE(question_table[s].status, int16{3});
        }
        QCOMPARE(setting("zelto", QStringLiteral("61999"), "num_times"), QStringLiteral("5"));
    }

    // The answer marked on the question on display counts; "No" goes back to it.
    void end_and_grade_keeps_the_answer_on_display_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QStringList>("asked");
        // A one-question quiz has no other question unanswered, so nothing is asked.
        QTest::newRow("one question") << 1 << true << QStringList{};
        QTest::newRow("others unanswered, yes")
            << 3 << true << QStringList{"2 questions are still unanswered. End and grade the quiz anyway?"};
        QTest::newRow("others unanswered, no")
            << 3 << false << QStringList{"2 questions are still unanswered. End and grade the quiz anyway?"};
    }
    void end_and_grade_keeps_the_answer_on_display() {
        QFETCH(int, length);
        QFETCH(bool, ends);
        QFETCH(QStringList, asked);
        testing::set_up_quiz(length, ws_->clock().now());
        QPointer<quest_window> q = start();
        click(q, QStringLiteral("radio1[1]")); // the right answer
        // The answer is queued before the trigger, since the question comes up inside it.
        ws_->dialogs().set_next_answer(ends ? answer::yes : answer::no);
        menu_item(q, "menu_quittest")->trigger();
        QCOMPARE(ws_->dialogs().shown_texts(), asked);
        // No leaves question 1 on display, ungraded, with its mark still in the page.
        if (!ends) {
            QVERIFY(forms::loaded(forms::quest));
            QCOMPARE(quiz_state.position, int16{1});
            QCOMPARE(question_table[1].status, int16{3});
            QVERIFY(js(q, QStringLiteral("document.forms['frm'].radio1[1].checked")).toBool());
            return;
        }
        // Yes grades the mark on display as right and writes the results file.
        QVERIFY(forms::loaded(forms::finalscore));
        QCOMPARE(question_table[1].status, int16{1});
        QCOMPARE(quiz_state.right_count, int16{1});
        QVERIFY(QFile::exists(ws_->file(results_file_name())));
    }

    // A zero-length quiz goes straight to the results window, with position left at 0.
    void quiz_of_length_zero_ends_at_once() {
        testing::set_up_quiz(0, ws_->clock().now());
        start();
        QCOMPARE(quiz_state.position, int16{0});
        QVERIFY(forms::loaded(forms::finalscore));
        QVERIFY(!forms::loaded(forms::quest));
    }

    // The size and font menus redraw the page from the stored marks, so a click not yet sent with
    // Next is lost.
    void font_and_size_menus_redraw_from_stored_marks() {
        quest_window* q = start();
        click(q, QStringLiteral("radio1[1]"));
        next(q);
        back(q);
        click(q, QStringLiteral("radio1[2]")); // not submitted: lost by the redraw
        menu_item(q, "menusize_5")->trigger();
        QCOMPARE(quiz_state.position, int16{1});
        // menusize_5 is 18 pt, saved as savedfont; 18 pt is 24 CSS pixels, as getComputedStyle
        // reports.
        QCOMPARE(quiz_state.font_size, int16{18});
        QCOMPARE(setting("zeltotest", QStringLiteral("stuff"), "savedfont"), QStringLiteral("18"));
        QVERIFY(q->browser()->last_written().contains(QStringLiteral("BODY{font-size: 18 pt}")));
        QVERIFY(js(q, QStringLiteral("document.forms['frm'].radio1[1].checked")).toBool());
        QVERIFY(!js(q, QStringLiteral("document.forms['frm'].radio1[2].checked")).toBool());
        QCOMPARE(js(q, QStringLiteral("getComputedStyle(document.body).fontSize")).toString(),
                 QStringLiteral("24px"));
        // Only one size item stays checked.
        QCOMPARE(checked_items(q, "menusize_"), QStringList{"menusize_5"});

        menu_item(q, "menufont_2")->trigger();
        QCOMPARE(quiz_state.position, int16{1});
        // menufont_2 is Arial, saved as savedfontname.
        QCOMPARE(setting("zeltotest", QStringLiteral("stuff"), "savedfontname"), QStringLiteral("Arial"));
        QVERIFY(q->browser()->last_written().contains(QStringLiteral("BODY{font-family:Arial}")));
        QCOMPARE(checked_items(q, "menufont_"), QStringList{"menufont_2"});

        menu_item(q, "menusize_6")->trigger();
        // menusize_6 is 20 pt.
        QCOMPARE(quiz_state.font_size, int16{20});
        QCOMPARE(checked_items(q, "menusize_"), QStringList{"menusize_6"});
        snapshot(q, QStringLiteral("size_20_arial"));
    }

    // With nothing saved, the first font, size 3 and the outlook mail item are checked and no font
    // name is written back. An unknown size checks no size item and an unknown mail type no mail
    // item, while an unknown font falls back to menufont_1 and is saved again as Times New Roman.
    void load_restores_the_stored_marks_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QString>("stored_font");
        QTest::newRow("defaults") << QString() << QString() << QString()
                                  << QStringList{"menufont_1", "menusize_3", "mnu_outlookexpress"}
                                  << "<none>";
        QTest::newRow("size 18, Arial, web mail")
            << "18"
            << "Arial"
            << "web" << QStringList{"menufont_2", "menusize_5", "mnu_webmail"} << "Arial";
        QTest::newRow("unknown font and mail type")
            << "11"
            << "Comic"
            << "pigeon" << QStringList{"menufont_1"} << "Times New Roman";
    }
    void load_restores_the_stored_marks() {
        QFETCH(QString, size);
        QFETCH(QString, font);
        QFETCH(QString, mail);
        QFETCH(QStringList, checked);
        QFETCH(QString, stored_font);
        const QString stuff = QStringLiteral("stuff");
        if (!size.isEmpty()) {
            save_setting(QStringLiteral("zeltotest"), stuff, QStringLiteral("savedfont"), size);
            save_setting(QStringLiteral("zeltotest"), stuff, QStringLiteral("savedfontname"), font);
            save_setting(QStringLiteral("zeltotest"), stuff, QStringLiteral("mailtype"), mail);
        }
        // These options and quiz choice 2 add the five checked items listed below; loading also
        // clears retake_request.
        quiz_state.retake_request = 1;
        quiz_state.options.show_when_wrong = 1;
        quiz_state.options.embed_media_player = 1;
        quiz_state.quiz_choice = 2;
        quest_window* q = load_quest();
        QStringList all = checked_items(q, "menu");
        all += checked_items(q, "mnu");
        QStringList expected = checked;
        expected << "menu_showwrong"
                 << "menu_shownumanswer"
                 << "menu_backbutton"
                 << "mnuEmbed"
                 << "mnu_answer_at_top";
        all.sort();
        expected.sort();
        QCOMPARE(all, expected);
        QCOMPARE(setting("zeltotest", stuff, "savedfontname"), stored_font);
        QCOMPARE(quiz_state.retake_request, int16{0});
        // A freshly loaded window has question_page_ready at 1 and the letter labels built, F
        // being the sixth.
        QCOMPARE(quiz_state.question_page_ready, int16{1});
        QCOMPARE(quiz_state.letter_labels[6], QStringLiteral("F.\t"));
        // Quiz choice 2 shows as -Quiz B- in the status line.
        QVERIFY(
            child<QLabel>(q, "whatdoin")->text().endsWith(QStringLiteral("-Quiz B-   Fixture Exam v2.05")));
    }

    // With live_score 0 the score panel stays hidden, but the score caption is still kept up to
    // date and the question id stays visible.
    void live_score_off_keeps_the_panel_hidden() {
        quiz_state.options.live_score = 0;
        quest_window* q = start();
        next(q);
        for (const char* name : {"Gauge1", "the_gauge", "Percent_Right", "score", "Label2"}) {
            QVERIFY2(child(q, name)->isHidden(), name);
        }
        QCOMPARE(child<QLabel>(q, "score")->text(), QStringLiteral(" 0/ 1")); // counted all the same
        QVERIFY(child(q, "qid")->isVisible());
    }

    void timer_counts_down_and_expires() {
        quiz_state.options.timed = 1;
        quiz_state.time_limit = 30;
        quest_window* q = start();
        auto* timer = child<QTimer>(q, "Timer1");
        // Timer1 ticks every 2 s; the test calls timer_tick by hand after moving the workspace
        // clock.
        QCOMPARE(timer->interval(), 2000);
        QVERIFY(timer->isActive());
        ws_->clock().advance_seconds(95);
        q->timer_tick();
        // With a time limit the title ends with the minutes left: 28.5 after 95 s of 30 minutes.
        QCOMPARE(
            q->windowTitle(),
            QStringLiteral("Practice Test for Fixture Exam - Question  1 of 3 ---  Time Left: 28.5 min."));

        // At exactly 60 s of a one-minute limit nothing happens; at 61 s the message shows once,
        // timed becomes 99 and the results window replaces the question window.
        quiz_state.time_limit = 1;
        ws_->clock().set(quiz_state.start_time.addSecs(60));
        q->timer_tick();
        QVERIFY(ws_->dialogs().shown().empty());
        ws_->clock().set(quiz_state.start_time.addSecs(61));
        q->timer_tick();
        QCOMPARE(ws_->dialogs().shown_texts(), QStringList{"Time has expired"});
        QCOMPARE(quiz_state.options.timed, int16{99});
        QVERIFY(forms::loaded(forms::finalscore));
        QVERIFY(!forms::loaded(forms::quest));
        // A later tick, with timed at 99, shows no second message.
        q->timer_tick();
        QCOMPARE(ws_->dialogs().shown().size(), size_t{1});
    }

    // A quiz whose time runs out is recorded as one that ends with its last Next: the
    // question on display is graded, the completion counted, both files written and
    // the history entry noted as ended by time.
    void a_quiz_whose_time_runs_out_is_recorded() {
        // Question 1 is sent right; question 2 is marked right but unsent when the time runs out
        // and still counts, giving 2 right of 3 with question 3 ungraded.
        quiz_state.options.timed = 1;
        quiz_state.time_limit = 1;
        quest_window* q = start();
        click(q, QStringLiteral("radio1[1]"));
        next(q);
        QCOMPARE(quiz_state.position, int16{2});
        click(q, QStringLiteral("ans2"));
        click(q, QStringLiteral("ans4")); // question 2 right, on display, not yet sent
        // Once the time is up the results window shows the answers: no answer window.
        quiz_state.options.show_when_right = 1;
        // Polls every 20 ms for the answer window and closes it, so the test neither hangs on it
        // nor misses that it came up.
        bool answer_window_shown = false;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget();
                modal && modal->objectName() == forms::theanswer) {
                answer_window_shown = true;
                child<QPushButton>(modal, "Closeb")->click();
            }
        });
        closer.start(20);
        ws_->clock().set(quiz_state.start_time.addSecs(61));
        q->timer_tick();
        QVERIFY(!answer_window_shown);
        QVERIFY(forms::loaded(forms::finalscore));
        QCOMPARE(question_table[2].status, int16{1});
        QCOMPARE(question_table[3].status, int16{3});
        QCOMPARE(quiz_state.right_count, int16{2});
        QCOMPARE(setting("zelto", QStringLiteral("61999"), "num_times"), QStringLiteral("1"));
        // The results file has a line for each table slot, 1000 in all.
        QCOMPARE(testing::read_lines(ws_->file(results_file_name())).size(), 1000);
        const QString entry = testing::read_lines(ws_->file(history_report_name())).value(1);
        QVERIFY2(entry.contains("(2/3)") && entry.contains("Time expired"), qPrintable(entry));
        QCOMPARE(ws_->dialogs().shown_texts(), QStringList{"Time has expired"});
    }

    // Each option menu flips its option and its check mark; the Back button item hides the Back
    // button and shows it again.
    void option_menus_toggle_and_store() {
        quest_window* q = start();
        quiz_state.options.show_when_wrong = 0;
        menu_item(q, "menu_showwrong")->trigger();
        QCOMPARE(quiz_state.options.show_when_wrong, int16{1});
        QVERIFY(menu_item(q, "menu_showwrong")->isChecked());
        menu_item(q, "menu_showright")->trigger();
        QCOMPARE(quiz_state.options.show_when_right, int16{1});
        menu_item(q, "menu_shownumanswer")->trigger();
        // The answer count starts on, so one trigger turns it to 0.
        QCOMPARE(quiz_state.options.show_answer_count, int16{0});
        QVERIFY(!menu_item(q, "menu_shownumanswer")->isChecked());
        menu_item(q, "mnuEmbed")->trigger();
        QCOMPARE(quiz_state.options.embed_media_player, int16{1});

        menu_item(q, "menu_backbutton")->trigger();
        QVERIFY(child(q, "cmd_buttons_1")->isHidden());
        menu_item(q, "menu_backbutton")->trigger();
        QVERIFY(child(q, "cmd_buttons_1")->isVisible());

        menu_item(q, "mnu_answer_at_bottom")->trigger();
        QCOMPARE(test_info.put_answer, QStringLiteral("bottom"));
        QCOMPARE(setting("zeltotest", QStringLiteral("stuff"), "putanswer"), QStringLiteral("bottom"));
        QVERIFY(!menu_item(q, "mnu_answer_at_top")->isChecked());

        // Save font stores the current size and font: 12 and Times New Roman.
        menu_item(q, "mnuSavefont")->trigger();
        QCOMPARE(setting("zeltotest", QStringLiteral("stuff"), "savedfont"), QStringLiteral("12"));
        QCOMPARE(setting("zeltotest", QStringLiteral("stuff"), "savedfontname"),
                 QStringLiteral("Times New Roman"));

        // Print Question prints the answer page without showing the window.
        int printed = 0;
        // The real printer is swapped for a counter and put back right after the trigger, before
        // any check that could end the test early.
        const answer_page_printer real_printer = answer_printer();
        answer_printer() = [&printed](html_view&) {
            ++printed;
            return true;
        };
        menu_item(q, "menu_printquestion")->trigger();
        answer_printer() = real_printer;
        QCOMPARE(printed, 1);
        // print_mode is left at 1 and the answer window is never loaded.
        QCOMPARE(quiz_state.print_mode, int16{1});
        QVERIFY(!forms::loaded(forms::theanswer));

        menu_item(q, "menu_contents")->trigger();
        // Contents opens the help file through the workspace's opener.
        QCOMPARE(ws_->opener().targets, QStringList{"zelto.chm"});
    }

    void mail_menus() {
        quest_window* q = start();
        // The web-mail prompt comes back until an address is given.
        ws_->dialogs().set_next_input(QString());
        ws_->dialogs().set_next_input_cancelled();
        ws_->dialogs().set_next_input(QStringLiteral("me@example.com"));
        menu_item(q, "mnu_webmail")->trigger();
        QCOMPARE(ws_->dialogs().shown().size(), size_t{3});
        QCOMPARE(ws_->dialogs().shown().front().title, QStringLiteral("Web Based Mail"));
        QCOMPARE(setting("zeltotest", QStringLiteral("order"), "email"), QStringLiteral("me@example.com"));
        QCOMPARE(setting("zeltotest", QStringLiteral("stuff"), "mailtype"), QStringLiteral("web"));
        QCOMPARE(quiz_state.mail_type, QStringLiteral("web"));
        QVERIFY(!menu_item(q, "mnu_outlookexpress")->isChecked());

        ws_->dialogs().clear();
        menu_item(q, "mnu_webmail")->trigger(); // an address is stored: no prompt
        QVERIFY(ws_->dialogs().shown().empty());

        // An empty new address keeps the stored one; a non-empty one replaces it.
        ws_->dialogs().set_next_input(QString());
        menu_item(q, "mnu_changeemailadd")->trigger();
        QCOMPARE(setting("zeltotest", QStringLiteral("order"), "email"), QStringLiteral("me@example.com"));
        ws_->dialogs().set_next_input(QStringLiteral("new@example.com"));
        menu_item(q, "mnu_changeemailadd")->trigger();
        QCOMPARE(setting("zeltotest", QStringLiteral("order"), "email"), QStringLiteral("new@example.com"));

        // Outlook unchecks web mail and stores outlook as the mail type.
        menu_item(q, "mnu_outlookexpress")->trigger();
        QCOMPARE(quiz_state.mail_type, QStringLiteral("outlook"));
        QVERIFY(!menu_item(q, "mnu_webmail")->isChecked());
        QCOMPARE(setting("zeltotest", QStringLiteral("stuff"), "mailtype"), QStringLiteral("outlook"));
    }

    // No keeps the program running; Yes ends it, which here shows as a thrown program_ended with
    // code 0, so reaching QFAIL means the exit never came.
    void exit_asks_first() {
        quest_window* q = start();
        ws_->dialogs().set_next_answer(answer::no);
        menu_item(q, "menu_exit")->trigger();
        QCOMPARE(ws_->dialogs().shown().back().title, QStringLiteral("Exit Program?"));
        QCOMPARE(ws_->dialogs().shown().back().text,
                 QStringLiteral("Are you sure you want to exit the program?"));
        ws_->dialogs().set_next_answer(answer::yes);
        try {
            menu_item(q, "menu_exit")->trigger();
            QFAIL("the program did not end");
        } catch (const program_ended& ended) {
            QCOMPARE(ended.code, 0);
        }
    }

    void arrangement_follows_the_window_size() {
        quest_window* q = start();
        // A size too small and a large one are both tried; the window grows to at least 636 × 464.
        for (const QSize wanted : {QSize(300, 200), QSize(1000, 720)}) {
            q->resize(wanted);
            QTRY_VERIFY(q->width() >= 636 && q->height() >= 464);
            QWidget* client = q->centralWidget();
            QWidget* browser = child(q, "WebBrowser1");
            QWidget* panel = child(q, "Frame1");
            QWidget* bar = child(q, "Frame2");
            // The browser sits at the top left, the panel to its right up to the client edge at
            // the same height, and the bar below both, centred within a pixel.
            QCOMPARE(browser->geometry().topLeft(), QPoint(0, 0));
            QCOMPARE(panel->x(), browser->geometry().right() + 1);
            QCOMPARE(panel->geometry().right() + 1, client->width());
            QCOMPARE(panel->height(), browser->height());
            QVERIFY(bar->y() > browser->geometry().bottom());
            QVERIFY(bar->geometry().bottom() < client->height());
            QVERIFY(qAbs(bar->x() - (client->width() - bar->width()) / 2) <= 1);
            QVERIFY(bar->x() >= 0);
        }
        snapshot(q, QStringLiteral("large"));
    }

    // Alt on the Next button moves the focus into the page, where Alt + B marks answer B and Alt +
    // N still presses Next, which grades it right.
    void alt_moves_the_focus_into_the_page() {
        quest_window* q = start();
        q->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(q));
        q->next_button()->setFocus();
        QTRY_VERIFY(q->next_button()->hasFocus());
        QTest::keyPress(q->next_button(), Qt::Key_Alt, Qt::AltModifier);
        QTRY_VERIFY(q->browser()->isAncestorOf(QApplication::focusWidget()));
        // Alt + B reaches the access key of answer B; Alt + N still reaches Next.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(js(q, QStringLiteral("document.forms['frm'].radio1[1].checked")).toBool());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(quiz_state.position, int16{2});
        QCOMPARE(question_table[1].status, int16{1});
    }

    // Next is the default button: Enter in the page presses it once, whether the focus
    // is on a choice or in the fill-in box, which has the focus as soon as it shows.
    void enter_in_the_page_presses_next_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<QStringList>("marks"); // inputs clicked, or for the fill-in the text typed
        QTest::addColumn<int>("key");
        QTest::newRow("radio") << 1 << QStringList{"radio1[1]"} << int(Qt::Key_Return);
        QTest::newRow("check boxes") << 2 << QStringList{"ans2", "ans4"} << int(Qt::Key_Return);
        QTest::newRow("fill-in box") << 3 << QStringList{"show ip route"} << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << 3 << QStringList{"sh ip route"} << int(Qt::Key_Enter);
    }
    // Nexts with nothing marked reach the wanted question; question 3 is the fill-in.
    void enter_in_the_page_presses_next() {
        QFETCH(int, question);
        QFETCH(QStringList, marks);
        QFETCH(int, key);
        testing::set_up_quiz(10, ws_->clock().now());
        quest_window* q = start();
        q->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(q));
        for (int n = 1; n < question; ++n) {
            next(q);
        }
        QWidget* page = q->browser()->view()->focusProxy();
        QVERIFY(page != nullptr);
        // The fill-in box has the focus at once, so the text is typed straight into the page.
        if (quiz_state.display_kind == QLatin1String("Fill_In")) {
            QTRY_VERIFY(page->hasFocus());
            QTest::keyClicks(page, marks.front());
            QTRY_COMPARE(js(q, QStringLiteral("document.forms['frm'].txt_fill.value")).toString(),
                         marks.front());
            snapshot(q, QStringLiteral("fill_in_typed_at_once"));
        } else {
            // On a choice question Next keeps the focus until the page is given it.
            QVERIFY(q->next_button()->hasFocus());
            // The question's page is in place before it is marked (a slow build may still
            // be loading it), and each mark has reached it before Enter is pressed.
            const QString input_of = QStringLiteral("document.forms['frm'] && document.forms['frm'].%1");
            QTRY_VERIFY(js(q, QStringLiteral("!!(%1)").arg(input_of.arg(marks.front()))).toBool());
            for (const QString& input : marks) {
                click(q, input);
                QTRY_VERIFY(js(q, QStringLiteral("!!(%1).checked").arg(input_of.arg(input))).toBool());
            }
            js(q, QStringLiteral("document.forms['frm'].%1.focus()").arg(marks.front()));
            page->setFocus();
            QTRY_VERIFY(page->hasFocus());
        }
        QTest::keyClick(page, Qt::Key(key));
        QTRY_COMPARE(quiz_state.position, int16(question + 1));
        QCOMPARE(question_table[question].status, int16{1});
        // After 300 ms the position has not moved again: one key press, one Next.
        QTest::qWait(300);
        QCOMPARE(quiz_state.position, int16(question + 1)); // one Next only
    }

  private:
    static quest_window* start() { return testing::start_quest(); }
    QVariant js(quest_window* q, const QString& script) { return q->browser()->run_script(script); }
    // Clicks an input of form frm given by name or index expression, and fails if the script does
    // not return true.
    void click(quest_window* q, const QString& element) {
        QVERIFY(js(q, QStringLiteral("document.forms['frm'].%1.click(); true").arg(element)).toBool());
    }
    // Focuses the box inside the page and then the view, types into the view's focus proxy (the
    // widget that takes the keys), or the view if there is none, and waits until the page holds
    // the whole text.
    void type_into_text_box(quest_window* q, const QString& text) {
        js(q, QStringLiteral("document.forms['frm'].txt_fill.focus()"));
        q->browser()->view()->setFocus();
        QWidget* target = q->browser()->view()->focusProxy();
        QTest::keyClicks(target ? target : q->browser()->view(), text);
        QTRY_COMPARE(js(q, QStringLiteral("document.forms['frm'].txt_fill.value")).toString(), text);
    }
    void next(quest_window* q) { QTest::mouseClick(q->next_button(), Qt::LeftButton); }
    void back(quest_window* q) { QTest::mouseClick(child<QPushButton>(q, "cmd_buttons_1"), Qt::LeftButton); }
    // Checked actions whose names start with prefix, sorted so that the order the window made them
    // in plays no part.
    static QStringList checked_items(QWidget* q, const char* prefix) {
        QStringList names;
        for (QAction* a : q->findChildren<QAction*>()) {
            if (a->isChecked() && a->objectName().startsWith(QLatin1String(prefix))) {
                names << a->objectName();
            }
        }
        names.sort();
        return names;
    }
    // True if any URL the page went to ends in blank.htm.
    static bool any_blank_page(const QSignalSpy& urls) {
        for (const QList<QVariant>& args : urls) {
            if (args.at(0).toUrl().toString().endsWith(QLatin1String("blank.htm"))) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<testing::workspace> ws_;
};

// Qt WebEngine needs AA_ShareOpenGLContexts set before the application object exists, and the
// windows need a QApplication, so main is written out instead of using QTEST_MAIN.
int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    test_quest_window test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_quest_window.moc"
