/*
 * Tests the dialog simulation player: the parser's refusals, the widgets built for a small printer
 * simulation, grading on OK, the question on Cancel, failures to load and case-blind file names.
 * Each test that opens a window builds a sims_folder, a scratch program folder with the build's
 * .sim files and the printer simulation, and reads the grade back from its OUT.ini. Controls are
 * found by the names the window gives them from screen number and control position, so changing
 * that naming breaks these lookups. The workspace's dialogs() record the messages shown and supply
 * the next reply.
 */
#include "dlgsim_window.h"
#include "shell/ini_reader.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace zelto;
using namespace zelto::dlgsim;

namespace {

// Screen 1 holds a field, a check and a three-option choice (shown as option buttons); screen 2 a
// six-option choice (shown as a list) and a check that is expected clear but ticked at first.
// Solved means Office-Printer, shared, Named users, USB002 and bidirectional support cleared.
const char* small_simulation = "title=Set up the printer share\n"
                               "[screen]\ncaption=Sharing\n"
                               "field=Share name|Office-Printer\n"
                               "check=Share this printer|1\n"
                               "choice=Access|Named users|Everyone,Named users,Nobody\n"
                               "[screen]\ncaption=Ports\n"
                               "choice=Port|USB002|LPT1,LPT2,COM1,COM2,USB001,USB002\n"
                               "check=Enable bidirectional support|0|1\n";

// The Sims folder of a program folder with the simulations of the build and one of the test.
struct sims_folder {
    testing::workspace ws;
    QString folder;

    // The folder ends in "/" so file names can be appended directly; copying the build's
    // simulations lets real_simulation_solved open nf_sw_portsecurity.sim from it.
    sims_folder() {
        folder = ws.file("app/Sims") + "/";
        QDir().mkpath(folder);
        const QDir sims(testing::app_folder() + "Sims");
        for (const QString& file : sims.entryList({"*.sim"}, QDir::Files)) {
            QFile::copy(sims.filePath(file), folder + file);
        }
        testing::write_text(folder + "printer.sim", small_simulation);
    }
    QString result() const { return read_ini_value("Answer", "result", folder + "OUT.ini"); }
};

// Stops the whole run with the missing name, rather than letting a test dereference a null
// pointer.
template <class T> T* control(QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    if (!found) {
        qFatal("no control %s", qPrintable(name));
    }
    return found;
}

// A click on an option button's text, as a student would click it.
void click_option(QRadioButton* option) {
    // A real mouse click at the left of the button, vertically centred, so the button group's
    // exclusive handling runs as it would for a student.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

// The printer task done, with the answers given in the row.
void answer_printer(QWidget* w, const QString& share, bool shared, const QString& access,
                    bool bidirectional) {
    control<QLineEdit>(w, "field_1_1")->setText(share);
    control<QCheckBox>(w, "check_1_2")->setChecked(shared);
    // Only the option whose text matches is clicked; the exclusive group clears the others.
    for (QRadioButton* option : control<QGroupBox>(w, "choice_1_3")->findChildren<QRadioButton*>()) {
        if (option->text() == access) {
            click_option(option);
        }
    }
    // The port is always right, so the row's other four answers alone decide the grade.
    control<QComboBox>(w, "choice_2_1")->setCurrentText("USB002");
    control<QCheckBox>(w, "check_2_2")->setChecked(bidirectional);
}

} // namespace

class test_dialog_sim : public QObject {
    Q_OBJECT
  private slots:
    // Guards that the build's folder was found at all before checking that each file parses,
    // printing its problem on failure.
    void every_simulation_of_the_build_loads() {
        const QDir sims(testing::app_folder() + "Sims");
        const QStringList files = sims.entryList({"*.sim"}, QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString& file : files) {
            const sim_reading reading = read_simulation_file(sims.filePath(file));
            QVERIFY2(reading.simulation, qPrintable(reading.problem));
        }
    }

    // Each row gives the exact problem text; line numbers count from 1 and include the title line,
    // while the empty-screen problem carries no line number.
    void broken_simulations_are_refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("control before a screen") << "title=T\nfield=A|b\n"
                                                 << "line 2: \"field\" comes before the first [screen]";
        QTest::newRow("check state") << "title=T\n[screen]\ncheck=A|yes\n"
                                     << "line 3: a check box's state is 1 (ticked) or 0 (clear)";
        QTest::newRow("expected not an option")
            << "title=T\n[screen]\nchoice=A|C|A,B\n"
            << "line 3: the expected and the first option must be among the options";
        QTest::newRow("no expected value") << "title=T\n[screen]\nfield=Name\n"
                                           << "line 3: a control is written label|expected";
        QTest::newRow("empty screen") << "title=T\n[screen]\ncaption=Empty\n"
                                      << "the screen \"Empty\" has no controls";
        QTest::newRow("unknown control") << "title=T\n[screen]\nslider=A|1\n"
                                         << "line 3: unknown setting \"slider\"";
    }
    void broken_simulations_are_refused() {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const sim_reading reading = parse_simulation_text(text);
        QVERIFY(!reading.simulation);
        QCOMPARE(reading.problem, problem);
    }

    // With no initial option the choice buttons start on the first one, the six-option list on
    // "LPT1", and "|1" ticks the second screen's check, so the dialog starts unsolved.
    void dialog_shows_the_screens_as_set_at_first() {
        sims_folder f;
        auto w = open_dlgsim("61820Qprinter.sim", f.folder);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Set up the printer share"));
        auto* tabs = control<QTabWidget>(w.get(), "screen_tabs");
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QStringLiteral("Ports"));
        QCOMPARE(control<QLineEdit>(w.get(), "field_1_1")->text(), QString());
        QVERIFY(!control<QCheckBox>(w.get(), "check_1_2")->isChecked());
        QVERIFY(control<QRadioButton>(w.get(), "choice_1_3_option_1")->isChecked()); // the first option
        QCOMPARE(control<QComboBox>(w.get(), "choice_2_1")->currentText(),
                 QStringLiteral("LPT1"));                               // six options: a list
        QVERIFY(control<QCheckBox>(w.get(), "check_2_2")->isChecked()); // "|1": ticked at first
        QVERIFY(!w->solved());
    }

    // The rows show the field match ignoring blanks and case ("  office-PRINTER " passes) but not
    // other text ("Office Printer" fails), and that ticking the second screen's check, expected
    // clear, fails.
    void ok_grades_the_settings_data() {
        QTest::addColumn<QString>("share");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<QString>("access");
        QTest::addColumn<bool>("bidirectional");
        QTest::addColumn<QString>("result");
        QTest::newRow("as asked") << "Office-Printer" << true << "Named users" << false << "Success";
        QTest::newRow("field in other case with blanks")
            << "  office-PRINTER " << true << "Named users" << false << "Success";
        QTest::newRow("field with another text")
            << "Office Printer" << true << "Named users" << false << "Failure";
        QTest::newRow("check box left clear")
            << "Office-Printer" << false << "Named users" << false << "Failure";
        QTest::newRow("other option") << "Office-Printer" << true << "Everyone" << false << "Failure";
        QTest::newRow("check box of the second screen")
            << "Office-Printer" << true << "Named users" << true << "Failure";
    }
    void ok_grades_the_settings() {
        QFETCH(QString, share);
        QFETCH(bool, shared);
        QFETCH(QString, access);
        QFETCH(bool, bidirectional);
        QFETCH(QString, result);
        sims_folder f;
        // A leftover result under a lower-case name says Success; afterwards only "OUT.ini" may
        // remain, so a stale file cannot leave a wrong grade behind.
        testing::write_text(f.folder + "out.ini",
                            "[Answer]\r\nresult=Success\r\n"); // another spelling, left over
        auto w = open_dlgsim("61820Qprinter.sim", f.folder);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        answer_printer(w.get(), share, shared, access, bidirectional);
        // OK must close the window without showing any message.
        QTest::mouseClick(control<QPushButton>(w.get(), "ok_button"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(f.ws.dialogs().shown().empty());
        QCOMPARE(QDir(f.folder).entryList({"*.ini"}, QDir::Files), QStringList{"OUT.ini"});
        QCOMPARE(f.result(), result);
    }

    void real_simulation_solved() {
        sims_folder f;
        auto w = open_dlgsim("61820Qnf_sw_portsecurity.sim", f.folder);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        control<QComboBox>(w.get(), "choice_1_1")->setCurrentText("FastEthernet0/7");
        control<QCheckBox>(w.get(), "check_2_1")->setChecked(true);
        control<QLineEdit>(w.get(), "field_2_2")->setText(" 2 ");
        // Shows the second screen before clicking one of its option buttons, as a student would
        // have to.
        control<QTabWidget>(w.get(), "screen_tabs")->setCurrentIndex(1);
        click_option(control<QRadioButton>(w.get(), "choice_2_3_option_2")); // Restrict
        control<QCheckBox>(w.get(), "check_2_4")->setChecked(true);
        QVERIFY(w->solved());
        QVERIFY(w->submit_and_close());
        QCOMPARE(f.result(), QStringLiteral("Success"));
    }

    // Replying yes grades the untouched printer settings, which are wrong, so Failure; replying no
    // writes no result file.
    void cancel_asks_whether_to_submit_data() {
        QTest::addColumn<int>("reply");
        QTest::addColumn<QString>("result");
        QTest::newRow("yes: graded") << int(answer::yes) << "Failure";
        QTest::newRow("no: nothing written") << int(answer::no) << "<none>";
    }
    void cancel_asks_whether_to_submit() {
        QFETCH(int, reply);
        QFETCH(QString, result);
        sims_folder f;
        auto w = open_dlgsim("61820Qprinter.sim", f.folder);
        w->show();
        f.ws.dialogs().set_next_answer(answer(reply));
        QTest::mouseClick(control<QPushButton>(w.get(), "cancel_button"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(f.ws.dialogs().shown_texts(),
                 QStringList{"Do you want to submit your settings before closing?"});
        QCOMPARE(QFile::exists(f.folder + "OUT.ini") ? f.result() : QStringLiteral("<none>"), result);
    }

    // Each case must show exactly one message containing the text given and still write a Failure
    // result.
    void a_simulation_that_cannot_be_loaded_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "61820Qnone.sim"
                                      << "cannot be read";
        QTest::newRow("outside its folder") << "61820Q../zeltodata/x.sim"
                                            << "is not a simulation file name.";
        QTest::newRow("no argument") << ""
                                     << "No simulation was named.";
    }
    void a_simulation_that_cannot_be_loaded() {
        QFETCH(QString, argument);
        QFETCH(QString, message);
        sims_folder f;
        QVERIFY(!open_dlgsim(argument, f.folder));
        QCOMPARE(f.ws.dialogs().shown().size(), std::size_t(1));
        QVERIFY2(f.ws.dialogs().shown()[0].text.contains(message),
                 qPrintable(f.ws.dialogs().shown()[0].text));
        QCOMPARE(f.result(), QStringLiteral("Failure"));
    }

    // The upper-case name finds the lower-case printer.sim written by sims_folder.
    void file_name_matched_without_regard_to_case() {
        sims_folder f;
        QVERIFY(open_dlgsim("61820QPRINTER.SIM", f.folder));
    }
};

QTEST_MAIN(test_dialog_sim)
#include "test_dialog_sim.moc"
