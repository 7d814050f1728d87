/*
 * Checks the HTML text of the answer page that follows a graded question, with no window shown.
 * load_question fills slot 17 and the exam texts, and each case then changes one field.
 * compose_answer_body turns the question into the body and copies it into quiz_state.current.
 * answer_page wraps the body in style, QID line, exhibits, diagrams and tutor link, and
 * answer_document adds page_script and the closing tags. web_link_in, feedback_mail_target and
 * tutor_clip_address derive addresses from the same state. Most expectations are exact strings, so
 * a changed blank or line break fails a case.
 */
#include "content/records.h"
#include "quiz/question_page.h"
#include "quiz/quiz_state.h"
#include "review/answer_page.h"
#include "review/exam_fixture.h"
#include "shell/program_folders.h"
#include "shell/settings_store.h"
#include "support/test_support.h"

#include <QTest>

using namespace zelto;

namespace {

// The data folder that picture sources and diagram paths are prefixed with; the expectations below
// contain it verbatim.
const QString folder = QStringLiteral("/srv/exam/zeltodata/");
constexpr int slot = 17;

// A choice question with answers A..D, A and C correct, in slot 17; the student
// answered B and was graded wrong.
void load_question() {
    // A font size other than 0 is used as it is, so pages of these cases say 14 pt, unless a case
    // sets the size to 0.
    testing::load_exam_texts(14, QStringLiteral("Arial"));
    program_folders.data_folder = folder;
    quiz_state.page_script = QStringLiteral("<script>page</script>");
    quiz_state.current_slot = slot;
    // The chosen letters keep their leading blank, and the verdict writes "was: " before them,
    // which gives the two blanks in "was:  B".
    quiz_state.chosen_letters[slot] = QStringLiteral(" B");
    // body overwrites this with its own starting grade, so that the effect of compose_answer_body
    // on last_grade can be traced.
    quiz_state.last_grade = 99;

    question_rec& q = question_table[slot];
    q.question = QStringLiteral("Which two are private ranges?");
    q.answers[1] = QStringLiteral("10.0.0.0/8");
    q.answers[2] = QStringLiteral("11.0.0.0/8");
    q.answers[3] = QStringLiteral("192.168.0.0/16");
    q.answers[4] = QStringLiteral("8.8.8.0/24");
    q.correct[1] = 1;
    q.correct[3] = 1;
    q.answer_style = QStringLiteral("multi_answer");
    q.explanation = QStringLiteral("RFC 1918 reserves them.");
    q.reference = QStringLiteral("RFC 1918");
    q.question_id = slot;
    // Status 2 is graded wrong, 1 is graded right and 3 is never graded, as the rows of body use
    // them.
    q.status = 2;
}

// The stem is two breaks, the question, then one line per non-empty answer as letter, ".)" and two
// blanks; answers 5 and 6 are empty and get no line.
const QString stem_and_answers =
    QStringLiteral("<br><br>Which two are private ranges?<br>A.)  10.0.0.0/8<br>B.)  "
                   "11.0.0.0/8<br>C.)  192.168.0.0/16<br>D.)  8.8.8.0/24");
// Three breaks come before the explanation and two between it and the reference.
const QString explanation_and_reference =
    QStringLiteral("<br><br><br>RFC 1918 reserves them.<br><br>RFC 1918");
const QString wrong_verdict =
    QStringLiteral("Incorrect.  Your answer was:  B<br>The correct answer(s):  A C");

} // namespace

// The answer page byte for byte: the body B, the page P around it, the web link of B
// and the feedback addresses.
class test_answer_page : public QObject {
    Q_OBJECT

  private slots:
    // The site address is the base of the tutor clip and web-mail addresses below, so it is set
    // once before any case runs.
    void initTestCase() { qputenv("ZELTO_SITE_URL", "https://site.test"); }

    // Rows trace last_grade. compose_answer_body sets it to 99 for status 2 and to 1 for status 1,
    // leaves it for status 3, and takes the verdict from it. In the last row the grade is 1 on
    // entry, so a never graded question shows "Correct." and keeps 1.
    void body_data() {
        QTest::addColumn<QString>("put_answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("last_grade_before");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("last_grade_after");
        QTest::newRow("wrong at the top")
            << "top" << 2 << 1 << wrong_verdict + stem_and_answers + explanation_and_reference << 99;
        QTest::newRow("wrong at the bottom")
            << "bottom" << 2 << 1
            << stem_and_answers + explanation_and_reference + "<br><br><br>" + wrong_verdict << 99;
        // Any placement other than "bottom" puts the verdict first.
        QTest::newRow("any other placement is the top")
            << "middle" << 2 << 1 << wrong_verdict + stem_and_answers + explanation_and_reference << 99;
        QTest::newRow("right") << "top" << 1 << 99
                               << "Correct.<br>The answer(s):  A C" + stem_and_answers +
                                      explanation_and_reference
                               << 1;
        // never graded: the verdict of the question graded last stands
        QTest::newRow("not graded after a right one")
            << "top" << 3 << 1
            << "Correct.<br>The answer(s):  A C" + stem_and_answers + explanation_and_reference << 1;
    }
    void body() {
        QFETCH(QString, put_answer);
        QFETCH(int, status);
        QFETCH(int, last_grade_before);
        QFETCH(QString, expected);
        QFETCH(int, last_grade_after);
        testing::workspace ws;
        load_question();
        // The placement is read from test_info at compose time, so setting it after load_question
        // takes effect.
        test_info.put_answer = put_answer;
        question_table[slot].status = static_cast<int16>(status);
        quiz_state.last_grade = static_cast<int16>(last_grade_before);
        const QString actual = compose_answer_body();
        // first_difference names where the strings part, which a plain QCOMPARE of long HTML would
        // not show clearly.
        QVERIFY2(actual == expected, qPrintable(testing::first_difference(expected, actual)));
        QCOMPARE(int(quiz_state.last_grade), last_grade_after);
        // The body is built from a working copy in quiz_state.current, filled from the table slot.
        QCOMPARE(quiz_state.current.question, question_table[slot].question);
    }

    // For fill-in questions the verdict uses one blank, HTML-escapes what was typed, shows only
    // answers[1] as correct, and lists no answers under the stem.
    void fill_in_shows_the_first_accepted_answer_and_escapes_what_was_typed() {
        testing::workspace ws;
        load_question();
        question_rec& q = question_table[slot];
        q.answer_style = QStringLiteral("fill_in_the_blank");
        q.answers = {QString(), "show ip route", "sh ip ro", "", "", "", ""};
        q.correct = {};
        // Markup, an ampersand and quotes in the typed text must all come out as entities.
        quiz_state.chosen_letters[slot] = QStringLiteral("<img src=x onerror=alert(1)> & \"more\"");
        QCOMPARE(compose_answer_body(),
                 QStringLiteral(
                     "Incorrect.  Your answer was: &lt;img src=x onerror=alert(1)&gt; &amp; &quot;more&quot;"
                     "<br>The correct answer(s): show ip route"
                     "<br><br>Which two are private ranges?") +
                     explanation_and_reference);
    }

    // The marker sits in diagrams[1] and is compared exactly. Letter case counts, so "XXXDND" is
    // an ordinary question, and so is "winsim".
    void exercise_pages_hold_only_explanation_and_reference_data() {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("exercise");
        QTest::newRow("drag and drop") << "xxxdnd" << true;
        QTest::newRow("device simulator") << "xxsim" << true;
        QTest::newRow("dialog simulator") << "xxxmssim" << true;
        QTest::newRow("second dialog simulator") << "xxxmssim2" << true;
        QTest::newRow("task simulator is a choice question") << "winsim" << false;
        QTest::newRow("compared exactly") << "XXXDND" << false;
    }
    void exercise_pages_hold_only_explanation_and_reference() {
        QFETCH(QString, marker);
        QFETCH(bool, exercise);
        testing::workspace ws;
        load_question();
        question_table[slot].diagrams[1] = marker;
        const QString body = compose_answer_body();
        // An exercise body is only explanation, two breaks and reference, with no verdict, no stem
        // and no leading breaks.
        QCOMPARE(body == "RFC 1918 reserves them.<br><br>RFC 1918", exercise);
        if (exercise) {
            // The page around an exercise body still adds the QID line and keeps out the verdict.
            const QString page = answer_page(body);
            QVERIFY(page.contains(
                "RFC 1918 reserves them.<br><br>RFC 1918<br><br> QID: 17 Network Basics v2.05"));
            QVERIFY(!page.contains("Incorrect"));
        }
    }

    // In each text only the first lowercase "<img src" with a quoted value gets the data folder;
    // blanks around "=" are allowed. The uppercase tag is not matched, so "e.gif" becomes the
    // first match in the explanation. An unquoted value is left as it is.
    void only_the_first_picture_of_each_text_gets_the_data_folder() {
        testing::workspace ws;
        load_question();
        question_rec& q = question_table[slot];
        q.question = QStringLiteral("See <img src=\"net.gif\"> and <img src=\"two.gif\">");
        q.answers[2] = QStringLiteral("<img src = \"b.gif\">");
        q.explanation = QStringLiteral("<IMG SRC=\"upper.gif\"> then <img src=\"e.gif\">");
        const QString body = compose_answer_body();
        QVERIFY(body.contains("See <img src=\"/srv/exam/zeltodata/net.gif\"> and <img src=\"two.gif\">"));
        QVERIFY(body.contains("B.)  <img src = \"/srv/exam/zeltodata/b.gif\">"));
        QVERIFY(body.contains("<IMG SRC=\"upper.gif\"> then <img src=\"/srv/exam/zeltodata/e.gif\">"));
        // the table keeps its own text; the working copy holds the rewritten one
        QCOMPARE(question_table[slot].answers[2], QStringLiteral("<img src = \"b.gif\">"));
        QCOMPARE(quiz_state.current.answers[2], QStringLiteral("<img src = \"/srv/exam/zeltodata/b.gif\">"));
        // with_first_picture_in can be called alone; an unquoted source stays unchanged.
        QCOMPARE(with_first_picture_in("<img src=pic.gif>", folder), QStringLiteral("<img src=pic.gif>"));
    }

    // The page around the body: a font size of 0 becomes 12 and is written back to quiz_state.
    // Each exhibit ending in ".txt", in any letter case, becomes a link numbered 1 to 3. Each
    // non-empty diagram that is not an exercise marker becomes an image from the data folder;
    // "winsim" is one. A clip without an extension gets ".wmv". Lines end in CR LF.
    void page_around_the_body() {
        testing::workspace ws;
        load_question();
        question_rec& q = question_table[slot];
        q.exhibits = {QString(), "show_run.txt", "ROUTES.TXT", "log.Txt"};
        q.diagrams = {QString(), "winsim", "1900", "net.svg"};
        q.tutor_clip = QStringLiteral("subnetting");
        quiz_state.font_size = 0;
        // The body is composed first so that the working copy the page reads holds this question.
        compose_answer_body();
        const QString expected =
            "\r\n<style>\r\nBODY{font-size: 12 pt}\r\nTABLE{font-size: 12 pt}\r\nBODY{font-family:Arial}\r\n"
            "</style>\r\n"
            "BODY<br><br> QID: 17 Network Basics v2.05"
            "\r\n<hr><a href=\"javascript:; void(' ');\"id=\"Exhibit1\"onclick=myfunction()>Exhibit #  1 "
            "Click "
            "Here</a><br>"
            "\r\n<hr><a href=\"javascript:; void(' ');\"id=\"Exhibit2\"onclick=myfunction()>Exhibit #  2 "
            "Click "
            "Here</a><br>"
            "\r\n<hr><a href=\"javascript:; void(' ');\"id=\"Exhibit3\"onclick=myfunction()>Exhibit #  3 "
            "Click "
            "Here</a><br>"
            "\r\n<hr>Diagram  1<br>\r\n<img src=\"/srv/exam/zeltodata/winsim\"><p>"
            "\r\n<hr>Diagram  2<br>\r\n<img src=\"/srv/exam/zeltodata/1900\"><p>"
            "\r\n<hr>Diagram  3<br>\r\n<img src=\"/srv/exam/zeltodata/net.svg\"><p>"
            "<hr>\r\n<a target=\"_blank\" href=\"https://site.test/zeltoTV/tests/61820/subnetting.wmv\"> \r\n"
            "Click Here to View the Online Tutor</a>\r\n"
            "<script language=javascript>\r\nfunction myfunction()\r\n{\r\nreturn 0;\r\n};\r\n</script>\r\n";
        const QString actual = answer_page(QStringLiteral("BODY"));
        QVERIFY2(actual == expected, qPrintable(testing::first_difference(expected, actual)));
        QCOMPARE(int(quiz_state.font_size), 12);
        // answer_document puts page_script before the page and closes the body and html tags after
        // it.
        QCOMPARE(answer_document(QStringLiteral("P")),
                 QStringLiteral("<script>page</script>P</body></html>"));
    }

    // Exhibits that do not end in ".txt" and blank ones get no link. The "xxxdnd" diagram and the
    // blank diagrams get no image, and an empty clip gets no tutor link.
    void attachments_that_are_left_out() {
        testing::workspace ws;
        load_question();
        question_rec& q = question_table[slot];
        q.exhibits = {QString(), "picture.gif", "   ", "notes.text"};
        q.diagrams = {QString(), "xxxdnd", "", "  "};
        compose_answer_body();
        const QString page = answer_page(QString());
        QVERIFY(!page.contains("Exhibit"));
        QVERIFY(!page.contains("Diagram"));
        QVERIFY(!page.contains("Tutor"));
        QVERIFY(page.contains("BODY{font-size: 14 pt}"));
    }

    // With embed_media_player set to 1, the tutor clip is embedded in an object block with a
    // download link, not a plain link. A clip that has an extension keeps it, in its own letter
    // case.
    void embedded_media_player() {
        testing::workspace ws;
        load_question();
        question_table[slot].tutor_clip = QStringLiteral("intro.WAV");
        quiz_state.options.embed_media_player = 1;
        compose_answer_body();
        const QString expected =
            "\r\n<hr>Click the Play Button to Start the Online Tutor<br><br>\r\n"
            "<center>\r\n<object classid=\"clsid:22D6F312-B0F6-11D0-94AB-0080C74C7E95\" "
            "id=\"MediaPlayer1\">\r\n"
            "  <param name=\"AutoStart\" value=\"0\">\r\n"
            "  <param name=\"Filename\" value=\"https://site.test/zeltoTV/tests/61820/intro.WAV\">\r\n"
            "</object>\r\n</center>\r\n"
            "\r\n<br><p align=\"center\">\r\n<a target=\"_blank\" href=\"" +
            media_player_download_page() +
            "\">\r\nClick Here</a> If You Cannot See the Online Tutor</p>\r\n"
            "<script language=javascript>";
        const QString page = answer_page(QString());
        QVERIFY2(page.contains(expected), qPrintable(page));
    }

    // A clip without an extension gets ".wmv"; the extensions shown here are kept with their
    // letter case.
    void tutor_clip_address_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain name") << "intro"
                                    << "https://site.test/zeltoTV/tests/61820/intro.wmv";
        QTest::newRow("wmv") << "intro.WMV"
                             << "https://site.test/zeltoTV/tests/61820/intro.WMV";
        QTest::newRow("wav") << "intro.wav"
                             << "https://site.test/zeltoTV/tests/61820/intro.wav";
        // the question page plays the same clip without an extension added
        QTest::newRow("mp3") << "intro.Mp3"
                             << "https://site.test/zeltoTV/tests/61820/intro.Mp3";
    }
    void tutor_clip_address() {
        QFETCH(QString, clip);
        QFETCH(QString, address);
        testing::workspace ws;
        load_question();
        QCOMPARE(zelto::tutor_clip_address(clip), address);
    }

    void web_link_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("link");
        QTest::newRow("reference at the end") << "text<br><br>http://docs.example.org/ospf"
                                              << "http://docs.example.org/ospf";
        QTest::newRow("followed by a line break") << "see HTTP://docs.example.org/a\r\nnext line"
                                                  << "HTTP://docs.example.org/a";
        QTest::newRow("followed by a line feed") << "see http://docs.example.org/b\nnext"
                                                 << "http://docs.example.org/b";
        QTest::newRow("followed by markup") << "http://a.example.org/x<br>Correct."
                                            << "http://a.example.org/x";
        QTest::newRow("followed by a blank") << "http://a.example.org/y and more"
                                             << "http://a.example.org/y";
        QTest::newRow("any letter case") << "link hTtP://Mixed.example.org/Z"
                                         << "hTtP://Mixed.example.org/Z";
        // The last address wins whether it is secure or plain, as the next rows also show.
        QTest::newRow("the last one wins") << "http://first.example.org http://second.example.org/p"
                                           << "http://second.example.org/p";
        QTest::newRow("secure address") << "RFC<br>https://www.rfc-editor.org/rfc/rfc1918"
                                        << "https://www.rfc-editor.org/rfc/rfc1918";
        QTest::newRow("secure after plain") << "http://a.example.org then https://b.example.org/"
                                            << "https://b.example.org/";
        QTest::newRow("none") << "RFC 1918<br>see the documentation"
                              << "";
        QTest::newRow("no scheme separator") << "the HTTP protocol"
                                             << "";
    }
    void web_link() {
        QFETCH(QString, body);
        QFETCH(QString, link);
        QCOMPARE(web_link_in(body), link);
    }

    // A reference that is an address becomes the web link of the composed body.
    void web_link_of_a_composed_body() {
        testing::workspace ws;
        load_question();
        question_table[slot].reference = QStringLiteral("http://docs.example.org/rfc1918");
        QCOMPARE(web_link_in(compose_answer_body()), QStringLiteral("http://docs.example.org/rfc1918"));
        // at the bottom the verdict follows the reference
        test_info.put_answer = QStringLiteral("bottom");
        // At the bottom the verdict follows the reference, and the link still ends at the "<br>"
        // before it.
        QCOMPARE(web_link_in(compose_answer_body()), QStringLiteral("http://docs.example.org/rfc1918"));
    }

    // The web-mail form address percent-encodes the author and the saved e-mail. The "&" and "="
    // inside the saved e-mail stay part of the email parameter and start no new one. In the
    // subject the "#" of the test name becomes "_". The subject is part number, test name,
    // QuestionID, two blanks, the release in parentheses and a trailing blank.
    void feedback_through_the_web_mail_form() {
        testing::workspace ws;
        load_question();
        test_info.test_name = QStringLiteral("C# & .NET Basics");
        // The student's e-mail is read from this setting, not from quiz_state.
        save_setting("zeltotest", "order", "email", "jo+x@example.org&cc=evil@example.org");
        quiz_state.mail_type = QStringLiteral("web");
        compose_answer_body();
        QCOMPARE(
            feedback_mail_target(),
            QStringLiteral("https://site.test/promo/email/zeltomail.asp?author=author%40example.org"
                           "&email=jo%2Bx%40example.org%26cc%3Devil%40example.org"
                           "&subj=61820%20C_%20%26%20.NET%20Basics%20QuestionID%3D17%20%20%28v2.05%29%20"));
    }

    // For the mail program the target is a mailto address. The author keeps "@", but its "?" and
    // "=" are encoded, so they add no header. The cc address from feedback_address is fully
    // encoded, and the body is fixed text.
    void feedback_through_the_mail_program() {
        testing::workspace ws;
        load_question();
        quiz_state.mail_type = QStringLiteral("outlook");
        quiz_state.feedback_address = QStringLiteral("qc_zeltodata@example.com");
        test_info.author_contact = QStringLiteral("author@example.org?bcc=x@example.org");
        compose_answer_body();
        QCOMPARE(feedback_mail_target(),
                 QStringLiteral("mailto:author@example.org%3Fbcc%3Dx@example.org"
                                "?subject=61820%20Network%20Basics%20QuestionID%3D17%20%20%28v2.05%29%20"
                                "&cc=qc_zeltodata%40example.com"
                                "&BODY=Remember%20that%20answers%20are%20listed%20in%20random%20order."));
    }
};

// Composing the page is plain text work, so no GUI application is needed.
QTEST_GUILESS_MAIN(test_answer_page)
#include "test_answer_page.moc"
