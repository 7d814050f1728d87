/*
 * Checks what a freshly built service_set does when no desktop services are installed: message
 * boxes return an answer that commits nothing, input boxes are cancelled, documents stay closed,
 * and the clock reads the system time. Each test builds its own service_set and announces, through
 * ignoreMessage, the exact warning it expects.
 */
#include "shell/services.h"
#include "support/test_support.h"

#include <QTest>

using namespace zelto;

// Registering the enums lets QTest keep them in data columns and hand them back through QFETCH.
Q_DECLARE_METATYPE(zelto::buttons)
Q_DECLARE_METATYPE(zelto::answer)

// What the program's services do before the windows library installs the desktop's:
// nothing is answered in the student's place with a Yes or an OK that commits.
class test_services : public QObject {
    Q_OBJECT
  private slots:
    void unattended_boxes_answer_the_safe_default_data() {
        QTest::addColumn<buttons>("kind");
        QTest::addColumn<answer>("expected");
        QTest::newRow("OK") << buttons::ok << answer::ok;
        QTest::newRow("OK/Cancel") << buttons::ok_cancel << answer::cancel;
        QTest::newRow("Yes/No") << buttons::yes_no << answer::no;
    }
    void unattended_boxes_answer_the_safe_default() {
        QFETCH(buttons, kind);
        QFETCH(answer, expected);
        service_set fresh;
        // The expected warning gives the box's title in quotes, followed by its text.
        QTest::ignoreMessage(QtWarningMsg, "No screen for the message box \"Exit Program?\": Are you sure?");
        QCOMPARE(
            fresh.dialogs().message(QStringLiteral("Are you sure?"), kind, QStringLiteral("Exit Program?")),
            expected);
    }

    void unattended_input_is_cancelled_and_documents_stay_closed() {
        service_set fresh;
        QTest::ignoreMessage(QtWarningMsg, "No screen for the input box \"Web Based Mail\": Your address?");
        QVERIFY(!fresh.dialogs()
                     .input(QStringLiteral("Your address?"), QStringLiteral("Web Based Mail"),
                            QStringLiteral("jo@example.org"))
                     .has_value());
        QTest::ignoreMessage(QtWarningMsg, "No desktop to open zelto.chm");
        fresh.documents().open(QStringLiteral("zelto.chm"), 1);
    }

    void the_clock_is_the_system_clock() {
        service_set fresh;
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime now = fresh.clock().now();
        // The two reads of the current time bracket the clock's answer, so the test proves it is
        // the system time without fixing what that time is.
        QVERIFY(now >= before && now <= QDateTime::currentDateTime());
    }
};

// The test has no GUI application and no screen, which is why every box here ends in a warning.
QTEST_GUILESS_MAIN(test_services)
#include "test_services.moc"
