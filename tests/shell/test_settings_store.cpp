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
};

QTEST_GUILESS_MAIN(test_settings_store)
#include "test_settings_store.moc"
