/*
 * Checks the text helpers that turn numbers into text and back, round them to whole numbers and
 * trim blanks, as the program's own code calls them. Each `_data` function fills QTest columns
 * whose rows run through the slot of the same name. Some rows expect a run_error to be thrown
 * instead of a value.
 */
#include "shell/basic_text.h"
#include "shell/run_error.h"

#include <QTest>

using namespace zelto;

class test_basic_text : public QObject {
    Q_OBJECT
  private slots:
    void number_forms_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("print");
        // A non-negative number keeps a blank where the sign would go, so 7 gives " 7". The print
        // form appends one more blank: " 7 ".
        QTest::newRow("whole") << 7.0 << " 7"
                               << " 7 ";
        QTest::newRow("zero") << 0.0 << " 0"
                              << " 0 ";
        QTest::newRow("fraction") << 66.7 << " 66.7"
                                  << " 66.7 ";
        // A negative number fills the sign position with its minus, so -3 gives "-3" with no
        // leading blank, and "-3 " when printed.
        QTest::newRow("negative") << -3.0 << "-3"
                                  << "-3 ";
        QTest::newRow("negative fraction") << -0.25 << "-0.25"
                                           << "-0.25 ";
        QTest::newRow("large") << 1000.0 << " 1000"
                               << " 1000 ";
    }
    void number_forms() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, print);
        QCOMPARE(number_text(value), text);
        QCOMPARE(print_number_text(value), print);
    }

    void numeric_value_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // Leading blanks are skipped, and the number at the start is read while anything after it
        // is ignored, so "30 minutes" gives 30.
        QTest::newRow("blanks then number") << "   30" << 30.0;
        QTest::newRow("number then word") << "30 minutes" << 30.0;
        QTest::newRow("sign blank form") << " 1" << 1.0;
        QTest::newRow("decimal") << "5.12" << 5.12;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("negative") << "-5" << -5.0;
        QTest::newRow("plus") << "+8" << 8.0;
        // Text that does not start with a number gives 0 instead of an error: empty text, a word,
        // or a sign with no digits.
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("word") << "abc" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        // Only the space counts as a blank: a tab or a quote before the digits ends the read at
        // once, giving 0.
        QTest::newRow("tab is not a blank") << "\t5" << 0.0;
        QTest::newRow("quoted") << "\"5.20\"" << 0.0;
    }
    void numeric_value() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(zelto::numeric_value(text), value);
    }

    void whole_number_value_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("overflows");
        // Halves round to the even neighbour: 30.5 goes to 30, 31.5 to 32, and -2.5 to -2.
        QTest::newRow("half to even down") << "30.5" << 30 << false;
        QTest::newRow("half to even up") << "31.5" << 32 << false;
        QTest::newRow("below half") << "2.4" << 2 << false;
        QTest::newRow("negative half") << "-2.5" << -2 << false;
        QTest::newRow("text") << "minutes" << 0 << false;
        // The accepted range is that of a 16-bit signed integer, -32768 to 32767; values outside
        // it must throw.
        QTest::newRow("largest") << "32767" << 32767 << false;
        QTest::newRow("smallest") << "-32768" << -32768 << false;
        QTest::newRow("too large") << "99999" << 0 << true;
        QTest::newRow("too small") << "-40000" << 0 << true;
        // A 400-digit number is larger than any double can hold; it must still be reported as an
        // overflow.
        QTest::newRow("long digits") << QString(400, QLatin1Char('9')) << 0 << true;
    }
    void whole_number_value() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(bool, overflows);
        // Overflow rows expect a run_error whose number is overflow and whose description is
        // "Overflow"; reaching QFAIL means nothing was thrown.
        if (overflows) {
            try {
                zelto::whole_number_value(text);
                QFAIL("no overflow reported");
            } catch (const run_error& e) {
                QCOMPARE(e.number(), error_number::overflow);
                QCOMPARE(e.description(), QStringLiteral("Overflow"));
            }
        } else {
            QCOMPARE(int(zelto::whole_number_value(text)), value);
        }
    }

    void trimming_removes_blanks_only() {
        QCOMPARE(trim_blanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
        // Tabs are kept at both ends, and text made only of blanks becomes a null QString.
        QCOMPARE(trim_blanks(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
        QCOMPARE(trim_blanks(QStringLiteral("   ")), QString());
    }

    // strict_number accepts the same " 1" form, but it throws run_error for empty or non-numeric
    // text where numeric_value would give 0.
    void strict_number_rejects_text() {
        QCOMPARE(strict_number(QStringLiteral(" 1")), 1.0);
        QVERIFY_THROWS_EXCEPTION(run_error, strict_number(QString()));
        QVERIFY_THROWS_EXCEPTION(run_error, strict_number(QStringLiteral("yes")));
    }
};

// No application object is created, since these helpers need no event loop.
QTEST_APPLESS_MAIN(test_basic_text)
#include "test_basic_text.moc"
