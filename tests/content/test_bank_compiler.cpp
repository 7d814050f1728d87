/*
 * Runs the bank compiler, whose path the build passes in as ZELTO_BANKC, as a child process on
 * small banks written into temporary folders, and judges it by exit code, standard error and
 * whether the generated source file exists. The helpers write, products and bank build that folder
 * tree from TOML text. Data-driven rows cover refusals, pass marks and the linter's reports.
 * content_keys runs the compiler and reads each question's key back out of the generated file to
 * show which edits change a key. spread_order calls bankc::spread_order in-process and checks how
 * evenly it spreads categories over every prefix of the stored order.
 */
#include "question_order.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <numeric>

// The bank compiler refuses a bank that breaks a rule and names file, question and
// reason; a sound bank compiles.
class test_bank_compiler : public QObject {
    Q_OBJECT

    static void write(const QString& path, const QString& text) {
        // QFile::open does not create folders, so nested targets such as data/zeltodata/labs/...
        // need their parent path made first.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // QVERIFY inside a void helper records the failure and returns from write only; the
        // calling test goes on.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    // A products file with one bank, "one", whose sources array is %1 (for example ["src"], a
    // folder under banks/), plus one selection of that bank and exam options that name it three
    // times.
    static QString products(const QString& sources) {
        return QStringLiteral("data_word = \"zeltodata\"\nmulti_exam_part_number = \"9900\"\n"
                              "[[bank]]\nid = \"one\"\nsources = %1\npart_number = \"1234\"\n"
                              "[[selection]]\npart_number = \"1234\"\nbank = \"one\"\n"
                              "[exam_options]\nbanks = [\"one\", \"one\", \"one\"]\n"
                              "captions = [\"a\", \"b\", \"c\"]\n")
            .arg(sources);
    }
    // The smallest bank.toml the compiler takes, with one category whose file is `file`; a row
    // passes "../outside.toml" here to test the folder rule.
    static QString bank(const QString& file) {
        return QStringLiteral(
                   "[exam]\ntitle = \"T\"\nrelease = \"1.00\"\ndescription = \"D\"\n"
                   "author_contact = \"a@example.com\"\n[[category]]\nname = \"C\"\nfile = \"%1\"\n")
            .arg(file);
    }

  private slots:
    // Each row holds the questions file text, the expected error (empty means the bank must
    // compile), the sources array and the category file name; the error is matched as a substring
    // of standard error, so rows pin only the part of the message they care about.
    void compile_data() {
        QTest::addColumn<QString>("questions");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("products_sources");
        QTest::addColumn<QString>("category_file");
        const char* const sources = "[\"src\"]";
        const char* const file = "questions.toml";
        // A valid single-answer question, reused by rows that must get past the question checks or
        // need a duplicate.
        const QString ok_question = QStringLiteral("[[question]]\nstyle = \"single_answer\"\nstem = "
                                                   "\"First?\"\nanswers = [\"A\", \"B\"]\ncorrect = [1]\n"
                                                   "explanation = \"Because.\"\n");
        // Empty error: this bank must compile and produce its output file.
        QTest::newRow("sound bank") << ok_question << QString() << QString(sources) << QString(file);
        // The message counts questions from 1 and names the source file, so the bad second
        // question is "question 2".
        QTest::newRow("unknown style")
            << ok_question +
                   "[[question]]\nstyle = \"essay\"\nstem = \"Second?\"\nanswers = [\"A\"]\ncorrect = [1]\n"
                   "explanation = \"x\"\n"
            << "questions.toml:question 2: unknown style \"essay\"" << QString(sources) << QString(file);
        // A multi_answer question with no correct list at all.
        QTest::newRow("choice without correct flag")
            << "[[question]]\nstyle = \"multi_answer\"\nstem = \"S?\"\nanswers = [\"A\", \"B\"]\nexplanation "
               "= \"x\"\n"
            << "questions.toml:question 1: a choice question needs a correct flag" << QString(sources)
            << QString(file);
        // correct = [3] when only one answer is written.
        QTest::newRow("correct flag on an empty slot")
            << "[[question]]\nstyle = \"single_answer\"\nstem = \"S?\"\nanswers = [\"A\"]\ncorrect = [3]\n"
               "explanation = \"x\"\n"
            << "correct slot 3 names no answer" << QString(sources) << QString(file);
        // Seven answers, one over the limit of six that the message states.
        QTest::newRow("too many answers")
            << "[[question]]\nstyle = \"single_answer\"\nstem = "
               "\"S?\"\nanswers = [\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\"]\n"
               "correct = [1]\nexplanation = \"x\"\n"
            << "too many answers (7; at most 6)" << QString(sources) << QString(file);
        // The same question twice: the first is kept and the second is reported as the duplicate.
        QTest::newRow("duplicate stem")
            << ok_question + ok_question << "questions.toml:question 2: duplicate stem" << QString(sources)
            << QString(file);
        // No diagram file of that name is written anywhere in the temporary tree.
        QTest::newRow("missing diagram")
            << "[[question]]\nstyle = \"single_answer\"\nstem = \"S?\"\nanswers = [\"A\"]\ncorrect = [1]\n"
               "explanation = \"x\"\ndiagrams = [\"nowhere.svg\"]\n"
            << "diagram file \"nowhere.svg\" is not in" << QString(sources) << QString(file);
        // The expected message names "none.txt", the second entry of the exhibits list.
        QTest::newRow("missing exhibit")
            << "[[question]]\nstyle = \"single_answer\"\nstem = \"S?\"\nanswers = [\"A\"]\ncorrect = [1]\n"
               "explanation = \"x\"\nexhibits = [\"\", \"none.txt\"]\n"
            << "exhibit file \"none.txt\" is not in" << QString(sources) << QString(file);
        // A device-simulator answer must be "[key]value" or "key=value"; "hostname lab1" is
        // neither.
        QTest::newRow("device key in neither form")
            << "[[question]]\nsimulator = \"device\"\nstem = \"S?\"\nanswers = [\"hostname "
               "lab1\"]\nexplanation = \"x\"\n"
            << "device-simulator key \"hostname lab1\" is in neither bracket nor equals form"
            << QString(sources) << QString(file);
        // "colour" is checked against device_sim_keys.txt, which compile copies from the source
        // tree.
        QTest::newRow("device key not in the contract")
            << "[[question]]\nsimulator = \"device\"\nstem = \"S?\"\nanswers = "
               "[\"[colour]blue\"]\nexplanation = \"x\"\n"
            << "device-simulator key \"colour\" is not in device_sim_keys.txt" << QString(sources)
            << QString(file);
        // This static_routes value holds two routes and runs past the 59-character limit the
        // message names.
        QTest::newRow("device value the grader cannot read whole")
            << "[[question]]\nsimulator = \"device\"\nstem = \"S?\"\n"
               "answers = [\"static_routes=0.0.0.0 0.0.0.0 203.0.113.1;10.20.0.0 255.255.0.0 172.16.0.2\"]\n"
               "explanation = \"x\"\n"
            << "device-simulator value of \"static_routes\" is longer than the 59 characters"
            << QString(sources) << QString(file);
        // Both answer forms may share one question, and a space after the equals sign is still
        // accepted.
        QTest::newRow("device keys in both forms") << "[[question]]\nsimulator = \"device\"\nstem = \"S?\"\n"
                                                      "answers = [\"[hostname]R1\", \"fa0_0_ip= 10.0.0.1\"]\n"
                                                      "explanation = \"x\"\n"
                                                   << QString() << QString(sources) << QString(file);
        // A Linux-lab question without lab, clue or answers; each row appends the ones it tests.
        const QString lab_question = QStringLiteral("[[question]]\nsimulator = \"linux\"\nstem = \"L?\"\n"
                                                    "explanation = \"x\"\n");
        // sound.linux exists (compile writes it), the clue is present, and the mode: and line2:
        // keys are ones the checker produces.
        QTest::newRow("sound Linux lab")
            << lab_question +
                   "lab = \"sound\"\nclue = \"chmod 2770 /srv/a\"\n"
                   "answers = [\"mode:/srv/a=2770\", \"line2:/etc/fstab=/dev/vdb1 /srv ext4 defaults 0 2\"]\n"
            << QString() << QString(sources) << QString(file);
        // "size:" is a key kind the lab's checker does not produce.
        QTest::newRow("Linux lab key the checker cannot produce")
            << lab_question + "lab = \"sound\"\nclue = \"true\"\nanswers = [\"size:/srv/a=3\"]\n"
            << "Linux lab key \"size:/srv/a\" is none the lab's checker produces" << QString(sources)
            << QString(file);
        // Linux lab answers take only key=value; the bracket form of device questions is refused.
        QTest::newRow("Linux lab key in bracket form")
            << lab_question + "lab = \"sound\"\nclue = \"true\"\nanswers = [\"[user:ann]yes\"]\n"
            << "Linux lab key \"[user:ann]yes\" must be key=value" << QString(sources) << QString(file);
        // No nolab.linux is written, so the lab file cannot be found.
        QTest::newRow("Linux lab without its lab file")
            << lab_question + "lab = \"nolab\"\nclue = \"true\"\nanswers = [\"user:ann=yes\"]\n"
            << "lab file \"labs/nolab.linux\" is not in the data folder" << QString(sources) << QString(file);
        // The only thing missing is the clue line, and the compiler reports it as the solution
        // script.
        QTest::newRow("Linux lab without a solution")
            << lab_question + "lab = \"sound\"\nanswers = [\"user:ann=yes\"]\n"
            << "a Linux lab needs its solution script" << QString(sources) << QString(file);
        // acl.linux has "ids = mapped" before its [setup] section and "ids=faked" inside it; this
        // row expects the ACL keys to pass with that file.
        QTest::newRow("sound Linux lab with ACL keys")
            << lab_question + "lab = \"acl\"\nclue = \"setfacl -m u:ann:rw /srv/a\"\n"
                              "answers = [\"acl:/srv/a=user:ann:rw-\", \"defacl2:/srv/a=mask::rwx\", "
                              "\"acl3:/srv/a=group::r-x\"]\n"
            << QString() << QString(sources) << QString(file);
        // sound.linux has no ids line, so ACL keys are refused there.
        QTest::newRow("ACL key in a lab without mapped ids")
            << lab_question + "lab = \"sound\"\nclue = \"true\"\nanswers = [\"acl:/srv/a=user:ann:rw-\"]\n"
            << "Linux lab key \"acl:/srv/a\" needs ids=mapped in the lab file" << QString(sources)
            << QString(file);
        // A named mask entry is a value the row expects the checker never to report.
        QTest::newRow("ACL value the checker never reports")
            << lab_question + "lab = \"acl\"\nclue = \"true\"\nanswers = [\"acl:/srv/a=mask:ann:rw-\"]\n"
            << "Linux lab value \"mask:ann:rw-\" of \"acl:/srv/a\" is none the lab's checker reports"
            << QString(sources) << QString(file);
        // badids.linux sets ids=real, which is neither allowed value.
        QTest::newRow("lab file with unknown ids")
            << lab_question + "lab = \"badids\"\nclue = \"true\"\nanswers = [\"user:ann=yes\"]\n"
            << "the lab file's ids=real is neither faked nor mapped" << QString(sources) << QString(file);
        // fill_in_the_blank with no explanation line.
        QTest::newRow("no explanation")
            << "[[question]]\nstyle = \"fill_in_the_blank\"\nstem = \"S?\"\nanswers = [\"A\"]\n"
            << "the explanation is empty" << QString(sources) << QString(file);
        // The parser's own wording is not pinned; only the file name prefix must appear.
        QTest::newRow("broken TOML") << "[[question]\nstyle = "
                                     << "questions.toml:" << QString(sources) << QString(file);
        // A bank reaches no file outside its own folder.
        QTest::newRow("category file outside the bank")
            << ok_question << "category file \"../outside.toml\" must be a plain file name"
            << QString(sources) << "../outside.toml";
        // Sources must be plain folder names under banks/, with no "..".
        QTest::newRow("source outside the banks folder")
            << ok_question << "source \"../banks/src\" must be the plain name of a folder"
            << "[\"../banks/src\"]" << QString(file);
        // An empty sources array; this message is prefixed with the bank's id instead of a file.
        QTest::newRow("bank without a source") << ok_question << "bank one: a bank needs at least one source"
                                               << "[]" << QString(file);
    }
    // Lays out banks/ and data/zeltodata as the compiler expects, then runs it with the banks
    // folder, the data folder and the output path.
    void compile() {
        QFETCH(QString, questions);
        QFETCH(QString, error);
        QFETCH(QString, products_sources);
        QFETCH(QString, category_file);
        QTemporaryDir dir;
        const QString banks = dir.filePath("banks");
        const QString data = dir.filePath("data");
        QDir().mkpath(data + "/zeltodata");
        write(banks + "/products.toml", products(products_sources));
        // The real key contract, so the device rows are checked against the same list the program
        // ships with.
        QFile::copy(QStringLiteral(ZELTO_SOURCE_DIR "/banks/device_sim_keys.txt"),
                    banks + "/device_sim_keys.txt");
        // The three lab files differ in their ids lines: sound has none, acl is mapped, badids is
        // real.
        write(data + "/zeltodata/labs/sound.linux", "host=sound\n");
        write(data + "/zeltodata/labs/acl.linux", "host=acl\n ids = mapped\n[setup]\nids=faked\n");
        write(data + "/zeltodata/labs/badids.linux", "ids=real\n");
        write(banks + "/src/bank.toml", bank(category_file));
        write(banks + "/src/questions.toml", questions);
        // A questions file outside the bank's folder that a bank must not reach.
        write(dir.filePath("outside.toml"), questions);
        QProcess bankc;
        // The compiler takes three arguments: banks folder, data folder and generated file path.
        bankc.start(QStringLiteral(ZELTO_BANKC), {banks, data, dir.filePath("out/banks.cpp")});
        // A compiler that hangs for 30 seconds fails the row instead of blocking the run.
        QVERIFY(bankc.waitForFinished(30000));
        // Only standard error is read, since refusals are reported there.
        const QString output = QString::fromUtf8(bankc.readAllStandardError());
        if (error.isEmpty()) {
            QVERIFY2(bankc.exitCode() == 0, qPrintable(output));
            QVERIFY(QFile::exists(dir.filePath("out/banks.cpp")));
        } else {
            QCOMPARE(bankc.exitCode(), 1);
            QVERIFY2(output.contains(error), qPrintable(output));
            // A refused bank must leave no partial generated file.
            QVERIFY(!QFile::exists(dir.filePath("out/banks.cpp")));
        }
    }

    // The content keys of a compiled bank, in question order.
    static QStringList content_keys(const QString& questions) {
        // Errors are not checked here; a failed compile gives an empty list, which the callers'
        // size and order comparisons then catch.
        QTemporaryDir dir;
        const QString banks = dir.filePath("banks");
        QDir().mkpath(dir.filePath("data/zeltodata"));
        write(banks + "/products.toml", products("[\"src\"]"));
        write(banks + "/src/bank.toml", bank("questions.toml"));
        write(banks + "/src/questions.toml", questions);
        QProcess bankc;
        bankc.start(QStringLiteral(ZELTO_BANKC), {banks, dir.filePath("data"), dir.filePath("banks.cpp")});
        bankc.waitForFinished(30000);
        QFile out(dir.filePath("banks.cpp"));
        out.open(QIODevice::ReadOnly);
        QStringList keys;
        // Each key is read as 16 lowercase hex characters in quotes followed by "},", in the order
        // they appear in the generated file.
        const QRegularExpression key(QStringLiteral("\"([0-9a-f]{16})\"\\},"));
        for (auto it = key.globalMatch(QString::fromUtf8(out.readAll())); it.hasNext();) {
            keys << it.next().captured(1);
        }
        return keys;
    }

    // A question keeps its key when the source is reordered (questions and answers)
    // and gets a new one when what it asks changes.
    void content_key_survives_reordering() {
        // Builds one single-answer question from a stem, an answers array and a correct array.
        const auto q = [](const char* stem, const char* answers, const char* correct) {
            return QStringLiteral("[[question]]\nstyle = \"single_answer\"\nstem = \"%1\"\nanswers = %2\n"
                                  "correct = %3\nexplanation = \"x\"\n")
                .arg(stem, answers, correct);
        };
        // Two different questions must get different keys.
        const QStringList first =
            content_keys(q("One?", "[\"A\", \"B\"]", "[1]") + q("Two?", "[\"C\", \"D\"]", "[2]"));
        QCOMPARE(first.size(), 2);
        QVERIFY(first[0] != first[1]);
        // Questions swapped and answers reversed, with correct moved so it still names the same
        // text: "Two?" [D, C] with correct 1 is still D. The keys must therefore follow the
        // questions.
        const QStringList moved =
            content_keys(q("Two?", "[\"D\", \"C\"]", "[1]") + q("One?", "[\"B\", \"A\"]", "[2]"));
        QCOMPARE(moved, (QStringList{first[1], first[0]}));
        // The first stem changes, and the second's answers change from C, D to C, E, so its
        // correct answer becomes E; both keys must change.
        const QStringList edited =
            content_keys(q("One, edited?", "[\"A\", \"B\"]", "[1]") + q("Two?", "[\"C\", \"E\"]", "[2]"));
        QVERIFY(edited[0] != first[0]);
        QVERIFY(edited[1] != first[1]);
    }

    // A pass mark outside 1..100, or not a whole number, is refused with the reason;
    // one inside it reaches the compiled bank.
    void pass_mark_data() {
        // Each row gives a raw TOML value for pass_percent and whether the compiler must accept
        // it.
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("lowest") << "1" << true;
        QTest::newRow("highest") << "100" << true;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("above 100") << "101" << false;
        QTest::newRow("negative") << "-80" << false;
        QTest::newRow("fraction") << "80.5" << false;
        // A quoted "80" is a TOML string, not a number, so it is refused.
        QTest::newRow("text") << "\"80\"" << false;
    }
    void pass_mark() {
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString banks = dir.filePath("banks");
        QDir().mkpath(dir.filePath("data/zeltodata"));
        write(banks + "/products.toml", products("[\"src\"]"));
        // Inserts the pass_percent line right after the [exam] header of the standard bank.
        write(banks + "/src/bank.toml",
              bank("questions.toml").replace("[exam]\n", "[exam]\npass_percent = " + value + "\n"));
        write(banks + "/src/questions.toml",
              "[[question]]\nstyle = \"single_answer\"\nstem = \"First?\"\nanswers = [\"A\", \"B\"]\n"
              "correct = [1]\nexplanation = \"Because.\"\n");
        QProcess bankc;
        bankc.start(QStringLiteral(ZELTO_BANKC), {banks, dir.filePath("data"), dir.filePath("banks.cpp")});
        QVERIFY(bankc.waitForFinished(30000));
        const QString output = QString::fromUtf8(bankc.readAllStandardError());
        QCOMPARE(bankc.exitCode(), accepted ? 0 : 1);
        if (accepted) {
            QFile out(dir.filePath("banks.cpp"));
            QVERIFY(out.open(QIODevice::ReadOnly));
            // the bank's pass mark, followed by its table of written places
            QVERIFY(QString::fromUtf8(out.readAll()).contains(", " + value + ", bank_0_written_places};"));
        } else {
            // Every refused value, whether zero, negative, fractional or text, gets this same
            // message.
            QVERIFY2(output.contains("bank.toml: pass_percent must be a whole number from 1 to 100"),
                     qPrintable(output));
            QVERIFY(!QFile::exists(dir.filePath("banks.cpp")));
        }
    }

    // The linter on a small fixture bank per check: exactly the questions listed are
    // reported, each by file, line and number; faults keep the banks from compiling
    // (unless reported as warnings while banks are brought up to them), warnings do not.
    void linter_data() {
        // Each row names a fixture folder, the text every report of its check contains, the
        // expected reports in order, whether they are faults, and the summary line on standard
        // output.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("finding");      // the text every report of the check holds
        QTest::addColumn<QStringList>("reported"); // "file:line: question N" of each report
        QTest::addColumn<bool>("fault");
        QTest::addColumn<QString>("share"); // the line printed for the fixture's first source
        QTest::newRow("give-away key")
            << "give_away"
            << "the key gives itself away"
            << QStringList{"bank/questions.toml:5: question 1", "bank/questions.toml:33: question 5"} << true
            << "bank: the key is the unique longest option in 4 of 5 single-answer questions (80.0%)";
        QTest::newRow("choice named by its place")
            << "position_words"
            << "names a choice by its place"
            << QStringList{"bank/questions.toml:5: question 1", "bank/questions.toml:12: question 2"} << true
            << "bank: the key is the unique longest option in 1 of 3 single-answer questions (33.3%)";
        QTest::newRow("(Choose N) against the keys")
            << "choose_count"
            << "the stem says \"(Choose two.)\" but the question has"
            << QStringList{"bank/questions.toml:3: question 1", "bank/questions.toml:10: question 2"} << true
            << "bank: the key is the unique longest option in 0 of 1 single-answer questions (0.0%)";
        // The six facts the combined track once asked twice, with two pairs close in topic
        // that ask different facts and a rewrite that asks another fact in the same words.
        QStringList overlaps;
        // Line numbers within the overlap fixture's security source; the first source,
        // fundamentals, shows up only in the share line.
        for (const char* line : {"8: question 1", "22: question 2", "36: question 3", "44: question 4",
                                 "53: question 5", "68: question 6"}) {
            overlaps << QStringLiteral("security/questions.toml:") + line;
        }
        QTest::newRow("the same question twice in one product")
            << "overlap"
            << "already asks in the same product" << overlaps << true
            << "fundamentals: the key is the unique longest option in 2 of 5 single-answer questions (40.0%)";
        // fault is false: these reports come out as warnings, and the lint run exits 0.
        QTest::newRow("fill-in spellings")
            << "fill_in_spellings"
            << "accepts"
            << QStringList{"bank/questions.toml:4: question 1", "bank/questions.toml:16: question 3",
                           "bank/questions.toml:28: question 5", "bank/questions.toml:34: question 6"}
            << false << "bank: the key is the unique longest option in 0 of 0 single-answer questions (0.0%)";
    }
    // Lints a fixture bank from the source tree against the real data folder, then compiles the
    // same bank with and without faults downgraded to warnings.
    void linter() {
        QFETCH(QString, fixture);
        QFETCH(QString, finding);
        QFETCH(QStringList, reported);
        QFETCH(bool, fault);
        QFETCH(QString, share);
        const QString root = QStringLiteral(ZELTO_SOURCE_DIR "/tests/fixtures/banks/lint/") + fixture;
        const QString data = QStringLiteral(ZELTO_SOURCE_DIR "/data");
        const auto run = [](const QStringList& arguments) {
            QProcess bankc;
            bankc.start(QStringLiteral(ZELTO_BANKC), arguments);
            bankc.waitForFinished(30000);
            return bankc.exitCode();
        };
        QProcess lint;
        lint.start(QStringLiteral(ZELTO_BANKC), {"--lint", root, data});
        QVERIFY(lint.waitForFinished(30000));
        const QString errors = QString::fromUtf8(lint.readAllStandardError());
        QCOMPARE(lint.exitCode(), fault ? 1 : 0);
        QStringList found;
        // Group 1 is the optional "warning: " prefix, and group 2 lazily takes everything up to
        // the first ": question N". For "warning: /x/bank/q.toml:4: question 1: accepts…" that is
        // "/x/bank/q.toml:4: question 1".
        static const QRegularExpression place(QStringLiteral("^(warning: )?(.*?: question \\d+): "));
        for (const QString& line : errors.split('\n')) {
            if (line.contains(finding)) {
                const auto match = place.match(line);
                QVERIFY2(match.hasMatch(), qPrintable(line));
                // A fault report must have no warning prefix, and a warning report must have one.
                QCOMPARE(match.captured(1).isEmpty(), fault);
                // The fixture root is stripped so paths compare as "bank/questions.toml:5:
                // question 1".
                found << match.captured(2).remove(root + "/");
            }
        }
        // Compared as lists, so the order and number of reports must match exactly, not just the
        // set.
        QVERIFY2(found == reported, qPrintable(errors));
        // The share line is printed on standard output, prefixed with "bankc: ".
        QVERIFY(QString::fromUtf8(lint.readAllStandardOutput()).split('\n').contains("bankc: " + share));

        // A fault keeps the banks from compiling, unless faults are reported as warnings.
        QTemporaryDir dir;
        const QString out = dir.filePath("banks.cpp");
        // A plain compile of the same fixture exits 1 and writes nothing when the check is a
        // fault.
        QCOMPARE(run({root, data, out}), fault ? 1 : 0);
        QCOMPARE(QFile::exists(out), !fault);
        // With this flag, faults only warn and the output is written.
        QCOMPARE(run({"--lint-faults-as-warnings", root, data, out}), 0);
        QVERIFY(QFile::exists(out));
    }

    // The order a bank stores its questions in: every first n of the whole bank and of
    // each of the four quizzes that take every fourth slot (up to a quarter of the bank,
    // the quiz length) holds each category n * share times rounded down or up, share
    // being its part of the bank; each category's questions keep their written order.
    void spread_order_data() {
        // sizes gives the number of questions in each category; categories are numbered from 1 in
        // that order.
        QTest::addColumn<std::vector<int>>("sizes"); // questions per category, written in blocks
        QTest::addColumn<bool>("interleaved");       // written round-robin instead of in blocks
        QTest::newRow("four equal") << std::vector<int>{51, 51, 51, 51} << false;
        QTest::newRow("one more in the first") << std::vector<int>{55, 54, 54, 54} << false;
        QTest::newRow("five uneven") << std::vector<int>{38, 38, 38, 37, 37} << false;
        QTest::newRow("two sources, nine") << std::vector<int>{51, 51, 51, 51, 38, 38, 38, 37, 37} << false;
        QTest::newRow("one large, two small") << std::vector<int>{30, 5, 1} << false;
        QTest::newRow("one question each") << std::vector<int>{1, 1, 1, 1, 1, 1, 1} << false;
        QTest::newRow("one category") << std::vector<int>{9} << false;
        QTest::newRow("fewer than four") << std::vector<int>{1, 2} << false;
        QTest::newRow("written round-robin") << std::vector<int>{8, 8, 8, 8} << true;
        // c * 7 % 13 + 1 gives sizes from 1 to 13, for example 1, 8, 3 for c = 0, 1, 2.
        std::vector<int> many(50);
        for (int c = 0; c < 50; ++c) {
            many[c] = c * 7 % 13 + 1;
        }
        QTest::newRow("fifty categories") << many << false;
    }
    void spread_order() {
        QFETCH(std::vector<int>, sizes);
        QFETCH(bool, interleaved);
        std::vector<int> categories;
        // Round-robin writing uses sizes.front() rounds, so it assumes every category has that
        // many questions, as in the {8, 8, 8, 8} row.
        if (interleaved) {
            for (int round = 0; round < sizes.front(); ++round) {
                for (int c = 0; c < int(sizes.size()); ++c) {
                    categories.push_back(c + 1);
                }
            }
        } else {
            for (int c = 0; c < int(sizes.size()); ++c) {
                categories.insert(categories.end(), sizes[c], c + 1);
            }
        }
        // categories[i] is the category of the i-th written question.
        const long total = long(categories.size());

        // order[slot] is the index of the written question stored in that slot.
        const std::optional<std::vector<int>> order = bankc::spread_order(categories);
        QVERIFY(order);
        QCOMPARE(long(order->size()), total);
        std::vector<int> sorted = *order;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> every(categories.size());
        std::iota(every.begin(), every.end(), 0);
        // Sorting the order must give 0..total-1, so every question is stored exactly once.
        QCOMPARE(sorted, every);

        // prefixes of the slots first + k * step, k = 0 .. count - 1
        const auto check = [&](int first, int step, long count, const char* what) {
            // Indexed by category number, from 1 to sizes.size(); index 0 stays unused.
            std::vector<long> seen(sizes.size() + 1, 0);
            std::vector<int> last_of(sizes.size() + 1, -1);
            for (long n = 1; n <= count; ++n) {
                const int question = (*order)[std::size_t(first + (n - 1) * step)];
                const int c = categories[std::size_t(question)];
                ++seen[std::size_t(c)];
                // Written order within a category is checked only for the whole bank, since a
                // quiz's slots skip questions.
                if (step == 1) {
                    QVERIFY2(question > last_of[std::size_t(c)], "a category's questions left their order");
                    last_of[std::size_t(c)] = question;
                }
                for (int k = 1; k <= int(sizes.size()); ++k) {
                    const long size = sizes[std::size_t(k - 1)];
                    // |seen·total − n·size| < total means seen is within 1 of n·size/total, so it
                    // is that value rounded down or up. For sizes {30, 5, 1}, total 36 and n = 10,
                    // category 2 expects 50/36 ≈ 1.39: seen 1 or 2 passes (14 and 22 are under
                    // 36), but 0 or 3 fails (50 and 58).
                    QVERIFY2(
                        std::labs(seen[std::size_t(k)] * total - n * size) < total,
                        qPrintable(QStringLiteral("%1, first %2: category %3 asked %4 times of %5 x %6/%7")
                                       .arg(what)
                                       .arg(n)
                                       .arg(k)
                                       .arg(seen[std::size_t(k)])
                                       .arg(n)
                                       .arg(size)
                                       .arg(total)));
                }
            }
        };
        // Every prefix of the full stored order.
        check(0, 1, total, "the whole bank");
        for (int quiz = 0; quiz < 4; ++quiz) {
            // Quiz q takes slots q, q+4, q+8 and so on; total/4 rounds down, so the last slot
            // stays inside the bank. With 36 questions, quiz 3 ends at slot 3 + 8·4 = 35.
            check(quiz, 4, total / 4, "a quiz");
        }
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(test_bank_compiler)
#include "test_bank_compiler.moc"
