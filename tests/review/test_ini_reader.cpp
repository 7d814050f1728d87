/*
 * Checks how read_ini_value finds one value in an INI file. A table of file contents, section, key
 * and expected text drives one test; a missing section, key or file gives back the file's own
 * path, and every result is cut to 59 characters. The remaining tests cover find_file_any_case for
 * names that differ only in case, and read_out_ini, which looks up out.ini in the folder held in
 * program_folders.app_folder. Each test runs in its own testing::workspace.
 */
#include "quiz/quiz_state.h"
#include "quiz/simulator.h"
#include "review/file_name_case.h"
#include "shell/ini_reader.h"
#include "shell/program_folders.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace zelto;

namespace {

// QVERIFY returns only from this helper, so a failed open is recorded while the caller carries on.
// The QFile closes when it leaves scope, so the bytes are on disk before the reader opens the
// file.
void write_bytes(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class test_ini_reader : public QObject {
    Q_OBJECT
  private slots:
    void reads_like_the_private_profile_reader_data() {
        // The rows cannot carry the file's path, because it exists only once the test function has
        // made its workspace; the placeholder is swapped in there.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // "<path>" stands for the file's own path

        const QByteArray seventy(70, 'x');
        QTest::newRow("plain value") << QByteArray("[general]\r\nhostname=R1\r\n") << "general"
                                     << "hostname"
                                     << "R1";
        QTest::newRow("missing section gives the path")
            << QByteArray("[general]\r\nhostname=R1\r\n") << "Answer"
            << "result"
            << "<path>";
        QTest::newRow("missing key gives the path") << QByteArray("[general]\r\nhostname=R1\r\n") << "general"
                                                    << "domain_name"
                                                    << "<path>";
        // 70 characters in and 59 out: a value is cut to the same 59-character limit that cuts a
        // returned path in missing_file_gives_its_path_cut_to_the_buffer.
        QTest::newRow("70 characters come back as 59")
            << QByteArray("[general]\r\nlong=" + seventy + "\r\n") << "general"
            << "long" << QString(59, 'x');
        // Blanks are trimmed on both sides of the key and of the value, and on both sides of the
        // equals sign.
        QTest::newRow("blanks around the value and the equals sign")
            << QByteArray("[general]\r\n  vty_login   =   local   \r\n") << "general"
            << "vty_login"
            << "local";
        QTest::newRow("tabs around the value")
            << QByteArray("[general]\r\nssh_version=\t2\t\r\n") << "general"
            << "ssh_version"
            << "2";
        // Section and key names match whatever their case, whether the upper case is in the file
        // or in the request. The value's own case is kept, as the "value case is kept" row shows.
        QTest::newRow("upper-case section and key names in the file")
            << QByteArray("[ANSWER]\r\nRESULT=Success\r\n") << "Answer"
            << "result"
            << "Success";
        QTest::newRow("upper-case section and key names asked")
            << QByteArray("[Answer]\r\nresult=Failure\r\n") << "ANSWER"
            << "RESULT"
            << "Failure";
        QTest::newRow("value case is kept") << QByteArray("[Answer]\r\nresult=success\r\n") << "Answer"
                                            << "result"
                                            << "success";
        QTest::newRow("empty value") << QByteArray("[general]\r\nenable_secret=\r\n") << "general"
                                     << "enable_secret"
                                     << "";
        // Quotes are dropped only in pairs that enclose the value; a lone opening quote stays part
        // of it.
        QTest::newRow("surrounding quotes are dropped")
            << QByteArray("[general]\r\nbanner_motd=\"Authorized only\"\r\n") << "general"
            << "banner_motd"
            << "Authorized only";
        QTest::newRow("a lone quote stays") << QByteArray("[general]\r\nx=\"open\r\n") << "general"
                                            << "x"
                                            << "\"open";
        // The explicit length keeps the bytes after the NUL, where the const char* constructor
        // alone would stop. The reader must return only what comes before the NUL.
        QTest::newRow("value cut at its first NUL")
            << QByteArray("[general]\r\nhostname=R1\0junk\r\n", 25) << "general"
            << "hostname"
            << "R1";
        // Only the first equals sign splits the key from the value, so "rip=a=b" gives "a=b".
        QTest::newRow("the text after the first equals sign")
            << QByteArray("[general]\r\nrip=a=b\r\n") << "general"
            << "rip"
            << "a=b";
        QTest::newRow("comment lines are skipped")
            << QByteArray("[general]\r\n;hostname=old\r\nhostname=new\r\n") << "general"
            << "hostname"
            << "new";
        // A key counts only under its own section; finding it under [other] still gives the path.
        QTest::newRow("a key of another section does not count")
            << QByteArray("[other]\r\nresult=Success\r\n[Answer]\r\nx=1\r\n") << "Answer"
            << "result"
            << "<path>";
        // When a key appears twice, the first line wins, not the last.
        QTest::newRow("the first line of a key decides")
            << QByteArray("[Answer]\r\nresult=Failure\r\nresult=Success\r\n") << "Answer"
            << "result"
            << "Failure";
        QTest::newRow("lines ending in LF only") << QByteArray("[Answer]\nresult=Success\n") << "Answer"
                                                 << "result"
                                                 << "Success";
    }
    void reads_like_the_private_profile_reader() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        testing::workspace ws;
        const QString file = ws.file(QStringLiteral("out.ini"));
        // The "<path>" rows compare against the whole path, so it must be shorter than the 59
        // characters a result is cut to.
        QVERIFY(file.size() < 59);
        write_bytes(file, content);
        // The row's placeholder becomes the real path only here, after the workspace exists.
        if (expected == QLatin1String("<path>")) {
            expected = file;
        }
        QCOMPARE(read_ini_value(section, key, file), expected);
    }

    void missing_file_gives_its_path_cut_to_the_buffer() {
        testing::workspace ws;
        const QString near = ws.file(QStringLiteral("gone.ini"));
        // A missing file short enough for the limit comes back whole.
        QCOMPARE(read_ini_value(QStringLiteral("Answer"), QStringLiteral("result"), near), near);
        const QString deep = ws.file(QStringLiteral("a_folder_name_long_enough_to_pass_the_buffer/out.ini"));
        // The folder of this path is never created. Its path passes 59 characters, and only its
        // first 59 come back.
        QVERIFY(deep.size() > 59);
        QCOMPARE(read_ini_value(QStringLiteral("Answer"), QStringLiteral("result"), deep), deep.left(59));
    }

    void file_name_matched_without_regard_to_case() {
        testing::workspace ws;
        write_bytes(ws.file(QStringLiteral("OUT.ini")), "[Answer]\r\nresult=Success\r\n");
        // Only OUT.ini exists, so the lookup returns that spelling. read_ini_value, given
        // "out.ini", reads it as well.
        QCOMPARE(find_file_any_case(ws.path(), QStringLiteral("out.ini")),
                 ws.file(QStringLiteral("OUT.ini")));
        QCOMPARE(read_ini_value(QStringLiteral("Answer"), QStringLiteral("result"),
                                ws.file(QStringLiteral("out.ini"))),
                 QStringLiteral("Success"));
        // The spelling asked for wins over another one.
        write_bytes(ws.file(QStringLiteral("out.ini")), "[Answer]\r\nresult=Failure\r\n");
        // Now both spellings exist, and the reader takes out.ini, the exact name asked for.
        QCOMPARE(read_ini_value(QStringLiteral("Answer"), QStringLiteral("result"),
                                ws.file(QStringLiteral("out.ini"))),
                 QStringLiteral("Failure"));
        // When no spelling exists, the asked name comes back joined to the folder, unchanged.
        QCOMPARE(find_file_any_case(ws.path(), QStringLiteral("none.ini")),
                 ws.file(QStringLiteral("none.ini")));
    }

    void out_ini_is_read_from_the_program_folder() {
        testing::workspace ws;
        QDir().mkdir(QStringLiteral("app"));
        // The trailing slash matters because the expected path below is app_folder and "out.ini"
        // joined directly.
        program_folders.app_folder = ws.file(QStringLiteral("app")) + QLatin1Char('/');
        // With no out.ini yet, the result is the expected file path cut to 59 characters, as with
        // read_ini_value.
        QCOMPARE(read_out_ini(QStringLiteral("Answer"), QStringLiteral("result")),
                 (program_folders.app_folder + QStringLiteral("out.ini")).left(59));
        write_bytes(program_folders.app_folder + QStringLiteral("Out.INI"),
                    "[general]\r\nhostname = Branch2 \r\n");
        // A mixed-case file name, a mixed-case section and key in the request, and blanks around
        // the equals sign and the value still find "Branch2".
        QCOMPARE(read_out_ini(QStringLiteral("GENERAL"), QStringLiteral("HostName")),
                 QStringLiteral("Branch2"));
    }
};

QTEST_GUILESS_MAIN(test_ini_reader)
#include "test_ini_reader.moc"
