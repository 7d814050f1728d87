/*
 * Turns a question record into a program_command: a path inside the program folder and its
 * arguments. The fixed programs take the exercise reference built from test_info.part_number and
 * answers[1]. Device and Windows-task questions read exhibits[2] instead. windows_task_command is
 * the only one that takes the program name from question data, so it checks that the cleaned path
 * stays under the program folder before returning it.
 */
#include "review/simulator_commands.h"

#include "quiz/quiz_state.h"
#include "shell/basic_text.h"
#include "shell/run_error.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace zelto {

namespace {

// The program folder, cleaned, with exactly one separator at its end (the working
// folder while none is set).
QString program_folder() {
    // While app_folder is empty, the process's current folder is used.
    const QString app = quiz_state.app_folder.isEmpty() ? QDir::currentPath() : quiz_state.app_folder;
    // Separators are converted before cleaning, and cleanPath drops a trailing "/", so exactly one
    // "/" is added back. This keeps the prefix test in windows_task_command consistent.
    QString folder = QDir::cleanPath(QDir::fromNativeSeparators(app));
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

program_command in_program_folder(const QString& name, const QStringList& arguments) {
    return program_command{program_folder() + name, arguments};
}

// A program the Windows-task question names that was written with its Windows
// ending and is installed without it.
QString platform_program(const QString& path) {
    const QString suffix = QStringLiteral(".exe");
    // Only when the named file is missing and ends in ".exe" in any case. "tools/run.EXE" becomes
    // "tools/run" if that file exists; otherwise the path is returned unchanged, even when neither
    // file exists.
    if (!QFileInfo::exists(path) && path.endsWith(suffix, Qt::CaseInsensitive)) {
        const QString bare = path.chopped(suffix.size());
        if (QFileInfo::exists(bare)) {
            return bare;
        }
    }
    return path;
}

} // namespace

QString exercise_reference(const question_rec& q) {
    // Trimmed after joining, so only blanks at the two outer ends go: leading blanks of
    // part_number and trailing blanks of answers[1].
    return trim_blanks(test_info.part_number + QLatin1Char('Q') + q.answers[1]);
}

program_command drag_and_drop_command(const question_rec& q) {
    return in_program_folder(QStringLiteral("DragnDrop"), {exercise_reference(q)});
}

program_command dialog_simulator_command(const question_rec& q) {
    return in_program_folder(QStringLiteral("Sims/dlgsim"), {exercise_reference(q)});
}

program_command dialog_simulator2_command(const question_rec& q) {
    return in_program_folder(QStringLiteral("dnd5"), {exercise_reference(q) + QStringLiteral(".dnd")});
}

std::optional<program_command> device_simulator_command(const question_rec& q) {
    // Matches ".TXT" anywhere in the upper-cased text, not only at its end.
    if (q.exhibits[2].toUpper().contains(QLatin1String(".TXT"))) {
        return std::nullopt;
    }
    const QString lab = trim_blanks(q.exhibits[2]);
    // A case-sensitive test on the trimmed name.
    if (lab.endsWith(QLatin1String(".linux"))) {
        return in_program_folder(QStringLiteral("linuxlab"), {lab});
    }
    return in_program_folder(QStringLiteral("testsim"), lab.isEmpty() ? QStringList() : QStringList{lab});
}

program_command windows_task_command(const question_rec& q) {
    // Splits quote-aware: "\"my tool.exe\" -a" gives the words "my tool.exe" and "-a".
    QStringList words = QProcess::splitCommand(q.exhibits[2]);
    // Both an empty exhibit and an empty quoted first word such as "\"\" x" count as no program.
    if (words.isEmpty() || words.front().isEmpty()) {
        throw run_error(error_number::file_not_found);
    }
    QString name = words.takeFirst();
    // Backslashes are turned into "/" before cleaning, so "tools\\run.exe" is read as a relative
    // path under the folder.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folder = program_folder();
    const QString path = QDir::cleanPath(folder + name);
    // With folder "/app/", the name "../x" cleans to "/x" and fails the prefix test. The length
    // test rejects a path that cleans to nothing beyond the folder, as happens when the folder is
    // "/" itself.
    if (QDir::isAbsolutePath(name) || !path.startsWith(folder) || path.size() <= folder.size()) {
        throw run_error(error_number::path_file_access);
    }
    // The words after the program name become its arguments unchanged.
    return program_command{platform_program(path), words};
}

} // namespace zelto
