/*
 * Reads the exercise name out of the engine's command line, and checks that a name taken from it
 * stays inside its folder.
 */
#include "exercise_argument.h"

namespace zelto::companion {

QString first_argument(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString argument = arguments[i].trimmed();
        if (!argument.isEmpty()) {
            return argument;
        }
    }
    return QString();
}

QString exercise_of_argument(const QString& argument) {
    const QString trimmed = argument.trimmed();
    const qsizetype q = trimmed.indexOf(QLatin1Char('Q'));
    // Example: "61820Q 102 " trims to "61820Q 102", the first Q is at index 5, and the rest trims
    // to "102"; "61820Q" gives "".
    return q < 0 ? trimmed : trimmed.mid(q + 1).trimmed();
}

bool is_plain_name(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace zelto::companion
