// Every Linux lab of the banks: its solution script, run in a fresh lab, meets every
// answer key, and the same script without any one of its steps fails at least one.
#include "lab_checker.h"
#include "lab_sandbox.h"
#include "linux_lab.h"
#include "support/test_support.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <toml++/toml.h>

#include <algorithm>
#include <future>
#include <map>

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

// Commands that only look at the lab. A step made of nothing else (and writing no
// file) cannot change what the keys read, so leaving it out is no test of the keys.
const QStringList looking_commands = {"cd",   "ls",   "cat",  "pwd",  "stat", "id",      "getent", "echo",
                                      "grep", "find", "less", "head", "tail", "getfacl", "file",   "type"};

bool changes_nothing(const QString& step) {
    if (step.contains('>')) {
        return false;
    }
    static const QRegularExpression separators(QStringLiteral("[|;&]+"));
    const QStringList commands = step.split(separators, Qt::SkipEmptyParts);
    return std::all_of(commands.begin(), commands.end(), [](const QString& command) {
        return looking_commands.contains(command.trimmed().section(' ', 0, 0));
    });
}

// The keys that do not hold after `steps` ran in a fresh copy of the lab, each with
// what it read. A whole solution runs with "set -e" and its own failure comes first;
// a solution with a step left out runs every other step, as a student typing them would.
QStringList failing_keys(const bank_lab& lab, const QStringList& steps, bool whole) {
    const lab_reading reading =
        read_linux_lab(zelto::testing::app_folder() + "zeltodata/labs/" + lab.lab + ".linux");
    if (!reading.lab) {
        return {reading.problem};
    }
    QTemporaryDir folder;
    const lab_place place = lab_place_in(folder.path(), lab.lab, reading.lab->host, reading.lab->ids);
    const QString problem = create_lab(place, *reading.lab);
    if (!problem.isEmpty()) {
        return {problem};
    }
    const auto removed = qScopeGuard([&place] { remove_lab(place); });
    // The steps and the check share one sandbox session; the steps' output goes to
    // standard error, away from the check's lines.
    lab_check check = prepare_check(answer_keys_of(lab.answers));
    const QString script = QStringLiteral("(\n%1%2\n) >&2\necho \"steps=$?\"\n%3")
                               .arg(whole ? "set -e\n" : "", steps.join('\n'), check.script);
    const script_run run = run_in_lab(place, script);
    read_check_output(run.output, check.states);
    QStringList failing;
    if (whole && !run.output.contains(QLatin1String("steps=0\n"))) {
        failing << QStringLiteral("the steps failed: ") + run.output;
    }
    for (const key_state& state : check.states) {
        if (!state.holds) {
            failing << state.key + QStringLiteral(" reads ") + state.reported;
        }
    }
    return failing;
}

// What each variant of a lab's solution leaves failing: [0] the whole solution,
// [n] the solution without step n (empty when that step was not tried). The
// variants run side by side: each is a lab of its own.
std::vector<QStringList> variants_of(const bank_lab& lab) {
    std::vector<std::future<QStringList>> runs;
    runs.push_back(std::async(std::launch::async, [lab] { return failing_keys(lab, lab.steps, true); }));
    for (qsizetype step = 0; step < lab.steps.size(); ++step) {
        if (changes_nothing(lab.steps[step])) {
            runs.push_back({});
            continue;
        }
        QStringList steps = lab.steps;
        steps.removeAt(step);
        runs.push_back(
            std::async(std::launch::async, [lab, steps] { return failing_keys(lab, steps, false); }));
    }
    std::vector<QStringList> results;
    for (std::future<QStringList>& run : runs) {
        results.push_back(run.valid() ? run.get() : QStringList());
    }
    return results;
}

} // namespace

class test_bank_labs : public QObject {
    Q_OBJECT

    std::vector<bank_lab> labs_;
    std::map<int, std::vector<QStringList>> variants_; // by lab, filled by its first row

    const std::vector<QStringList>& variants(int lab) {
        if (!variants_.contains(lab)) {
            variants_[lab] = variants_of(labs_[std::size_t(lab)]);
        }
        return variants_[lab];
    }

  private slots:
    void initTestCase() {
        const QString problem = sandbox_problem();
        if (!problem.isEmpty()) {
            QSKIP(qPrintable(problem));
        }
        labs_ = bank_labs();
        QVERIFY(labs_.size() >= 10);
    }

    // Every lab's solution meets every key, and leaving out any one step that does
    // something fails at least one key.
    void solution_and_each_step_data() {
        QTest::addColumn<int>("lab");
        QTest::addColumn<int>("dropped"); // 0: none, n: step n left out
        for (std::size_t i = 0; i < labs_.size(); ++i) {
            const QString name = labs_[i].where + ' ' + labs_[i].lab;
            QTest::newRow(qPrintable(name + " solution")) << int(i) << 0;
            for (qsizetype step = 1; step <= labs_[i].steps.size(); ++step) {
                QTest::newRow(qPrintable(name + QStringLiteral(" without step %1").arg(step)))
                    << int(i) << int(step);
            }
        }
    }

    void solution_and_each_step() {
        QFETCH(int, lab);
        QFETCH(int, dropped);
        const bank_lab& bank = labs_[std::size_t(lab)];
        QVERIFY2(!bank.steps.isEmpty(), "no solution script");
        if (dropped > 0 && changes_nothing(bank.steps[dropped - 1])) {
            QSKIP(
                qPrintable(QStringLiteral("step \"%1\" only looks at the lab").arg(bank.steps[dropped - 1])));
        }
        const QStringList& failing = variants(lab)[std::size_t(dropped)];
        if (dropped == 0) {
            QVERIFY2(failing.isEmpty(), qPrintable(failing.join('\n')));
        } else {
            QVERIFY2(!failing.isEmpty(),
                     qPrintable(QStringLiteral("the solution without \"%1\" still meets every key")
                                    .arg(bank.steps[dropped - 1])));
        }
    }
};

QTEST_GUILESS_MAIN(test_bank_labs)
#include "test_bank_labs.moc"
