/*
 * Runs a throw-away PostgreSQL server for the progress tests. The constructor prepares a temporary
 * folder, writes the role's password and a password file, hands the server's folders to nobody
 * when running as root, creates the cluster with initdb and starts it. Any failed step leaves a
 * message in failure() and the server not running. url() creates a database and returns its
 * connection address, the destructor stops the server at once, and the object cannot be copied.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

namespace zelto::testing {

// A real PostgreSQL server from Debian's packages in a temporary folder, listening on
// a Unix socket only. Run as `nobody` when the test runs as root. The role needs a
// password; password_file() is a PostgreSQL password file that holds it.
class postgres_server {
  public:
    static QString bin(const QString& program) {
        return QStringLiteral("/usr/lib/postgresql/15/bin/") + program;
    }
    static bool installed() { return QFile::exists(bin(QStringLiteral("initdb"))); }

    postgres_server() {
        // Lets other users enter and read the folder, so that nobody can reach data and socket
        // inside it when the test runs as root.
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                               QFile::ExeGroup);
        QDir(dir_.path()).mkpath(QStringLiteral("data"));
        QDir(dir_.path()).mkpath(QStringLiteral("socket"));
        write(QStringLiteral("pw"), password());
        // A password-file line matching any host, port and database for the zelto_test role.
        write(QStringLiteral("pgpass"), QStringLiteral("*:*:*:zelto_test:") + password() + QLatin1Char('\n'));
        // Owner-only, since libpq ignores a password file that group or others can read.
        QFile::setPermissions(path(QStringLiteral("pgpass")), QFile::ReadOwner | QFile::WriteOwner);
        // PostgreSQL refuses to run as root, so its folders and password file go to nobody, under
        // whom run_as_server then starts it.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            for (const char* name : {"data", "socket", "pw"}) {
                if (!nobody ||
                    ::chown(qPrintable(path(QLatin1String(name))), nobody->pw_uid, nobody->pw_gid) != 0) {
                    failure_ = QStringLiteral("cannot hand the server's folder to nobody");
                    return;
                }
            }
        }
        // Creates the cluster with password authentication for the role, and skips syncing to disk
        // to save time.
        if (!run_as_server(bin(QStringLiteral("initdb")),
                           {QStringLiteral("-D"), path(QStringLiteral("data")), QStringLiteral("-U"),
                            QStringLiteral("zelto_test"), QStringLiteral("--auth=scram-sha-256"),
                            QStringLiteral("--pwfile=") + path(QStringLiteral("pw")), QStringLiteral("-E"),
                            QStringLiteral("UTF8"), QStringLiteral("--no-sync")})) {
            return;
        }
        start();
    }
    ~postgres_server() { stop(); }
    postgres_server(const postgres_server&) = delete;
    postgres_server& operator=(const postgres_server&) = delete;

    QString failure() const { return failure_; }
    QString password() const { return QStringLiteral("s3cret-Pw-for-tests"); }
    QString password_file() const { return path(QStringLiteral("pgpass")); }
    QString socket_folder() const { return path(QStringLiteral("socket")); }

    // The address of a database on this server, made on first use.
    QString url(const QString& database) {
        QProcess createdb;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), password());
        createdb.setProcessEnvironment(env);
        createdb.start(bin(QStringLiteral("createdb")),
                       {QStringLiteral("-h"), socket_folder(), QStringLiteral("-U"),
                        QStringLiteral("zelto_test"), database});
        // createdb's outcome is not checked, so a later call for an existing database still
        // returns its address.
        createdb.waitForFinished(30000);
        return QStringLiteral("postgresql://zelto_test@/%1?host=%2").arg(database, socket_folder());
    }

    bool start() {
        // -w waits until the server accepts connections; the server options put its socket in
        // socket_folder, listen on no TCP address and turn fsync off.
        return running_ = run_as_server(
                   bin(QStringLiteral("pg_ctl")),
                   {QStringLiteral("-D"), path(QStringLiteral("data")), QStringLiteral("-l"),
                    path(QStringLiteral("socket/server.log")), QStringLiteral("-w"), QStringLiteral("-o"),
                    QStringLiteral("-k %1 -h '' -p 5432 -F").arg(socket_folder()), QStringLiteral("start")});
    }
    // An immediate stop: the server's processes end without a clean shutdown.
    bool stop() {
        if (!running_) {
            return true;
        }
        // Cleared before the stop, so the destructor does not try again after a failed or repeated
        // stop.
        running_ = false;
        return run_as_server(bin(QStringLiteral("pg_ctl")),
                             {QStringLiteral("-D"), path(QStringLiteral("data")), QStringLiteral("-m"),
                              QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
    }

  private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    void write(const QString& name, const QString& text) {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
    }
    // Runs a server program to completion within 60 seconds, through runuser as nobody when the
    // test is root. A timeout or a nonzero exit stores the program name and both outputs in
    // failure_ and returns false.
    bool run_as_server(const QString& program, QStringList arguments) {
        QProcess p;
        if (::geteuid() == 0) {
            arguments.prepend(program);
            arguments =
                QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")} + arguments;
            p.start(QStringLiteral("runuser"), arguments);
        } else {
            p.start(program, arguments);
        }
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            failure_ = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError()) +
                       QString::fromLocal8Bit(p.readAllStandardOutput());
            return false;
        }
        return true;
    }

    QTemporaryDir dir_;
    QString failure_;
    bool running_ = false;
};

} // namespace zelto::testing
