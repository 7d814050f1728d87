// labtry: try a bank's Linux lab by hand, without the question window. It builds the
// lab afresh, opens its shell in this terminal (the same sandbox the lab program's
// terminal runs), and when the shell ends prints every answer key of the lab's question
// with what the lab reads and whether it holds.
//
//   labtry [--again] [--check | --no-check] [--folder DIR] [--banks DIR] LAB
//
// --again keeps the lab already in the folder, --check only checks it (no shell),
// --no-check only opens the shell (to solve a lab without seeing its keys first). The
// shell reads this terminal; commands piped in run as if typed.
#include "lab_checker.h"
#include "lab_sandbox.h"
#include "linux_lab.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTextStream>

#include <toml++/toml.h>

#include <cstdio>

using namespace zelto::linuxlab;

namespace {

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// The answer keys of the question whose lab is `lab`, found in the bank sources.
std::optional<QStringList> answers_of(const QString& banks, const QString& lab) {
    QDirIterator files(banks, {QStringLiteral("*.toml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        toml::table table;
        try {
            table = toml::parse_file(files.next().toStdString());
        } catch (const toml::parse_error&) {
            continue; // the bank compiler reports it
        }
        const toml::array* questions = table["question"].as_array();
        for (std::size_t i = 0; questions && i < questions->size(); ++i) {
            const toml::table* question = questions->get(i)->as_table();
            if (question && (*question)["simulator"].value_or(std::string()) == "linux" &&
                QString::fromStdString((*question)["lab"].value_or(std::string())) == lab) {
                QStringList answers;
                if (const toml::array* keys = (*question)["answers"].as_array()) {
                    for (const auto& key : *keys) {
                        answers << QString::fromStdString(key.value_or(std::string()));
                    }
                }
                return answers;
            }
        }
    }
    return std::nullopt;
}

int run_shell(const lab_place& place) {
    const lab_command command = terminal_command(place);
    QProcess shell;
    shell.setProgram(command.program);
    shell.setArguments(command.arguments);
    shell.setProcessChannelMode(QProcess::ForwardedChannels);
    shell.setInputChannelMode(QProcess::ForwardedInputChannel);
    shell.start();
    if (!shell.waitForStarted() || !shell.waitForFinished(-1)) {
        err() << "labtry: the lab's shell did not run: " << shell.errorString() << Qt::endl;
        return 1;
    }
    return 0;
}

// Prints each key; the exit status tells whether all hold.
int check(const lab_place& place, const QStringList& answers) {
    const std::vector<key_state> states = check_lab(place, answer_keys_of(answers));
    bool all = true;
    out() << "\nThe lab's keys:\n";
    for (const key_state& state : states) {
        all = all && state.holds;
        out() << (state.holds ? "  holds     " : "  FAILS     ") << state.key << " reads \"" << state.reported
              << "\"";
        if (!state.holds) {
            out() << ", expected \"" << state.expected << "\"";
        }
        out() << '\n';
    }
    out() << (all ? "Every key holds.\n" : "Not every key holds.\n");
    out().flush();
    return all ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    bool again = false;
    bool check_only = false;
    bool shell_only = false;
    QString folder;
    QString banks = QStringLiteral(LABTRY_BANKS);
    QString name;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == QLatin1String("--again")) {
            again = true;
        } else if (argument == QLatin1String("--check")) {
            check_only = again = true;
        } else if (argument == QLatin1String("--no-check")) {
            shell_only = true;
        } else if ((argument == QLatin1String("--folder") || argument == QLatin1String("--banks")) &&
                   !arguments.isEmpty()) {
            (argument == QLatin1String("--folder") ? folder : banks) = arguments.takeFirst();
        } else if (!argument.startsWith(QLatin1String("--")) && name.isEmpty()) {
            name = argument;
        } else {
            name.clear();
            break;
        }
    }
    if (name.isEmpty() || (check_only && shell_only)) {
        err() << "usage: labtry [--again] [--check | --no-check] [--folder DIR] [--banks DIR] LAB\n";
        return 2;
    }
    const lab_reading reading =
        read_linux_lab(QStringLiteral(LABTRY_LABS "/") + name + QStringLiteral(".linux"));
    if (!reading.lab) {
        err() << name << ": " << reading.problem << Qt::endl;
        return 1;
    }
    const QString problem = sandbox_problem(reading.lab->ids);
    if (!problem.isEmpty()) {
        err() << problem << Qt::endl;
        return 1;
    }
    const std::optional<QStringList> answers = answers_of(banks, name);
    if (!answers) {
        err() << "labtry: no question in " << banks << " has the lab " << name << Qt::endl;
        return 1;
    }
    if (folder.isEmpty()) {
        folder = QDir::temp().absoluteFilePath(QStringLiteral("labtry-%1").arg(qEnvironmentVariable("USER")));
    }
    const lab_place place = lab_place_in(folder, name, reading.lab->host, reading.lab->ids);
    if (!again || !lab_exists(place)) {
        const QString built = create_lab(place, *reading.lab);
        if (!built.isEmpty()) {
            err() << built << Qt::endl;
            return 1;
        }
        err() << "A fresh lab " << name << " is in " << place.folder << Qt::endl;
    }
    if (!check_only && run_shell(place) != 0) {
        return 1;
    }
    return shell_only ? 0 : check(place, *answers);
}
