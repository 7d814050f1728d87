/*
 * Tests the start window. Each test loads it through load(), which sets the startup argument,
 * resets branding and saver_mode, and calls load_welcome. The checks cover the labels filled from
 * test_info, branding read from oem.oem, and the feedback label driven by the stored quiz count.
 * They also cover the survey address, reports for documents that cannot be opened, and the window
 * place remembered per exam. Further checks cover hover pictures, device-pixel pictures, the start
 * button, when the browser engine is prepared, and the exit taken when there is no argument.
 * cleanup unloads the window and discards any prepared engine after every test, so each test
 * starts from none.
 */
#include "app/browser_warm_up.h"
#include "app/navigator.h"
#include "app/ui/welcome_window.h"
#include "app/window_loading.h"
#include "content/bank_loader.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "saver/ui/saver_logo_box.h"
#include "saver/ui/security_window.h"
#include "shell/branding.h"
#include "shell/document_helpers.h"
#include "shell/program_folders.h"
#include "shell/settings.h"
#include "shell/settings_store.h"
#include "shell/startup_arguments.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "shell/ui/picture_button.h"
#include "shell/ui/prepared_html_engine.h"
#include "shell/ui/qt_dialogs.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

using namespace zelto;

class test_welcome_window : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does

    // By default load starts the exam of the first entry in the compiled selection table.
    static QString part_number() { return QString::fromLatin1(compiled::selection_table[0].part_number); }

    static welcome_window* load(const QString& argument = part_number()) {
        set_startup_argument(argument);
        // branding and saver_mode are process-wide, so they are reset before every load; otherwise
        // one test's branding or study-saver mode would carry into the next.
        zelto::branding = branding_rec{};
        saver_mode = 0;
        return load_welcome();
    }
    static QString label(welcome_window* w, const char* name) {
        // Finds a label by its object name and returns its text.
        return w->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // Counts the lines of error.log in the working folder.
    static int log_lines() { return testing::read_lines(QStringLiteral("error.log")).size(); }

  private slots:
    // Runs once for the whole run, before any window is loaded.
    void initTestCase() { warm_up_browser_after_setup_window(); }
    void cleanup() {
        forms::unload(forms::welcome);
        // Dropping the prepared engine lets the next test observe the preparation stage from none.
        discard_prepared_html_engine();
    }

    void load_fills_the_window_from_the_exam() {
        testing::workspace ws;
        welcome_window* w = load();
        QVERIFY(w->isVisible());
        QCOMPARE(w->objectName(), QStringLiteral("Welcome"));
        // Without branding the caption begins with a blank before "Practice Test for:".
        QCOMPARE(w->windowTitle(), QStringLiteral(" Practice Test for: ") + test_info.test_name);
        QCOMPARE(label(w, "Label6"), QStringLiteral(" Practice Test for:"));
        QCOMPARE(label(w, "test_name"), test_info.test_name);
        // The screenshot is saved only when ZELTO_SCREENSHOTS names a folder.
        if (const QString folder = qEnvironmentVariable("ZELTO_SCREENSHOTS"); !folder.isEmpty()) {
            QVERIFY(w->grab().save(folder + QStringLiteral("/start_window.png")));
        }
        QCOMPARE(label(w, "txtTestDescription"), test_info.description);
        QCOMPARE(label(w, "author_name2"), test_info.author_contact);
        QCOMPARE(label(w, "lRelease"), test_info.release);
        QCOMPARE(label(w, "lblLabels_2"), QStringLiteral("Written by"));
        QVERIFY(w->start_button()->isVisible());
        QVERIFY(!forms::loaded(forms::loading));
        // The question count must be a multiple of 4, and the quiz length is a quarter of it; for
        // example, 200 questions would give a length of 50.
        QCOMPARE(int(test_info.question_count % 4), 0);
        QCOMPARE(int(quiz_state.quiz_length), test_info.question_count / 4);
        QCOMPARE(test_info.product_code, test_info.part_number);
        QCOMPARE(program_folders.app_folder, testing::app_folder());
        // The data folder is zeltodata/ inside the program folder.
        QCOMPARE(program_folders.data_folder, testing::app_folder() + QStringLiteral("zeltodata/"));
        QCOMPARE(quiz_state.feedback_address, QStringLiteral("qc_zeltodata@example.com"));
        QCOMPARE(int(question_table[5].quiz_number), 1);
        // the only failure of a plain start: no splash picture in the working folder
        QCOMPARE(log_lines(), 1);
        QVERIFY(testing::read_text("error.log")
                    .contains(" - Welcome form load() - Welcome53 - File not found - "));
        // the write check leaves its file
        QCOMPARE(testing::read_text("file.wrt"), QStringLiteral("TEST\r\n"));
        // A plain start shows no dialog at all.
        QVERIFY(ws.dialogs().shown().empty());
    }

    void branding_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("branded");
        QTest::addColumn<QString>("caption_start");
        QTest::addColumn<int>("log_lines");
        // The first line of oem.oem is the partner code, the second the brand. Case and
        // surrounding blanks are ignored. Only CAMPUS7 gets the "Campus Edition" caption, even
        // though OTHER is also branded.
        QTest::newRow("partner edition") << "CAMPUS7\r\nZELTO\r\n"
                                         << 1 << "Campus Edition Practice Test for: " << 1;
        QTest::newRow("brand line with blanks, lower case") << "campus7\r\n zelto \r\n"
                                                            << 1 << "Campus Edition Practice Test for: " << 1;
        QTest::newRow("other partner") << "OTHER\r\nZELTO\r\n" << 1 << " Practice Test for: " << 1;
        QTest::newRow("not branded") << "CAMPUS7\r\nSOMEONE\r\n" << 0 << " Practice Test for: " << 1;
        // With only one line the file is not branded, and one more line is logged beyond the
        // missing splash picture.
        QTest::newRow("one line only") << "CAMPUS7\r\n" << 0 << " Practice Test for: " << 2;
    }
    void branding() {
        QFETCH(QString, file);
        QFETCH(int, branded);
        QFETCH(QString, caption_start);
        QFETCH(int, log_lines);
        testing::workspace ws;
        testing::write_text(QStringLiteral("oem.oem"), file);
        welcome_window* w = load();
        QCOMPARE(int(zelto::branding.branded), branded);
        // The partner code kept is the file's first line, compared without regard to case.
        QCOMPARE(zelto::branding.partner_code.toUpper(),
                 file.section(QStringLiteral("\r\n"), 0, 0).toUpper());
        QVERIFY2(w->windowTitle().startsWith(caption_start), qPrintable(w->windowTitle()));
        QCOMPARE(test_welcome_window::log_lines(), log_lines);
    }

    void feedback_label_data() {
        QTest::addColumn<QString>("num_times");
        QTest::addColumn<QString>("survey_done");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("caption");
        // The label is shown from four completed quizzes but not at three. Its caption changes to
        // Update once survey_done is "yes", whether or not it is shown.
        QTest::newRow("three quizzes") << "3"
                                       << "no" << false << "Submit Feedback";
        QTest::newRow("four quizzes") << "4"
                                      << "no" << true << "Submit Feedback";
        QTest::newRow("survey done") << "4"
                                     << "yes" << true << "Update Feedback";
        QTest::newRow("survey done, too few") << "2"
                                              << "yes" << false << "Submit Feedback";
    }
    void feedback_label() {
        QFETCH(QString, num_times);
        QFETCH(QString, survey_done);
        QFETCH(bool, visible);
        QFETCH(QString, caption);
        testing::workspace ws;
        // Both values are stored under application "zelto" in the exam's part-number section,
        // where load reads them.
        save_setting("zelto", part_number(), "num_times", num_times);
        save_setting("zelto", part_number(), "survey_done", survey_done);
        welcome_window* w = load();
        auto* feedback = w->findChild<QLabel*>("lblFeedback");
        QCOMPARE(feedback->isVisible(), visible);
        QCOMPARE(feedback->text(), caption);
    }

    void an_existing_write_check_file_is_left_alone() {
        testing::workspace ws;
        // A file.wrt that already exists keeps its text; load writes "TEST" only when the file is
        // absent.
        testing::write_text(QStringLiteral("file.wrt"), "kept");
        load();
        QCOMPARE(testing::read_text("file.wrt"), QStringLiteral("kept"));
    }

    void feedback_survey_asks_for_the_address_once_and_encodes_it() {
        testing::workspace ws;
        welcome_window* w = load();
        // The fake dialogs are primed before the call: OK for the question, then the text to
        // return from the input box.
        ws.dialogs().set_next_answer(answer::ok);
        ws.dialogs().set_next_input(QStringLiteral("jo&x=1#@example.org"));
        w->feedback_survey();
        // The address is stored as typed; only the address sent out is encoded.
        QCOMPARE(get_setting("zeltotest", "order", "email", "?"), QStringLiteral("jo&x=1#@example.org"));
        QCOMPARE(get_setting("zelto", part_number(), "survey_done", "no"), QStringLiteral("yes"));
        QCOMPARE(ws.opener().targets.size(), 1);
        const QString address = ws.opener().targets.front();
        // In the query, '&' becomes %26, '=' becomes %3D, '#' becomes %23 and '@' becomes %40.
        QVERIFY2(address.contains("/survey/survey.asp?prodid=" + part_number() +
                                  "&email=jo%26x%3D1%23%40example.org&name="),
                 qPrintable(address));
        // A raw '#' would cut the address short at a fragment.
        QVERIFY(!address.contains(QLatin1Char('#')));
        QCOMPARE(ws.opener().modes.front(), 3);
        // Cancel: nothing opens, nothing changes
        ws.dialogs().set_next_answer(answer::cancel);
        w->feedback_survey();
        QCOMPARE(ws.opener().targets.size(), 1);
    }

    // Help and the licence on a desktop without a program for them: a message names
    // the file so that the student can open it another way.
    void a_document_without_a_program_is_named_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("file"); // relative to the program folder, or "" for the working folder
        // A leading '/' marks a file in the working folder; otherwise the path is relative to the
        // program folder.
        QTest::newRow("help") << "help_command" << false << "/zelto.chm";
        QTest::newRow("licence") << "lblEULALink" << false << "EULA.txt";
        QTest::newRow("help opened: nothing to say") << "help_command" << true << "";
    }
    void a_document_without_a_program_is_named() {
        QFETCH(QString, control);
        QFETCH(bool, opens);
        QFETCH(QString, file);
        testing::workspace ws;
        welcome_window* w = load();
        // The fake opener's result is set before the click, so the window sees either success or
        // "no program".
        ws.opener().result = opens ? open_outcome::kind::opened : open_outcome::kind::no_program;
        QTest::mouseClick(w->findChild<QWidget*>(control), Qt::LeftButton);
        QCOMPARE(ws.opener().targets.size(), 1);
        if (opens) {
            QVERIFY(ws.dialogs().shown().empty());
            return;
        }
        // For example, "/zelto.chm" gives the current folder joined with "zelto.chm", and
        // "EULA.txt" gives app_folder followed by "EULA.txt".
        const QString path = file.startsWith(QLatin1Char('/')) ? QDir::current().filePath(file.mid(1))
                                                               : program_folders.app_folder + file;
        QCOMPARE(ws.dialogs().shown_texts(),
                 QStringList{"There is no program on this computer that opens this file:\n\n" + path +
                             "\n\nPlease open it yourself with a web browser or text editor."});
        // The message box offers OK alone.
        QCOMPARE(ws.dialogs().shown().front().kind, buttons::ok);
    }

    // The desktop's own opener, on a desktop where neither xdg-open nor a browser is
    // on the search path: a file that is there has no program, one that is not is
    // missing; both are reported, not passed over in silence.
    void the_desktop_opener_reports_what_it_cannot_open() {
        testing::workspace ws;
        testing::write_text(QStringLiteral("notes.txt"), "notes");
        QTemporaryDir empty_path;
        // PATH and BROWSER are saved, PATH is pointed at an empty temporary folder, and the
        // browser variables are removed, so the desktop opener finds no program to use.
        const QByteArray path = qgetenv("PATH");
        const QByteArray browser = qgetenv("BROWSER");
        qputenv("PATH", empty_path.path().toLocal8Bit());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        desktop_opener opener;
        // Opening the file that exists must log a warning naming notes.txt.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("notes\\.txt")));
        const open_outcome there = opener.open(QStringLiteral("notes.txt"), show_normal);
        const open_outcome missing =
            opener.open(file_address(ws.file(QStringLiteral("gone.htm"))), show_normal);
        // The environment is restored before any comparison, because a failing QCOMPARE returns
        // early and would leave PATH pointing at the empty folder.
        qputenv("PATH", path);
        if (!browser.isEmpty()) {
            qputenv("BROWSER", browser);
        }
        QCOMPARE(there.result, open_outcome::kind::no_program);
        QCOMPARE(there.location, ws.file(QStringLiteral("notes.txt")));
        QCOMPARE(missing.result, open_outcome::kind::no_file);
        QCOMPARE(missing.location, ws.file(QStringLiteral("gone.htm")));
        // The text for a missing file names its full path.
        QCOMPARE(not_opened_text(missing),
                 "This file was not found:\n\n" + ws.file(QStringLiteral("gone.htm")));
    }

    // The window comes back where the student left it for this exam; the first run,
    // another exam and a place off every screen show it centred at its designed size.
    void the_window_comes_back_where_it_was_left() {
        testing::workspace ws;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        welcome_window* w = load();
        const QSize designed = w->size();
        // Centred by integer division on the primary screen; for example, a 640-pixel window on a
        // 1920-pixel screen sits at x 640.
        const QPoint centred((screen.width() - designed.width()) / 2,
                             (screen.height() - designed.height()) / 2);
        QCOMPARE(w->pos(), centred);
        w->move(30, 40); // the start window keeps its designed size
        const QRect left = w->geometry();
        // Unloading stores the place for this exam as "x y width height".
        forms::unload(forms::welcome);
        QCOMPARE(
            get_exam_setting(setting::place_start_window, part_number()),
            QStringLiteral("%1 %2 %3 %4").arg(left.x()).arg(left.y()).arg(left.width()).arg(left.height()));

        w = load();
        QCOMPARE(w->geometry(), left);
        forms::unload(forms::welcome);

        // The stored x lies 500 pixels past the primary screen's right edge, so the next load
        // centres the window at its designed size.
        save_exam_setting(setting::place_start_window, part_number(),
                          QStringLiteral("%1 40 400 300").arg(screen.right() + 500));
        w = load();
        QCOMPARE(w->size(), designed);
        QCOMPARE(w->pos(), centred);
    }

    void hover_effect_swaps_pictures() {
        testing::workspace ws;
        welcome_window* w = load();
        picture_button* start = w->start_button();
        const QImage normal = start->normal_picture().toImage();
        // The hover picture must differ from the normal one; a mouse move over the background
        // label Image1 then brings the normal picture back.
        start->show_hover_picture();
        QVERIFY(start->shown_picture().toImage() != normal);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w->findChild<QLabel*>("Image1"), &move);
        QCOMPARE(start->shown_picture().toImage(), normal);
    }

    // The drawn pictures carry the screen's device pixels: at a scale factor of 2 a
    // picture of 640 window pixels keeps 1280 of its own, so nothing is blown up soft.
    // CTest runs this once more at a scale factor of 2; at 1 there is nothing to see.
    void drawn_pictures_keep_the_device_pixels_data() {
        QTest::addColumn<QString>("picture");
        QTest::newRow("start window background") << QStringLiteral("Image1");
        QTest::newRow("picture button") << QStringLiteral("start button");
        QTest::newRow("picture button pressed") << QStringLiteral("start button pressed");
        QTest::newRow("study-saver logo") << QStringLiteral("imgLogo");
    }
    void drawn_pictures_keep_the_device_pixels() {
        QFETCH(QString, picture);
        const qreal ratio = qApp->devicePixelRatio();
        // At a ratio of 1 there is nothing to distinguish, so the test is skipped.
        if (ratio <= 1.0)
            QSKIP("the screen has one device pixel per window pixel");
        testing::workspace ws;
        welcome_window* w = load();
        saver_logo_box logo;
        // Each picture is paired with the window-pixel size it covers; the logo covers the box's
        // width less 24, by 44.
        const QMap<QString, std::pair<QPixmap, QSize>> drawn{
            {QStringLiteral("Image1"), {w->findChild<QLabel*>("Image1")->pixmap(), w->size()}},
            {QStringLiteral("start button"),
             {w->start_button()->normal_picture(), w->start_button()->size()}},
            {QStringLiteral("start button pressed"),
             {w->start_button()->pressed_picture(), w->start_button()->size()}},
            {QStringLiteral("imgLogo"),
             {logo.findChild<QLabel*>("imgLogo")->pixmap(), QSize(logo.width() - 24, 44)}},
        };
        const auto [pixmap, window_size] = drawn.value(picture);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        // The pixmap size is the window size times the ratio, rounded up; for example, 641 pixels
        // at 1.5 gives 961.5, which becomes 962.
        QCOMPARE(pixmap.size(),
                 QSize(qCeil(window_size.width() * ratio), qCeil(window_size.height() * ratio)));
        // Divided back by its ratio, the pixmap covers exactly the window size.
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), window_size);
    }

    void start_opens_the_set_up_window() {
        testing::workspace ws;
        welcome_window* w = load();
        QTest::mouseClick(w->start_button(), Qt::LeftButton);
        // Start loads and shows the set-up window and hides the start window.
        QVERIFY(forms::loaded(forms::pick_a_quiz));
        QVERIFY(forms::get(forms::pick_a_quiz)->isVisible());
        QVERIFY(!w->isVisible());
        forms::unload(forms::pick_a_quiz);
    }

    // The browser engine is prepared behind the set-up window only: not for the start
    // window, the study saver or the start-up message.
    void the_engine_is_prepared_behind_the_set_up_window_only_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("press_start");
        QTest::addColumn<bool>("prepared");
        QTest::newRow("start window") << part_number() << false << false;
        // An argument made of "aaaa" followed by the part number starts the study saver; an empty
        // argument leads to the start-up message.
        QTest::newRow("study saver") << QStringLiteral("aaaa") + part_number() << false << false;
        QTest::newRow("no argument") << QString() << false << false;
        QTest::newRow("set-up window") << part_number() << true << true;
    }

    void the_engine_is_prepared_behind_the_set_up_window_only() {
        QFETCH(QString, argument);
        QFETCH(bool, press_start);
        QFETCH(bool, prepared);
        testing::workspace ws;
        // Paths that end the program throw program_ended; it is caught so that the engine check
        // still runs.
        try {
            welcome_window* w = load(argument);
            if (press_start) {
                QTest::mouseClick(w->start_button(), Qt::LeftButton);
            }
        } catch (const program_ended&) {
        }
        if (prepared) {
            // Preparation may take a while, so the stage is polled for up to 20 seconds until it
            // is ready.
            QTRY_COMPARE_WITH_TIMEOUT(html_engine_preparation_stage(), preparation_stage::ready, 20000);
            // The prepared view has the question page's prefix loaded, from the data folder.
            html_view view(nullptr, html_view::engine_choice::prepared_if_any);
            QCOMPARE(view.run_script("typeof focusfirstinput + (document.forms['frm'] ? ' and frm' : '')")
                         .toString(),
                     QStringLiteral("function and frm"));
        } else {
            // The wait gives any preparation that has started time to show before the stage is
            // checked to be none.
            QTest::qWait(1500);
            QCOMPARE(html_engine_preparation_stage(), preparation_stage::none);
        }
        // Unloads whichever of these windows the path may have opened, so later tests start
        // without them.
        for (const QString& name : {forms::pick_a_quiz, forms::security, forms::loading}) {
            forms::unload(name);
        }
    }

    void no_argument_ends_the_program_after_the_message() {
        testing::workspace ws;
        bool ended = false;
        try {
            load(QString());
        } catch (const program_ended&) {
            ended = true;
        }
        // An empty argument must end the program by throwing program_ended.
        QVERIFY(ended);
        QCOMPARE(ws.dialogs().shown_texts(),
                 QStringList{"Please Use the Shortcuts on the Start Menu to run the Practice tests."});
        // The program stops before the write check and before anything is logged, unlike a plain
        // start, which leaves file.wrt behind.
        QVERIFY(!QFile::exists("file.wrt"));
        QVERIFY(!QFile::exists("error.log"));
        forms::unload(forms::loading);
    }
};

// Runs with a full GUI application, since the tests show widgets, click them and read the screens.
QTEST_MAIN(test_welcome_window)
#include "test_welcome_window.moc"
