/*
 * Tests the settings store. Values are saved and read by application, section and key, and named
 * settings are mapped to the places where they are stored. Values kept for later must reach the
 * file in order, Save Settings reports failures, and remembered window places are parsed and
 * fitted to a list of screens. Each test opens a testing::workspace, whose config_path holds the
 * files the store writes. Some tests read those files directly, for example zelto/zeltotest.ini,
 * to see when a value has actually been written.
 */
#include "setup/option_settings.h"
#include "shell/settings.h"
#include "shell/settings_store.h"
#include "shell/window_place.h"
#include "support/test_support.h"

#include <QDir>
#include <QTest>

#include <stdexcept>

using namespace zelto;

// Registered so that the setting enum can be a data column in named_settings_data.
Q_DECLARE_METATYPE(zelto::setting)

class test_settings_store : public QObject {
    Q_OBJECT
  private slots:
    void round_trip_data() {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The leading blank in " 1" must survive the whole round trip, neither trimmed on write
        // nor on read.
        QTest::newRow("sign blank kept") << "zeltotest"
                                         << "stuff"
                                         << "answerwhenwrong"
                                         << " 1";
        // The '#' in this key must come back as part of the key and not split or shorten it.
        QTest::newRow("key with #") << "zeltotest"
                                    << "stuff"
                                    << "show#answers"
                                    << " 0";
        // A section made only of digits, in the same form as the exam part numbers that per-exam
        // settings use as their section.
        QTest::newRow("part number section") << "zelto"
                                             << "61820"
                                             << "num_times"
                                             << "4";
        // An empty value must read back as empty and not as the "default" given to get_setting.
        QTest::newRow("empty value") << "zeltotest"
                                     << "order"
                                     << "email"
                                     << "";
        // Quotes, an equals sign and a semicolon inside a value must all come back unchanged.
        QTest::newRow("quotes and equals") << "zeltotest"
                                           << "stuff"
                                           << "studentname"
                                           << "A \"B\" = C; D";
        // A value holding a path, stored under a third application name.
        QTest::newRow("saver") << "zelto_study_saver"
                               << "settings"
                               << "where_test"
                               << "/opt/zelto/zelto";
    }
    void round_trip() {
        QFETCH(QString, application);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        testing::workspace ws;
        // The value is read back with the default "default", so a value that was not stored shows
        // up as "default" and fails the comparison.
        save_setting(application, section, key, value);
        QCOMPARE(get_setting(application, section, key, QStringLiteral("default")), value);
        // a later run reads the same text: nothing is cached between stores
        QVERIFY(!QDir(ws.config_path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void missing_key_gives_default_unchanged() {
        testing::workspace ws;
        // A missing key returns the default exactly as given, with blanks kept; a null default
        // comes back null.
        QCOMPARE(get_setting("zeltotest", "stuff", "never", " 12 "), QStringLiteral(" 12 "));
        QCOMPARE(get_setting("nothing", "none", "no", QString()), QString());
        // Writing another key to the same section does not make the missing key appear.
        save_setting("zeltotest", "stuff", "other", "x");
        QCOMPARE(get_setting("zeltotest", "stuff", "never", "d"), QStringLiteral("d"));
    }

    // Every stored setting: where it lies, what a reader gets while it is absent, and
    // how a number is written (the files are read by earlier releases too).
    void named_settings_data() {
        QTest::addColumn<setting>("key");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("section"); // "" for the exam's part number
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("default_value");
        QTest::addColumn<QString>("seven_written"); // save_number_setting(7); "" for text
        // The lambda keeps each row on one line in the order of the columns above.
        const auto row = [](const char* tag, setting key, const char* application, const char* section,
                            const char* name, const char* default_value, const char* seven) {
            QTest::newRow(tag) << key << application << section << name << default_value << seven;
        };
        row("savesettings", setting::settings_saved, "zeltotest", "stuff", "savesettings", "", "");
        // The number columns differ by key. " 7" means save_number_setting writes 7 with a leading
        // blank for this key, while rows such as EmbedWM or savedfont expect "7" with none. The
        // test checks the exact text for each key.
        row("answerwhenwrong", setting::answer_when_wrong, "zeltotest", "stuff", "answerwhenwrong", "", " 7");
        row("answerwhenright", setting::answer_when_right, "zeltotest", "stuff", "answerwhenright", "", " 7");
        row("timedtest", setting::timed_quiz, "zeltotest", "stuff", "timedtest", "", " 7");
        row("timedminutes", setting::time_limit_minutes, "zeltotest", "stuff", "timedminutes", "", " 7");
        row("randomanswers1", setting::random_answers, "zeltotest", "stuff", "randomanswers1", "", " 7");
        row("randomquestions1", setting::random_questions, "zeltotest", "stuff", "randomquestions1", "",
            " 7");
        row("scoregraph1", setting::live_score, "zeltotest", "stuff", "scoregraph1", "", " 7");
        row("backb", setting::back_button, "zeltotest", "stuff", "backb", "", " 7");
        row("show#answers", setting::show_answer_count, "zeltotest", "stuff", "show#answers", "", " 7");
        // radio is the one key in "stuff" whose default here is "1"; its neighbours default to "".
        row("radio", setting::radio_for_single, "zeltotest", "stuff", "radio", "1", " 7");
        row("EmbedWM", setting::embed_media_player, "zeltotest", "stuff", "EmbedWM", "0", "7");
        row("studentname", setting::student_name, "zeltotest", "stuff", "studentname", "STUDENT", "");
        row("putanswer", setting::answer_place, "zeltotest", "stuff", "putanswer", "top", "");
        row("savedfont", setting::font_size, "zeltotest", "stuff", "savedfont", "12", "7");
        row("savedfontname", setting::font_name, "zeltotest", "stuff", "savedfontname", "Times New Roman",
            "");
        row("mailtype", setting::mail_type, "zeltotest", "stuff", "mailtype", "outlook", "");
        row("email", setting::student_email, "zeltotest", "order", "email", "", "");
        // An empty section marks a per-exam setting. It is stored under application "zelto" in a
        // section named by the part number, here 61820.
        row("num_times", setting::quizzes_completed, "zelto", "", "num_times", "0", "7");
        row("survey_done", setting::survey_done, "zelto", "", "survey_done", "no", "");
        row("place_welcome", setting::place_start_window, "zelto", "", "place_welcome", "", "");
        row("place_pick_a_quiz", setting::place_setup_window, "zelto", "", "place_pick_a_quiz", "", "");
        row("place_quest", setting::place_question_window, "zelto", "", "place_quest", "", "");
        row("place_theanswer", setting::place_answer_window, "zelto", "", "place_theanswer", "", "");
        row("place_finalscore", setting::place_results_window, "zelto", "", "place_finalscore", "", "");
        row("place_flash_cards", setting::place_flash_cards, "zelto", "", "place_flash_cards", "", "");
        row("aspeed", setting::saver_answer_delay, "zelto_study_saver", "settings", "aspeed", "3", "7");
        row("cspeed", setting::saver_correct_delay, "zelto_study_saver", "settings", "cspeed", "6", "7");
        row("RandQuestions", setting::saver_random_order, "zelto_study_saver", "settings", "RandQuestions",
            "0", "7");
        row("which_test", setting::saver_exam, "zelto_study_saver", "settings", "which_test", "", "");
        row("where_test", setting::saver_program, "zelto_study_saver", "settings", "where_test", "", "");
    }
    void named_settings() {
        QFETCH(setting, key);
        QFETCH(QString, application);
        QFETCH(QString, section);
        QFETCH(QString, name);
        QFETCH(QString, default_value);
        QFETCH(QString, seven_written);
        testing::workspace ws;
        // A per-exam row is stored in the section named by the part number, and it is read through
        // get_exam_setting instead of get_setting.
        const bool per_exam = section.isEmpty();
        const QString part = QStringLiteral("61820");
        const QString stored_section = per_exam ? part : section;
        const auto read = [&] { return per_exam ? get_exam_setting(key, part) : get_setting(key); };

        // In a fresh workspace nothing is stored yet, so the named read must return the row's
        // default.
        QCOMPARE(read(), default_value);
        if (per_exam) {
            // The blanks at both ends show that the named save writes the text untrimmed.
            save_exam_setting(key, part, QStringLiteral(" as typed "));
        } else {
            save_setting(key, QStringLiteral(" as typed "));
        }
        // Reading by raw application, section and name proves where the named key is stored.
        // "<absent>" makes a wrong place show up as a mismatch.
        QCOMPARE(get_setting(application, stored_section, name, QStringLiteral("<absent>")),
                 QStringLiteral(" as typed "));
        QCOMPARE(read(), QStringLiteral(" as typed "));
        // Only the rows that expect a number written run this part; text settings leave
        // seven_written empty.
        if (!seven_written.isEmpty()) {
            if (per_exam) {
                save_exam_number_setting(key, part, 7);
            } else {
                save_number_setting(key, 7);
            }
            QCOMPARE(get_setting(application, stored_section, name, QStringLiteral("<absent>")),
                     seven_written);
        }
        // A per-exam setting needs the part number; the others take none.
        if (per_exam) {
            // Reading a per-exam setting without a part number throws std::logic_error, and so
            // does the opposite mismatch below.
            QVERIFY_THROWS_EXCEPTION(std::logic_error, get_setting(key));
        } else {
            QVERIFY_THROWS_EXCEPTION(std::logic_error, get_exam_setting(key, part));
        }
    }

    void applications_and_sections_are_separate() {
        testing::workspace ws;
        // The same key in two sections, and in two applications, must keep three separate values.
        save_setting("zelto", "61820", "num_times", "1");
        save_setting("zelto", "61830", "num_times", "2");
        save_setting("zeltotest", "61820", "num_times", "3");
        QCOMPARE(get_setting("zelto", "61820", "num_times", "0"), QStringLiteral("1"));
        QCOMPARE(get_setting("zelto", "61830", "num_times", "0"), QStringLiteral("2"));
        QCOMPARE(get_setting("zeltotest", "61820", "num_times", "0"), QStringLiteral("3"));
        // Saving again replaces the value instead of adding a second entry.
        save_setting("zelto", "61820", "num_times", "5");
        QCOMPARE(get_setting("zelto", "61820", "num_times", "0"), QStringLiteral("5"));
    }

    // A value kept for later reads back at once, and reaches the file no later than the
    // next value saved to the same store, so that the file never holds a later value
    // without an earlier one; a value saved after it wins.
    void a_value_kept_for_later_is_written_in_order() {
        testing::workspace ws;
        // The store for application "zeltotest" is the file zeltotest.ini in a "zelto" folder
        // under the config path.
        const QString file = QDir(ws.config_path()).filePath(QStringLiteral("zelto/zeltotest.ini"));
        save_setting_later("zeltotest", "stuff", "studentname", "JANE");
        QCOMPARE(get_setting("zeltotest", "stuff", "studentname", "STUDENT"), QStringLiteral("JANE"));
        // The kept value is readable at once, but it is not yet in the file.
        QVERIFY(!testing::read_text(file).contains("JANE"));

        // A plain save to the same store writes the kept value along with its own.
        save_setting("zeltotest", "stuff", "savedfont", "14");
        QVERIFY(testing::read_text(file).contains("studentname=JANE"));
        QVERIFY(testing::read_text(file).contains("savedfont=14"));

        // A plain save after a kept value replaces it, both in reads and in the file.
        save_setting_later("zeltotest", "stuff", "studentname", "ANN");
        save_setting("zeltotest", "stuff", "studentname", "BOB");
        QCOMPARE(get_setting("zeltotest", "stuff", "studentname", "STUDENT"), QStringLiteral("BOB"));
        QVERIFY(testing::read_text(file).contains("studentname=BOB"));

        save_setting_later("zeltotest", "stuff", "studentname", "CARL");
        // An empty optional from write_pending_settings means the kept value was written, as the
        // file check after it confirms.
        QCOMPARE(write_pending_settings(), std::nullopt);
        QVERIFY(testing::read_text(file).contains("studentname=CARL"));
    }

    // Nothing kept for later is lost when nobody asks for the write: it is written
    // after a while, or when the program quits.
    void a_value_kept_for_later_is_written_at_the_latest_data() {
        QTest::addColumn<bool>("quits");
        QTest::newRow("after a while") << false;
        QTest::newRow("when the program quits") << true;
    }
    void a_value_kept_for_later_is_written_at_the_latest() {
        QFETCH(bool, quits);
        testing::workspace ws;
        const QString file = QDir(ws.config_path()).filePath(QStringLiteral("zelto/zeltotest.ini"));
        save_setting_later("zeltotest", "stuff", "studentname", "JANE");
        if (quits) {
            // Invoking the aboutToQuit signal by name on the application stands for the program
            // quitting; the kept value must be in the file right afterwards.
            QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
            QVERIFY(testing::read_text(file).contains("studentname=JANE"));
        } else {
            // Waiting up to three times pending_settings_latest_ms leaves room for timer delay
            // beyond the stated latest time.
            QTRY_VERIFY_WITH_TIMEOUT(testing::read_text(file).contains("studentname=JANE"),
                                     3 * pending_settings_latest_ms);
        }
    }

    // Save Settings says that the settings were saved only when the store kept them.
    void save_settings_tells_whether_the_store_kept_them() {
        testing::workspace ws;
        // With default quiz options, Save Settings shows one confirmation and stores "saved" under
        // savesettings.
        save_settings(quiz_options{});
        QCOMPARE(ws.dialogs().shown_texts(), QStringList{"User Settings have been saved."});
        QCOMPARE(get_setting("zeltotest", "stuff", "savesettings", ""), QStringLiteral("saved"));

        // The store's folder replaced by a file: nothing can be written.
        const QString folder = QDir(ws.config_path()).filePath(QStringLiteral("zelto"));
        // The store folder is deleted and an empty file is put in its place, so no settings file
        // can be created inside it.
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The failure cause names the settings file path. save_setting returns that cause as text,
        // where success would give an empty optional.
        const QString cause =
            QStringLiteral("the settings file %1/zeltotest.ini could not be written").arg(folder);
        QCOMPARE(save_setting("zeltotest", "stuff", "backb", " 1"), std::optional<QString>(cause));
        ws.dialogs().clear();
        save_settings(quiz_options{});
        // The message shown to the student is built from the same cause.
        QCOMPARE(ws.dialogs().shown_texts(), QStringList{"Your settings could not be saved: " + cause + "."});
        const QStringList log = testing::read_lines(QStringLiteral("error.log"));
        QCOMPARE(log.size(), 1); // once, however many values failed
        // The log line names save_settings() and the place tag, and carries the cause; QVERIFY2
        // prints the line if the check fails.
        QVERIFY2(log[0].contains(" - save_settings() - pick_a_quiz75 - ") && log[0].contains(cause),
                 qPrintable(log[0]));
    }

    // A remembered window place read back and put on the screens of today.
    void window_place_on_the_screens_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QRect>("placed"); // null: centred instead
        QTest::addColumn<bool>("maximized");
        // The values are x, y, width and height in that order; a trailing " max" marks a maximised
        // window.
        QTest::newRow("on the screen") << "100 50 900 600" << QRect(100, 50, 900, 600) << false;
        QTest::newRow("maximised") << "100 50 900 600 max" << QRect(100, 50, 900, 600) << true;
        // x 2000 lies on the second screen, which starts at x 1920, so the place is kept as
        // stored.
        QTest::newRow("on the second screen") << "2000 100 800 600" << QRect(2000, 100, 800, 600) << false;
        // The window reaches to x 2200, across the edge between the screens. It is moved left by
        // 280 so that it ends at x 1920, the first screen's right edge, while y stays 700.
        QTest::newRow("sticking out is moved in")
            << "1800 700 400 300" << QRect(1520, 700, 400, 300) << false;
        // 3000 by 2000 is shrunk to 1920 by 1040, the size of the first screen.
        QTest::newRow("larger than its screen") << "0 0 3000 2000" << QRect(0, 0, 1920, 1040) << false;
        // x 5000 lies beyond 3286, the right edge of the second screen, so nothing of the window
        // is on any screen.
        QTest::newRow("off every screen") << "5000 100 800 600" << QRect() << false;
        // The window's top at y -400 is above every screen, so it is centred instead.
        QTest::newRow("title bar above the screen") << "100 -400 800 600" << QRect() << false;
        // At x -780 with width 800, only 20 pixels reach the first screen, so it is centred
        // instead.
        QTest::newRow("only a sliver on screen") << "-780 100 800 600" << QRect() << false;
        QTest::newRow("empty") << "" << QRect() << false;
        QTest::newRow("malformed") << "100 50 wide 600" << QRect() << false;
        // Empty, malformed and zero-width texts produce no usable place, so fitted stays null and
        // is compared as a null QRect.
        QTest::newRow("no size") << "100 50 0 600" << QRect() << false;
    }
    void window_place_on_the_screens() {
        QFETCH(QString, stored);
        QFETCH(QRect, placed);
        QFETCH(bool, maximized);
        // The first screen is 1920 by 1040 at the origin; the second, 1366 by 728, lies to its
        // right.
        const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1366, 728)};
        const std::optional<window_place> place = window_place_of(stored);
        const std::optional<QRect> fitted = place ? fitted_to_screens(place->normal, screens) : std::nullopt;
        QCOMPARE(fitted.value_or(QRect()), placed);
        if (fitted) {
            QCOMPARE(place->maximized, maximized);
            // When the place fits, writing it back as text must give exactly the stored string,
            // including " max".
            QCOMPARE(window_place_text(*place), stored);
        }
    }
};

// Runs without a GUI application, so aboutToQuit is invoked on the core application instance.
QTEST_GUILESS_MAIN(test_settings_store)
#include "test_settings_store.moc"
