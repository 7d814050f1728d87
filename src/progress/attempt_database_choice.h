#pragma once

#include "progress/attempt_store.h"

#include <QStringList>

namespace zelto {

// The command-line option that names a shared PostgreSQL database for the attempt
// records: --progress-database=postgresql://user@host:port/database
inline constexpr const char* progress_database_option = "--progress-database=";

// Where the attempt records go: the command-line option, else the setting
// "progress_database" of section "Progress", else the local file. An address that
// carries a password is not used (the password belongs in the PostgreSQL password
// file or PGPASSWORD): *problem says so, without the password.
attempt_database chosen_attempt_database(const QStringList& arguments, QString* problem);

} // namespace zelto
