/*
 * Parses a lab file into settings lines, and then, after the "[startup]" header, command lines.
 * The result is either a lab_definition or the first problem, prefixed with its line number.
 * read_lab_file hands parse_lab_text to the companion file reader.
 */
#include "lab_file.h"

#include "interface_names.h"
#include "text_file.h"

namespace zelto::testsim {

lab_reading read_lab_file(const QString& path) {
    return companion::read_exercise_file<lab_reading>(path, parse_lab_text);
}

lab_reading parse_lab_text(const QString& text) {
    lab_definition lab;
    bool in_startup = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // Only trailing blanks are removed, so startup commands keep their leading indentation
        // such as " shutdown".
        while (line.endsWith(QLatin1Char('\r')) || line.endsWith(QLatin1Char(' ')) ||
               line.endsWith(QLatin1Char('\t'))) {
            line.chop(1);
        }
        const QString trimmed = line.trimmed();
        const auto where = [&] { return QStringLiteral("line %1: ").arg(n + 1); };
        // Blank and comment lines are skipped inside the startup section as well.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) ||
            trimmed.startsWith(QLatin1Char('!'))) {
            continue;
        }
        // After the header every line is a command; "device=" or a second "[startup]" there is
        // stored as a command, not read as a setting.
        if (in_startup) {
            lab.startup << line;
            lab.startup_line_numbers.push_back(int(n + 1));
            continue;
        }
        if (trimmed.compare(QLatin1String("[startup]"), Qt::CaseInsensitive) == 0) {
            in_startup = true;
            continue;
        }
        // The key ends at the first "=", so the value may contain further "=" signs.
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        const QString key = trimmed.left(equals).trimmed().toLower();
        const QString value = equals < 0 ? QString() : trimmed.mid(equals + 1).trimmed();
        if (equals < 0) {
            return {std::nullopt,
                    where() + QStringLiteral("\"%1\" is neither a setting nor [startup]").arg(trimmed)};
        }
        if (key == QLatin1String("device")) {
            // A repeated device line overwrites the earlier one.
            lab.device = value;
        } else if (key == QLatin1String("interfaces")) {
            // Several interfaces lines add up. Names are compared after normalising, so "gi0/0"
            // after "GigabitEthernet0/0" counts as listed twice.
            for (const QString& typed : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const auto name = full_interface_name(typed);
                if (!name) {
                    return {std::nullopt,
                            where() + QStringLiteral("\"%1\" is no interface name").arg(typed.trimmed())};
                }
                if (lab.interfaces.contains(*name)) {
                    return {std::nullopt,
                            where() + QStringLiteral("interface %1 is listed twice").arg(*name)};
                }
                lab.interfaces << *name;
            }
        } else {
            return {std::nullopt, where() + QStringLiteral("unknown setting \"%1\"").arg(key)};
        }
    }
    // Startup lines alone do not make a lab.
    if (lab.interfaces.isEmpty()) {
        return {std::nullopt, QStringLiteral("the lab names no interfaces")};
    }
    return {lab, QString()};
}

lab_definition default_lab() {
    lab_definition lab;
    lab.device = QStringLiteral("Router");
    lab.interfaces = {QStringLiteral("GigabitEthernet0/0"), QStringLiteral("GigabitEthernet0/1"),
                      QStringLiteral("Serial0/0/0"), QStringLiteral("Serial0/0/1")};
    return lab;
}

} // namespace zelto::testsim
