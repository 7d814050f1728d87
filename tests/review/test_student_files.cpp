// The student's own files: which student a name belongs to, links in the place of
// the files, and saves that fail.

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/exam_fixture.h"
#include "review/history_report.h"
#include "review/results_file.h"
#include "review/unsaved_quiz_files.h"
#include "shell/student_name.h"
#include "support/fault_injection.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace zelto;

namespace {

// Puts the quiz state into the shape of a finished quiz for the student who typed this name: exam
// texts loaded, the cleaned name stored, quiz B loaded from {1, 2} and one right answer. The
// file-name and save calls the tests make next all read this state.
void load_student(const QString& typed) {
    testing::load_exam_texts();
    // The name is stored exactly as normalised_student_name returns it, so every file name derived
    // from quiz_state goes through the cleaning that the names test checks.
    quiz_state.student_name = normalised_student_name(typed);
    testing::load_quiz_b({1, 2});
    quiz_state.right_count = 1;
}

QByteArray read_bytes(const QString& name) {
    QFile file(name);
    // A file that cannot be opened reads as an empty array, not as a failure. A missing file, a
    // folder or a dangling link can therefore be checked with contains() directly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_bytes(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    // QVERIFY returns only from this helper, so when the open fails the calling test goes on after
    // the failure is recorded.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

mode_t permissions(const QString& name) {
    struct stat info {};
    // lstat rather than stat, so a link is examined itself and not its target. Only the 0777
    // permission bits are kept, and 0 means the name could not be examined.
    return ::lstat(QFile::encodeName(name).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// The end of a quiz as the question window runs it: results file, then history.
unsaved_quiz_files finish_quiz() {
    // The label given to each save is what the error log is later searched for. The tell_student
    // call produces the single dialog text the failed-save test expects.
    unsaved_quiz_files unsaved;
    unsaved.save(QStringLiteral("write_results_file()"), [] { write_results_file(); });
    unsaved.save(QStringLiteral("save_history()"), [] { save_history({}, {}); });
    unsaved.tell_student();
    return unsaved;
}

} // namespace

class test_student_files : public QObject {
    Q_OBJECT

  private slots:
    // --- names ---------------------------------------------------------------

    void names_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");      // as the quiz uses and stores it
        QTest::addColumn<QString>("file_name"); // as every file name carries it
        // The rows show the cleaning rules. Letters are uppercased where the script has case, and
        // punctuation and path characters each become one blank. The file name drops the blanks at
        // either end. A name with no letters left becomes STUDENT.
        QTest::newRow("Latin") << "jane"
                               << "JANE"
                               << "JANE";
        QTest::newRow("apostrophe") << "o'neil"
                                    << "O NEIL"
                                    << "O NEIL";
        QTest::newRow("punctuation at the end") << "jane!"
                                                << "JANE "
                                                << "JANE";
        // Each of the three characters in "../" becomes a blank, giving "   X" as the name, and
        // the file name trims those leading blanks to "X".
        QTest::newRow("path characters") << "../x"
                                         << "   X"
                                         << "X";
        QTest::newRow("blanks") << "   "
                                << "STUDENT"
                                << "STUDENT";
        QTest::newRow("punctuation only") << "?!-"
                                          << "STUDENT"
                                          << "STUDENT";
        QTest::newRow("Chinese") << QString::fromUtf8("王伟") << QString::fromUtf8("王伟")
                                 << QString::fromUtf8("王伟");
        QTest::newRow("Chinese, other")
            << QString::fromUtf8("李娜") << QString::fromUtf8("李娜") << QString::fromUtf8("李娜");
        QTest::newRow("accented") << QString::fromUtf8("José") << QString::fromUtf8("JOSÉ")
                                  << QString::fromUtf8("JOSÉ");
        // An e followed by a separate combining acute accent comes out the same as the single
        // precomposed character, so both ways of typing José share one name and one file.
        QTest::newRow("accent typed apart")
            << QString::fromUtf8("Jose\u0301") << QString::fromUtf8("JOSÉ") << QString::fromUtf8("JOSÉ");
        QTest::newRow("unaccented") << "Jos"
                                    << "JOS"
                                    << "JOS";
        QTest::newRow("mixed") << QString::fromUtf8("Zoë/王-2") << QString::fromUtf8("ZOË 王 2")
                               << QString::fromUtf8("ZOË 王 2");
        QTest::newRow("Devanagari with its marks")
            << QString::fromUtf8("अनिल") << QString::fromUtf8("अनिल") << QString::fromUtf8("अनिल");
        // A character outside the basic plane takes two UTF-16 units and survives whole. The '!'
        // becomes a trailing blank that only the file name drops.
        QTest::newRow("beyond the basic plane")
            << QString::fromUtf8("𠀀!") << QString::fromUtf8("𠀀 ") << QString::fromUtf8("𠀀");
    }
    void names() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, file_name);
        QCOMPARE(normalised_student_name(typed), name);
        QCOMPARE(student_file_name(typed), file_name);
        // Cleaning an already cleaned name changes nothing, so callers may pass either the typed
        // or the stored name.
        QCOMPARE(student_file_name(name), file_name); // once cleaned, the name stays
        testing::workspace ws;
        load_student(typed);
        QCOMPARE(history_report_name(), "history.61820." + file_name + ".htm");
        QCOMPARE(results_file_name(), "61820." + file_name + ".results");
    }

    void long_names_stay_within_the_file_system_limit() {
        // The limit counts UTF-8 bytes, not characters. 300 ASCII letters keep 200. 100 Chinese
        // characters keep 66, because 66 × 3 = 198 bytes and a 67th would make 201. Sixty
        // four-byte characters (240 bytes) must also come down to 200 bytes or fewer.
        QCOMPARE(student_file_name(QString(300, QLatin1Char('a'))), QString(200, QLatin1Char('A')));
        const QString chinese = student_file_name(QString(100, QChar(0x738B)));
        QCOMPARE(chinese.toUtf8().size(), 198); // 66 characters of three bytes
        QVERIFY(student_file_name(QString::fromUtf8("𠀀").repeated(60)).toUtf8().size() <= 200);
    }

    void every_student_keeps_a_file_of_their_own() {
        testing::workspace ws;
        for (const char* typed : {"José", "Jos", "王伟", "李娜", "student"}) {
            load_student(QString::fromUtf8(typed));
            // Each student's finish_quiz writes one report and one results file.
            QVERIFY(finish_quiz().any() == false);
        }
        const QStringList files = QDir(ws.path()).entryList({"*.htm", "*.results"}, QDir::Files, QDir::Name);
        // Ten files for five names means no two names collided. José and Jos stay apart, and
        // "student" typed as a name does not clash with the others.
        QCOMPARE(files.size(), 10);
        load_student(QString::fromUtf8("王伟"));
        QVERIFY(read_bytes(history_report_name())
                    .contains(QString::fromUtf8("History Report for 王伟 ").toUtf8()));
        // Two lines, the header and one quiz, show that no other student's quiz was added to this
        // report.
        QCOMPARE(testing::read_lines(history_report_name()).size(), 2);
    }

    void earlier_results_file_of_a_name_ending_in_a_blank_is_read() {
        testing::workspace ws;
        load_student(QStringLiteral("jane!"));
        // The file written here carries the trailing blank of the stored name "JANE ", unlike
        // results_file_name(). Reading it still fills wrong_last_time at the numbers in the second
        // field of the rows whose first field is 1.
        write_bytes(QStringLiteral("61820.JANE .results"), " 1, 1\r\n 0, 2\r\n 1, 3\r\n");
        read_results_file();
        QCOMPARE(quiz_state.wrong_last_time[1], QStringLiteral("1"));
        QCOMPARE(quiz_state.wrong_last_time[3], QStringLiteral("1"));
    }

    void reset_clears_the_files_it_names() {
        testing::workspace ws;
        load_student(QString::fromUtf8("王伟"));
        QVERIFY(!finish_quiz().any());
        load_student(QStringLiteral("jane!"));
        QVERIFY(!finish_quiz().any());
        // A results file under the blank-ending form of the name, which the reset must also
        // remove.
        write_bytes(QStringLiteral("61820.JANE .results"), " 1, 1\r\n");

        for (const char* typed : {"王伟", "jane!"}) {
            load_student(QString::fromUtf8(typed));
            // Answering yes in advance confirms the reset dialog.
            ws.dialogs().set_next_answer(answer::yes);
            reset_history();
            // The message is built from the stored name, so for "jane!" it reads "JANE  history"
            // with two blanks.
            QCOMPARE(ws.dialogs().shown_texts().last(),
                     quiz_state.student_name + " history has been cleared.");
        }
        // Both students' files are gone, including the blank-ending results file written above.
        QCOMPARE(QDir(ws.path()).entryList({"*.htm", "*.results"}, QDir::Files), QStringList());

        // A file that cannot be deleted (a folder in its place) is not said to be.
        QVERIFY(QDir(ws.path()).mkpath(QStringLiteral("history.61820.JANE.htm/inside")));
        // The current student is still "jane!", whose report name is now a non-empty folder.
        ws.dialogs().set_next_answer(answer::yes);
        reset_history();
        QCOMPARE(ws.dialogs().shown_texts().last(),
                 "JANE  history could not be cleared: history.61820.JANE.htm could not be deleted.");
        // The failure is logged under the name of the call that failed.
        QVERIFY(testing::read_text(QStringLiteral("error.log")).contains("reset_history()"));
    }

    // --- links -------------------------------------------------------------------

    void a_link_in_the_place_of_a_file_is_replaced_not_followed_data() {
        // The three files a finished quiz writes: the report, the results file and the scratch
        // copy temp.hist.
        QTest::addColumn<QString>("file");
        QTest::newRow("history report") << "history.61820.JANE.htm";
        QTest::newRow("results file") << "61820.JANE.results";
        QTest::newRow("scratch copy") << "temp.hist";
    }
    void a_link_in_the_place_of_a_file_is_replaced_not_followed() {
        QFETCH(QString, file);
        testing::workspace ws;
        QTemporaryDir elsewhere;
        // The target lies outside the workspace and is readable by its owner only, so any leak of
        // its lines into the written files would be detectable.
        const QString target = elsewhere.filePath(QStringLiteral("private.txt"));
        write_bytes(target, "secret\r\nlines\r\n");
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::link(target, file));
        load_student(QStringLiteral("jane"));

        QVERIFY(!finish_quiz().any());

        // The target is untouched, and the link has been replaced by a regular file that holds
        // none of its lines.
        QCOMPARE(read_bytes(target), QByteArray("secret\r\nlines\r\n"));
        QVERIFY(!QFileInfo(file).isSymLink());
        QVERIFY(!read_bytes(file).contains("secret"));
        for (const QString& written : {history_report_name(), QStringLiteral("temp.hist")}) {
            QVERIFY2(!read_bytes(written).contains("secret"), qPrintable(written));
        }
        QCOMPARE(testing::read_lines(history_report_name()).size(), 2); // header and this quiz
    }

    void scratch_copy_is_the_owners_alone() {
        testing::workspace ws;
        load_student(QStringLiteral("jane"));
        QVERIFY(!finish_quiz().any());
        // The second save finds temp.hist already present from the first save.
        QVERIFY(!finish_quiz().any());
        // 0600 means read and write for the owner only.
        QCOMPARE(permissions(QStringLiteral("temp.hist")), mode_t(0600));
        // The report keeps the permissions it had.
        QVERIFY(::chmod(QFile::encodeName(history_report_name()).constData(), 0640) == 0);
        // After the report's mode is changed to 0640, one more save must leave that mode as it is
        // rather than recreate the file with new permissions.
        QVERIFY(!finish_quiz().any());
        QCOMPARE(permissions(history_report_name()), mode_t(0640));
    }

    // --- failed saves ------------------------------------------------------------

    void a_failed_save_is_logged_and_told_once_data() {
        // Each fault makes the history save fail in its own way, and the cause column is the
        // wording expected in the dialog and the log.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("report is a folder") << "folder"
                                            << "there is a folder named history.61820.JANE.htm in its place";
        QTest::newRow("no room") << "file size"
                                 << "the file would grow past the size allowed";
        QTest::newRow("working folder deleted") << "deleted"
                                                << "the working folder no longer exists";
    }
    void a_failed_save_is_logged_and_told_once() {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        testing::workspace ws;
        load_student(QStringLiteral("jane"));
        QVERIFY(!finish_quiz().any());
        const QByteArray report = read_bytes(history_report_name());
        ws.dialogs().clear();

        // The limit is held in a pointer so that it can end straight after the quiz is saved,
        // before the report is read back.
        std::unique_ptr<testing::file_size_limit> limit;
        if (fault == QLatin1String("folder")) {
            QVERIFY(QFile::remove(history_report_name()));
            QVERIFY(QDir().mkdir(history_report_name()));
        } else if (fault == QLatin1String("file size")) {
            limit = std::make_unique<testing::file_size_limit>(500);
        } else {
            // Entering a folder and then removing it leaves the process with a current folder that
            // no longer exists.
            QVERIFY(QDir().mkdir(QStringLiteral("gone")));
            QVERIFY(QDir::setCurrent(QStringLiteral("gone")));
            QVERIFY(QDir(ws.path()).rmdir(QStringLiteral("gone")));
        }
        const unsaved_quiz_files unsaved = finish_quiz();
        limit.reset();
        // The current folder is restored so that the log and report are read from the workspace.
        QDir::setCurrent(ws.path());

        QVERIFY(unsaved.any());
        // Exactly one text, naming the score history and the cause, even though more than one save
        // may have failed.
        QCOMPARE(ws.dialogs().shown_texts(),
                 QStringList{"Your score history could not be saved: " + cause +
                             ". The results of this quiz are shown but not recorded."});
        if (fault != QLatin1String("deleted")) { // the error log was in that folder too
            const QString log = testing::read_text(QStringLiteral("error.log"));
            // The log line carries the label passed in finish_quiz together with the cause.
            QVERIFY2(log.contains("save_history() - quest3") && log.contains(cause), qPrintable(log));
        }
        if (fault == QLatin1String("file size")) {
            QCOMPARE(read_bytes(history_report_name()), report); // the earlier report stays
        }
    }

    void a_dangling_link_in_the_place_of_the_report_is_replaced() {
        testing::workspace ws;
        // A dangling link whose target sits in a folder that does not exist.
        QVERIFY(QFile::link(ws.file(QStringLiteral("missing/nowhere.htm")),
                            QStringLiteral("history.61820.JANE.htm")));
        load_student(QStringLiteral("jane"));
        QVERIFY(!finish_quiz().any());
        QVERIFY(!QFileInfo(history_report_name()).isSymLink());
        QCOMPARE(testing::read_lines(history_report_name()).size(), 2);
        // The save replaced the link without following it, since following it would have needed
        // the missing folder.
        QVERIFY(!QFile::exists(ws.file(QStringLiteral("missing"))));
    }
};

// No widget application is needed, because these tests touch only files and dialog texts.
QTEST_GUILESS_MAIN(test_student_files)
#include "test_student_files.moc"
