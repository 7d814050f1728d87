/*
 * Picks where attempt records go. Every argument is scanned, so the last --progress-database=
 * option wins; with none, the stored setting is used, and the result is trimmed. An empty address
 * returns the default-constructed attempt_database. An address with a password is refused, and
 * only then is *problem written, showing the address without the password.
 */
#include "progress/attempt_database_choice.h"

#include "shell/settings.h"

#include <QUrl>

namespace zelto {

attempt_database chosen_attempt_database(const QStringList& arguments, QString* problem) {
    attempt_database where;
    const QString option = QString::fromLatin1(progress_database_option);
    QString address;
    for (const QString& argument : arguments) {
        if (argument.startsWith(option)) {
            address = argument.mid(option.size());
        }
    }
    if (address.isEmpty()) {
        address = get_setting(setting::progress_database);
    }
    address = address.trimmed();
    if (address.isEmpty()) {
        return where;
    }
    const QUrl url(address);
    if (!url.password().isEmpty()) {
        *problem =
            QStringLiteral("the progress database address %1 carries a password and is not used; put the "
                           "password in the PostgreSQL password file (~/.pgpass) or PGPASSWORD")
                .arg(url.toDisplayString(QUrl::RemovePassword));
        return where;
    }
    where.server = address;
    return where;
}

} // namespace zelto
