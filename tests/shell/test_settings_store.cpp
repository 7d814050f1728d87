#include "setup/quiz_options.h"
#include "shell/settings_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QTest>

using namespace zelto;

class test_settings_store : public QObject {
    Q_OBJECT
  private slots:
    void round_trip_data() {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("sign blank kept") << "zeltotest"
                                         << "stuff"
                                         << "answerwhenwrong"
                                         << " 1";
        QTest::newRow("key with #") << "zeltotest"
                                    << "stuff"
                                    << "show#answers"
                                    << " 0";
        QTest::newRow("part number section") << "zelto"
                                             << "61820"
                                             << "num_times"
                                             << "4";
        QTest::newRow("empty value") << "zeltotest"
                                     << "order"
                                     << "email"
                                     << "";
        QTest::newRow("quotes and equals") << "zeltotest"
                                           << "stuff"
                                           << "studentname"
                                           << "A \"B\" = C; D";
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
        save_setting(application, section, key, value);
        QCOMPARE(get_setting(application, section, key, QStringLiteral("default")), value);
        // a later run reads the same text: nothing is cached between stores
        QVERIFY(!QDir(ws.config_path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void missing_key_gives_default_unchanged() {
        testing::workspace ws;
        QCOMPARE(get_setting("zeltotest", "stuff", "never", " 12 "), QStringLiteral(" 12 "));
        QCOMPARE(get_setting("nothing", "none", "no", QString()), QString());
        save_setting("zeltotest", "stuff", "other", "x");
        QCOMPARE(get_setting("zeltotest", "stuff", "never", "d"), QStringLiteral("d"));
    }

    void applications_and_sections_are_separate() {
        testing::workspace ws;
        save_setting("zelto", "61820", "num_times", "1");
        save_setting("zelto", "61830", "num_times", "2");
        save_setting("zeltotest", "61820", "num_times", "3");
        QCOMPARE(get_setting("zelto", "61820", "num_times", "0"), QStringLiteral("1"));
        QCOMPARE(get_setting("zelto", "61830", "num_times", "0"), QStringLiteral("2"));
        QCOMPARE(get_setting("zeltotest", "61820", "num_times", "0"), QStringLiteral("3"));
        save_setting("zelto", "61820", "num_times", "5");
        QCOMPARE(get_setting("zelto", "61820", "num_times", "0"), QStringLiteral("5"));
    }

    // Save Settings says that the settings were saved only when the store kept them.
    void save_settings_tells_whether_the_store_kept_them() {
        testing::workspace ws;
        save_settings(quiz_options{});
        QCOMPARE(ws.dialogs().shown_texts(), QStringList{"User Settings have been saved."});
        QCOMPARE(get_setting("zeltotest", "stuff", "savesettings", ""), QStringLiteral("saved"));

        // The store's folder replaced by a file: nothing can be written.
        const QString folder = QDir(ws.config_path()).filePath(QStringLiteral("zelto"));
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString cause =
            QStringLiteral("the settings file %1/zeltotest.ini could not be written").arg(folder);
        QCOMPARE(save_setting("zeltotest", "stuff", "backb", " 1"), std::optional<QString>(cause));
        ws.dialogs().clear();
        save_settings(quiz_options{});
        QCOMPARE(ws.dialogs().shown_texts(), QStringList{"Your settings could not be saved: " + cause + "."});
        const QStringList log = testing::read_lines(QStringLiteral("error.log"));
        QCOMPARE(log.size(), 1); // once, however many values failed
        QVERIFY2(log[0].contains(" - save_settings() - pick_a_quiz75 - ") && log[0].contains(cause),
                 qPrintable(log[0]));
    }
};

QTEST_GUILESS_MAIN(test_settings_store)
#include "test_settings_store.moc"
