// Every Linux lab of the banks: its solution script, run in a fresh lab, meets every
// answer key, and the same script without its last step fails at least one.
#include "lab_checker.h"
#include "lab_sandbox.h"
#include "linux_lab.h"
#include "support/test_support.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

#include <toml++/toml.h>

using namespace zelto::linuxlab;

namespace {

struct bank_lab {
    QString where;
    QString lab;
    QStringList steps;
    QStringList answers;
};

std::vector<bank_lab> bank_labs() {
    std::vector<bank_lab> labs;
    QDirIterator files(QStringLiteral(ZELTO_SOURCE_DIR "/banks"), {QStringLiteral("*.toml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const toml::table table = toml::parse_file(file.toStdString());
        const toml::array* questions = table["question"].as_array();
        for (std::size_t i = 0; questions && i < questions->size(); ++i) {
            const toml::table& q = *questions->get(i)->as_table();
            if (q["simulator"].value_or(std::string()) != "linux") {
                continue;
            }
            bank_lab lab;
            lab.where = QStringLiteral("%1:question %2").arg(QFileInfo(file).fileName()).arg(i + 1);
            lab.lab = QString::fromStdString(q["lab"].value_or(std::string()));
            for (const QString& line :
                 QString::fromStdString(q["clue"].value_or(std::string())).split('\n')) {
                if (!line.trimmed().isEmpty()) {
                    lab.steps << line;
                }
            }
            for (const auto& answer : *q["answers"].as_array()) {
                lab.answers << QString::fromStdString(answer.value_or(std::string()));
            }
            labs.push_back(lab);
        }
    }
    return labs;
}

// The keys that do not hold after `steps` ran in a fresh copy of the lab, each
// with what it read; the steps' own failure comes first.
QStringList failing_keys(const bank_lab& lab, const QStringList& steps) {
    const lab_reading reading =
        read_linux_lab(zelto::testing::app_folder() + "zeltodata/labs/" + lab.lab + ".linux");
    if (!reading.lab) {
        return {reading.problem};
    }
    QTemporaryDir folder;
    const lab_place place = lab_place_in(folder.path(), lab.lab, reading.lab->host);
    const QString problem = create_lab(place, *reading.lab);
    if (!problem.isEmpty()) {
        return {problem};
    }
    QStringList failing;
    const script_run run = run_in_lab(place, QStringLiteral("set -e\n") + steps.join('\n') + '\n');
    if (run.exit_code != 0) {
        failing << QStringLiteral("the steps failed: ") + run.output;
    }
    for (const key_state& state : check_lab(place, answer_keys_of(lab.answers))) {
        if (!state.holds) {
            failing << state.key + QStringLiteral(" reads ") + state.reported;
        }
    }
    return failing;
}

} // namespace

class test_bank_labs : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        const QString problem = sandbox_problem();
        if (!problem.isEmpty()) {
            QSKIP(qPrintable(problem));
        }
    }

    void solution_meets_every_key_data() {
        QTest::addColumn<int>("index");
        const std::vector<bank_lab> labs = bank_labs();
        QVERIFY(labs.size() >= 10);
        for (std::size_t i = 0; i < labs.size(); ++i) {
            QTest::newRow(qPrintable(labs[i].where + ' ' + labs[i].lab)) << int(i);
        }
    }

    void solution_meets_every_key() {
        QFETCH(int, index);
        const bank_lab lab = bank_labs()[std::size_t(index)];
        QVERIFY2(!lab.steps.isEmpty(), "no solution script");
        const QStringList solved = failing_keys(lab, lab.steps);
        QVERIFY2(solved.isEmpty(), qPrintable(solved.join('\n')));
        const QStringList short_of_one = failing_keys(lab, lab.steps.mid(0, lab.steps.size() - 1));
        QVERIFY2(!short_of_one.isEmpty(), "the solution without its last step still meets every key");
    }
};

QTEST_GUILESS_MAIN(test_bank_labs)
#include "test_bank_labs.moc"
