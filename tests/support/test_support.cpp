/*
 * Sets up an isolated workspace for each test and provides file helpers. The constructor points
 * settings, XDG_CONFIG_HOME and the current folder at a fresh temporary folder. It then installs
 * the three service doubles and keeps raw pointers for the accessors, fixes the random seed and
 * makes ending the program throw. It also resets records, quiz state and program folders. The
 * destructor writes pending settings, then restores the previous current folder. The text helpers
 * read and write Latin-1 with CR LF line ends.
 */
#include "support/test_support.h"

#include "content/compiled_bank.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "shell/program_folders.h"
#include "shell/settings_store.h"
#include "shell/startup_arguments.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace zelto::testing {

workspace::workspace() {
    previous_folder_ = QDir::currentPath();
    QDir(dir_.path()).mkpath(QStringLiteral("config"));
    // Both Qt's INI settings and XDG_CONFIG_HOME point into the workspace's config folder, so
    // settings written by a test land there.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_path());
    qputenv("XDG_CONFIG_HOME", config_path().toLocal8Bit());
    QDir::setCurrent(dir_.path());

    auto dialogs = std::make_unique<scripted_dialogs>();
    // The raw pointer is taken before the unique_ptr is moved into services(); after the move,
    // get() would return null.
    dialogs_ = dialogs.get();
    services().install(std::move(dialogs));
    auto opener = std::make_unique<recording_opener>();
    opener_ = opener.get();
    services().install(std::move(opener));
    auto clock = std::make_unique<settable_clock>(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
    clock_ = clock.get();
    services().install(std::move(clock));
    services().random().fix_seed(12345);
    // A program end throws program_ended with its exit code, so a test can catch it instead of the
    // process exiting.
    services().end_handler = [](int code) { throw program_ended{code}; };
    clear_all_records();
    clear_quiz_state();
    program_folders = program_folders_rec{};
    // As if started from the first exam's shortcut; tests of other arguments set their own.
    set_startup_argument(QString::fromLatin1(compiled::selection_table[0].part_number));
}

workspace::~workspace() {
    write_pending_settings(); // into this workspace's store, as a program that quits
    QDir::setCurrent(previous_folder_);
}

QString workspace::file(const QString& name) const {
    return QDir(dir_.path()).filePath(name);
}

QString workspace::config_path() const {
    return QDir(dir_.path()).filePath(QStringLiteral("config"));
}

QString read_text(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromLatin1(f.readAll());
}

QStringList read_lines(const QString& file) {
    QString text = read_text(file);
    // Only one trailing CR LF is dropped, so "a\r\nb\r\n" gives {"a", "b"}, and an empty file
    // gives no lines rather than one empty line.
    if (text.endsWith(QLatin1String("\r\n"))) {
        text.chop(2);
    }
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

void write_text(const QString& file, const QString& text) {
    QFile f(file);
    if (f.open(QIODevice::WriteOnly)) {
        // toLatin1 replaces characters outside Latin-1 with '?'.
        f.write(text.toLatin1());
    }
}

QString first_difference(const QString& expected, const QString& actual) {
    if (expected == actual) {
        return QString();
    }
    const QStringList e = expected.split(QLatin1Char('\n'));
    const QStringList a = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QString el = i < e.size() ? e[i] : QStringLiteral("<none>");
        const QString al = i < a.size() ? a[i] : QStringLiteral("<none>");
        if (el != al) {
            return QStringLiteral("line %1\n expected: %2\n actual:   %3").arg(i + 1).arg(el, al);
        }
    }
    return QStringLiteral("texts differ");
}

QString app_folder() {
    // ZELTO_APP_DIR is a compile-time string; the trailing separator lets callers append a file
    // name directly.
    return QStringLiteral(ZELTO_APP_DIR) + QDir::separator();
}

} // namespace zelto::testing
