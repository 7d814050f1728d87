// The lab sandbox and the checker, on real labs built with bubblewrap and fakeroot.
#include "lab_checker.h"
#include "lab_sandbox.h"
#include "linux_lab.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace zelto::linuxlab;

namespace {

// The content line holds doubled blanks for the "line" key rows, the host name feeds the
// /etc/hosts and /etc/hostname rows, and the setup section gives alice the crontab read by the
// crontab row.
const QString small_lab = QStringLiteral(R"(host=files01
group=devs|2001|alice
account=alice|1001|/bin/bash
account=bob|1002|/bin/sh|devs
dir=/srv/share|0755|root|root
file=/srv/share/notes.txt|0640|alice|devs|first line\n  second   line\n
link=/srv/current|/srv/share
[setup]
echo '30 2 * * * /usr/local/bin/backup' | crontab -u alice -
)");

// The same little system with real ids, for ACLs.
const QString mapped_lab = QStringLiteral("ids=mapped\n") + small_lab;

// Returns a default lab_place when the text does not parse. A failing create_lab only warns and
// still returns the place, so tests confirm it with lab_exists.
lab_place build_lab(const QTemporaryDir& folder, const QString& text = small_lab) {
    const lab_reading reading = parse_linux_lab(text);
    if (!reading.lab) {
        qWarning("%s", qPrintable(reading.problem));
        return {};
    }
    const lab_place place =
        lab_place_in(folder.path(), QStringLiteral("small"), reading.lab->host, reading.lab->ids);
    const QString problem = create_lab(place, *reading.lab);
    if (!problem.isEmpty()) {
        qWarning("%s", qPrintable(problem));
    }
    return place;
}

// Runs the test program's own functions as the given user.
int run_self_as(const QString& user, const QStringList& functions) {
    // Runs this test binary again under setpriv with the user's real and effective ids and their
    // supplementary groups. HOME, TMPDIR and the working directory are all the user's home folder,
    // and the named test functions are passed as QTest arguments. The result is the exit code, or
    // -1 on a crash; the wait is at most 300000 ms.
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/") + user);
    environment.insert(QStringLiteral("TMPDIR"), QStringLiteral("/home/") + user);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QStringLiteral("/home/") + user);
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=") + user, QStringLiteral("--regid=") + user,
                              QStringLiteral("--init-groups"), QStringLiteral("--"),
                              QCoreApplication::applicationFilePath()} +
                      functions);
    process.waitForFinished(300000);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The start of a range of 65536 ids that no account's subordinate ids use.
qint64 unused_id_range() {
    // Takes the highest start+count over every three-field line of both files. For example,
    // "ann:100000:65536" moves the start to 165536, and when neither file lists anything the start
    // stays at 100000.
    qint64 start = 100000;
    for (const QString& table : {QStringLiteral("/etc/subuid"), QStringLiteral("/etc/subgid")}) {
        QFile file(table);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                const QList<QByteArray> fields = line.split(':');
                if (fields.size() == 3) {
                    start = std::max(start, fields[1].toLongLong() + fields[2].toLongLong());
                }
            }
        }
    }
    return start;
}

// Sets PATH for one scope and restores the saved value in the destructor, so the sandbox and
// program lookups see only a test's own bin folder.
class path_override {
  public:
    explicit path_override(const QString& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path.toUtf8()); }
    ~path_override() { qputenv("PATH", saved_); }

  private:
    QByteArray saved_;
};

} // namespace

class test_lab_sandbox : public QObject {
    Q_OBJECT

    QTemporaryDir shared_folder_;
    // Built once in initTestCase; rows that change nothing read it instead of building their own.
    lab_place shared_lab_;

  private slots:
    // Every case needs a working sandbox, so the whole test is skipped with the reason when
    // sandbox_problem reports one.
    void initTestCase() {
        const QString problem = sandbox_problem();
        if (!problem.isEmpty()) {
            QSKIP(qPrintable(problem));
        }
        shared_lab_ = build_lab(shared_folder_);
    }

    // Nothing outside the lab folder can be written or read beyond the read-only
    // system, and there is no network, not even to the host's loopback; with faked
    // ids and with a range of ids mapped.
    void escapes_fail_data() {
        QTest::addColumn<QString>("lab");
        QTest::newRow("faked ids") << small_lab;
        QTest::newRow("mapped ids") << mapped_lab;
    }

    // Plants a secret in ~/.ssh. Then one lab script tries to read it, write to the home folder,
    // write beside the lab folder, write under /usr, and connect both to a local listening port
    // and to an outside address. Each attempt must leave no trace.
    void escapes_fail() {
        QFETCH(QString, lab);
        QTemporaryDir folder;
        const lab_place place = build_lab(folder, lab);
        QVERIFY(lab_exists(place));

        const QString home = QDir::homePath();
        const QString secret = QStringLiteral("zelto-secret-%1").arg(getpid());
        const QString ssh_file = home + QStringLiteral("/.ssh/zelto_lab_probe_%1").arg(getpid());
        QVERIFY(QDir().mkpath(home + QStringLiteral("/.ssh")));
        QFile probe(ssh_file);
        QVERIFY(probe.open(QIODevice::WriteOnly));
        probe.write(secret.toUtf8());
        probe.close();
        const QString home_file = home + QStringLiteral("/zelto_lab_escape_%1").arg(getpid());
        const QString outside_file =
            QFileInfo(folder.path()).absolutePath() + QStringLiteral("/zelto_lab_escape");

        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const script_run run = run_in_lab(
            place, QStringLiteral("cat %1; echo x > %2; echo x > %3; touch /usr/zelto_escape; "
                                  "exec 3<>/dev/tcp/127.0.0.1/%4 && echo CONNECTED; "
                                  "exec 4<>/dev/tcp/1.1.1.1/80 && echo CONNECTED\n")
                       .arg(shell_quoted(ssh_file), shell_quoted(home_file), shell_quoted(outside_file))
                       .arg(server.serverPort()));
        // Removed right after the run, before the checks, so a failing check does not leave the
        // probe behind.
        QFile::remove(ssh_file);

        QVERIFY2(!run.output.contains(secret), qPrintable(run.output));
        QVERIFY2(!run.output.contains(QLatin1String("CONNECTED")), qPrintable(run.output));
        QVERIFY(!QFile::exists(home_file));
        QVERIFY(!QFile::exists(outside_file));
        QVERIFY(!QFile::exists(QStringLiteral("/usr/zelto_escape")));
        // This checks from the host side that no connection reached the loopback server, whatever
        // the script printed.
        QVERIFY(!server.waitForNewConnection(200));
        remove_lab(place);
    }

    // A command that keeps writing is stopped once the lab's files grow past the
    // limit, with a message; deleting files afterwards works.
    void growing_past_the_size_limit_stops_the_commands() {
        QTemporaryDir folder;
        lab_place place = build_lab(folder);
        // At 4 MiB the 40 one-MiB writes pass the limit at about the fifth file. So "survived"
        // must be missing and f40 must never exist in the tree folder behind the lab's /tmp.
        place.size_limit = 4 * 1024 * 1024;
        const script_run runaway = run_in_lab(
            place, QStringLiteral("for i in $(seq 40); do head -c 1M /dev/zero > /tmp/f$i; sleep 0.05; done\n"
                                  "echo survived\n"));
        QVERIFY2(runaway.output.contains(QLatin1String("grown past its limit of 4 MiB")),
                 qPrintable(runaway.output));
        QVERIFY(!runaway.output.contains(QLatin1String("survived")));
        QVERIFY(!QFileInfo::exists(place.folder + QStringLiteral("/tree/tmp/f40")));
        // A second session can still delete the files, so the lab is not left stuck at its limit.
        const script_run cleanup = run_in_lab(place, QStringLiteral("rm /tmp/f*; echo cleaned\n"));
        QVERIFY2(cleanup.output.contains(QLatin1String("cleaned")), qPrintable(cleanup.output));
    }

    // Owners, groups, accounts and special modes given in one session are what the
    // next session and the checker see.
    void ownership_persists_across_sessions() {
        QTemporaryDir folder;
        const lab_place place = build_lab(folder);
        // set -e makes any failing command give a non-zero exit_code, which the comparison below
        // catches.
        const script_run work = run_in_lab(
            place, QStringLiteral("set -e; groupadd ops; useradd -m -s /bin/bash -G ops,devs carol\n"
                                  "mkdir /srv/ops; chown carol:ops /srv/ops; chmod 2770 /srv/ops\n"
                                  "chgrp ops /srv/share/notes.txt\n"));
        QCOMPARE(work.exit_code, 0);
        const std::vector<key_state> states = check_lab(
            place, answer_keys_of(
                       {QStringLiteral("owner:/srv/ops=carol"), QStringLiteral("group:/srv/ops=ops"),
                        QStringLiteral("mode:/srv/ops=2770"), QStringLiteral("user:carol=yes"),
                        QStringLiteral("home:carol=/home/carol"), QStringLiteral("owner:/home/carol=carol"),
                        QStringLiteral("groups:carol=devs,ops"), QStringLiteral("members:ops=carol"),
                        QStringLiteral("group:/srv/share/notes.txt=ops"),
                        QStringLiteral("owner:/srv/share/notes.txt=alice")}));
        for (const key_state& state : states) {
            QVERIFY2(state.holds, qPrintable(state.key + QStringLiteral(" reads ") + state.reported));
        }
        // Real files stay the student's own, so the folder can always be removed.
        QCOMPARE(QFileInfo(place.folder + QStringLiteral("/tree/srv/ops")).ownerId(), getuid());
        // The lab folder must go away entirely, which needs the real files to be owned by the
        // student.
        remove_lab(place);
        QVERIFY(!QFileInfo::exists(place.folder));
    }

    // With mapped ids owners are real ids of the range, setfacl works and the checker
    // reads access and default ACLs; the lab folder is still deleted whole.
    void mapped_ids_keep_real_owners_and_acls() {
        QTemporaryDir folder;
        const lab_place place = build_lab(folder, mapped_lab);
        QVERIFY(lab_exists(place));
        const script_run work = run_in_lab(
            place,
            QStringLiteral("set -e; useradd -m carol; chown carol /srv/share\n"
                           "setfacl -m u:bob:rw /srv/share/notes.txt\n"
                           "setfacl -m u:bob:rx /srv/share; setfacl -d -m u:bob:rx,g:devs:rwx /srv/share\n"
                           "touch /srv/share/new.txt; chmod 700 /home/alice\n"));
        QVERIFY2(work.exit_code == 0, qPrintable(work.output));
        const std::vector<key_state> states =
            check_lab(place, answer_keys_of({QStringLiteral("owner:/srv/share=carol"),
                                             QStringLiteral("acl:/srv/share/notes.txt=user:bob:rw-"),
                                             QStringLiteral("acl2:/srv/share/notes.txt=mask::rw-"),
                                             QStringLiteral("acl3:/srv/share/notes.txt=group::r--"),
                                             QStringLiteral("mode:/srv/share/notes.txt=0660"),
                                             QStringLiteral("acl:/srv/share=user:bob:r-x"),
                                             QStringLiteral("defacl:/srv/share=user:bob:r-x"),
                                             QStringLiteral("defacl2:/srv/share=group:devs:rwx"),
                                             QStringLiteral("acl:/srv/share/new.txt=user:bob:r-x"),
                                             QStringLiteral("acl:/srv/share/new.txt=user:carol:rwx"),
                                             QStringLiteral("defacl:/srv/share/notes.txt=user:bob:r-x"),
                                             QStringLiteral("acl:/srv/none=user:bob:r-x")}));
        // The expected readings line up by position with the keys. notes.txt reads 0660 because
        // the ACL mask rw- shows in the group bits. new.txt inherits bob's default entry but has
        // no entry for carol. notes.txt is a file with no default ACL. /srv/none does not exist.
        // The last three therefore read "missing".
        const QStringList reported{"carol",        "user:bob:rw-", "mask::rw-",    "group::r--",
                                   "0660",         "user:bob:r-x", "user:bob:r-x", "group:devs:rwx",
                                   "user:bob:r-x", "missing",      "missing",      "missing"};
        for (std::size_t i = 0; i < states.size(); ++i) {
            QCOMPARE(states[i].reported, reported[qsizetype(i)]);
        }
        // On disk the files carry ids of the range, not the student's own.
        QVERIFY(QFileInfo(place.folder + QStringLiteral("/tree/srv/share/notes.txt")).ownerId() != getuid());
        remove_lab(place);
        QVERIFY(!QFileInfo::exists(place.folder));
    }

    // Where the ids come from: root maps a range itself, any other account needs
    // newuidmap and newgidmap and a large enough range in /etc/subuid and /etc/subgid.
    void ids_come_from_data() {
        // In "range by number", the uid 1001 matches lines written with the number; 300000 is
        // passed over because it has only 1000 ids, and 400000 is the first range with at least
        // 65536. The rows with a problem expect -1 for both starts.
        QTest::addColumn<uint>("uid");
        QTest::addColumn<QString>("subuid");
        QTest::addColumn<QString>("subgid");
        QTest::addColumn<bool>("programs");
        QTest::addColumn<qint64>("uid_start");
        QTest::addColumn<qint64>("gid_start");
        QTest::addColumn<QString>("problem");
        const QString range = QStringLiteral("ann:100000:65536\n");
        QTest::newRow("account with ranges") << 1001u << range << "ann:200000:65536\n"
                                             << true << qint64(100000) << qint64(200000) << QString();
        QTest::newRow("range by number, first large one")
            << 1001u << "bob:1:65536\n1001:300000:1000\n1001:400000:70000\n"
            << range << true << qint64(400000) << qint64(100000) << QString();
        QTest::newRow("no range in /etc/subuid")
            << 1001u << "bob:100000:65536\n"
            << range << true << qint64(-1) << qint64(-1)
            << "65536 subordinate ids for your account \"ann\" in /etc/subuid, and it lists none";
        QTest::newRow("too small a range in /etc/subgid")
            << 1001u << range << "ann:100000:1000\n"
            << true << qint64(-1) << qint64(-1) << "in /etc/subgid, and it lists only 1000";
        QTest::newRow("uidmap not installed")
            << 1001u << range << range << false << qint64(-1) << qint64(-1) << "(package uidmap)";
        QTest::newRow("root maps its own range")
            << 0u << "root:500000:65536\n"
            << QString() << false << qint64(500000) << mapped_root_start << QString();
    }

    void ids_come_from() {
        QFETCH(uint, uid);
        QFETCH(QString, subuid);
        QFETCH(QString, subgid);
        QFETCH(bool, programs);
        QFETCH(qint64, uid_start);
        QFETCH(qint64, gid_start);
        QFETCH(QString, problem);
        // mapping_for gets the file texts and whether the programs exist as plain values, so no
        // real /etc files or installed programs are needed.
        const id_mapping mapping = mapping_for(id_owner{
            uid, uid == 0 ? QStringLiteral("root") : QStringLiteral("ann"), subuid, subgid, programs});
        QCOMPARE(mapping.uid_start, uid_start);
        QCOMPARE(mapping.gid_start, gid_start);
        QVERIFY2(problem.isEmpty() ? mapping.problem.isEmpty() : mapping.problem.contains(problem),
                 qPrintable(mapping.problem));
    }

    void checker_reads_each_kind_data() {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("reported");

        // Writes a minimal oneshot service unit. Two rows extend it: one with a drop-in that the
        // check should reject, and one (separately) without a runnable program.
        const QString unit = QStringLiteral(
            "printf '[Unit]\\nDescription=Backup\\n[Service]\\nType=oneshot\\nExecStart=/usr/bin/true\\n' > "
            "/etc/systemd/system/backup.service");
        // A key written without "=" has "=x" added before checking; only the reported reading is
        // compared, never whether it holds.
        QTest::newRow("exists") << ""
                                << "exists:/srv/share"
                                << "yes";
        QTest::newRow("exists, no") << ""
                                    << "exists:/srv/none"
                                    << "no";
        QTest::newRow("type directory") << ""
                                        << "type:/srv/share"
                                        << "directory";
        QTest::newRow("type symlink") << ""
                                      << "type:/srv/current"
                                      << "symlink";
        QTest::newRow("type missing") << ""
                                      << "type:/srv/none"
                                      << "missing";
        QTest::newRow("mode four digits") << ""
                                          << "mode:/srv/share/notes.txt"
                                          << "0640";
        QTest::newRow("owner from setup") << ""
                                          << "owner:/srv/share/notes.txt"
                                          << "alice";
        QTest::newRow("group from setup") << ""
                                          << "group:/srv/share/notes.txt"
                                          << "devs";
        QTest::newRow("link target") << ""
                                     << "link:/srv/current"
                                     << "/srv/share";
        // The file's "  second   line" must read as "second line", so runs of blanks count as one.
        QTest::newRow("line, blanks as one") << ""
                                             << "line:/srv/share/notes.txt=second line"
                                             << "second line";
        QTest::newRow("line2, second line key") << ""
                                                << "line2:/srv/share/notes.txt=first line"
                                                << "first line";
        QTest::newRow("line missing") << ""
                                      << "line:/srv/share/notes.txt=second"
                                      << "missing";
        // The host name given in the lab text has to appear in /etc/hosts and /etc/hostname of the
        // built lab.
        QTest::newRow("host name in hosts") << ""
                                            << "line:/etc/hosts=127.0.1.1 files01"
                                            << "127.0.1.1 files01";
        QTest::newRow("host name file") << ""
                                        << "line:/etc/hostname=files01"
                                        << "files01";
        QTest::newRow("user") << ""
                              << "user:bob=yes"
                              << "yes";
        QTest::newRow("user missing") << ""
                                      << "user:dave=yes"
                                      << "no";
        QTest::newRow("shell") << ""
                               << "shell:bob"
                               << "/bin/sh";
        QTest::newRow("home") << ""
                              << "home:alice"
                              << "/home/alice";
        QTest::newRow("groups") << ""
                                << "groups:alice"
                                << "devs";
        QTest::newRow("groups after usermod") << "usermod -aG adm alice"
                                              << "groups:alice"
                                              << "adm,devs";
        QTest::newRow("shell after chsh, with a password set")
            << "chsh -s /bin/bash bob; echo 'bob:Pw12345678x' | chpasswd"
            << "shell:bob"
            << "/bin/bash";
        QTest::newRow("groups none") << ""
                                     << "groups:root"
                                     << "none";
        QTest::newRow("members") << ""
                                 << "members:devs"
                                 << "alice,bob";
        QTest::newRow("crontab") << ""
                                 << "crontab:alice=30 2 * * *   /usr/local/bin/backup"
                                 << "30 2 * * *   /usr/local/bin/backup";
        QTest::newRow("unit ok") << unit << "unit:/etc/systemd/system/backup.service"
                                 << "ok";
        QTest::newRow("unit with a bad drop-in")
            << unit + QStringLiteral(
                          "; mkdir /etc/systemd/system/backup.service.d; printf '[Service]\\nNice=high\\n' > "
                          "/etc/systemd/system/backup.service.d/nice.conf")
            << "unit:/etc/systemd/system/backup.service"
            << "invalid";
        QTest::newRow("unit missing program")
            << "printf '[Service]\\nExecStart=/usr/bin/zelto-none\\n' > /etc/systemd/system/x.service"
            << "unit:/etc/systemd/system/x.service"
            << "invalid";
        QTest::newRow("fstab ok")
            << "mkdir /mnt/data; echo '/dev/vdb1 /mnt/data ext4 defaults 0 2' >> /etc/fstab"
            << "fstab:/etc/fstab"
            << "ok";
        QTest::newRow("fstab without mount point")
            << "echo '/dev/vdb1 /mnt/data ext4 defaults 0 2' >> /etc/fstab"
            << "fstab:/etc/fstab"
            << "invalid";
        QTest::newRow("output")
            << "printf '#!/bin/sh\\necho  disk\\necho ok\\n' > /usr/local/bin/t; chmod 755 /usr/local/bin/t"
            << "output:/usr/local/bin/t"
            << "disk ok";
        QTest::newRow("output not executable") << "echo echo hi > /usr/local/bin/t"
                                               << "output:/usr/local/bin/t"
                                               << "missing";
        // An unknown kind and a path not starting with "/" both read "unknown key" instead of
        // failing the check.
        QTest::newRow("unknown kind") << ""
                                      << "size:/srv/share"
                                      << "unknown key";
        QTest::newRow("relative path") << ""
                                       << "mode:srv/share"
                                       << "unknown key";
    }

    void checker_reads_each_kind() {
        QFETCH(QString, work);
        QFETCH(QString, key);
        QFETCH(QString, reported);
        // Rows that change nothing share one lab.
        QTemporaryDir folder;
        // Rows with work get their own fresh lab so their changes cannot reach the shared one.
        const lab_place place = work.isEmpty() ? shared_lab_ : build_lab(folder);
        if (!work.isEmpty()) {
            // Under set -e a failing work command fails the row, instead of leaving a wrong state
            // to be read.
            const script_run run = run_in_lab(place, QStringLiteral("set -e\n") + work + QLatin1Char('\n'));
            QVERIFY2(run.exit_code == 0, qPrintable(run.output));
        }
        const std::vector<key_state> states =
            check_lab(place, answer_keys_of({key.contains('=') ? key : key + "=x"}));
        QCOMPARE(states.size(), std::size_t(1));
        QCOMPARE(states[0].reported, reported);
    }

    // The file records what was read, not what was expected. For example, a mode expected as 2770
    // but read as 0755 is written as 0755, under [general] with CRLF line ends.
    void result_file_holds_every_key() {
        const std::vector<key_state> states{
            {QStringLiteral("mode:/srv/a"), QStringLiteral("2770"), QStringLiteral("0755"), false},
            {QStringLiteral("user:ann"), QStringLiteral("yes"), QStringLiteral("yes"), true}};
        QCOMPARE(result_file_text(states),
                 QStringLiteral("[general]\r\nmode:/srv/a=0755\r\nuser:ann=yes\r\n"));
    }

    void lab_file_errors_name_the_line_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        // Each problem names the line counted from 1, blank lines included, as the "relative path"
        // row shows.
        QTest::newRow("unknown key") << "host=a\nsize=3\n"
                                     << "line 2: unknown key \"size\"";
        QTest::newRow("bad mode") << "dir=/srv/a|999|root|root\n"
                                  << "line 1: dir=path|mode|owner|group expected";
        QTest::newRow("relative path") << "\nfile=srv/a|0644|root|root|x\n"
                                       << "line 2: file=path|mode|owner|group|content expected";
        QTest::newRow("bad account") << "account=Al ice|1001|/bin/sh\n"
                                     << "line 1: account=name|uid|shell|groups expected";
        QTest::newRow("unknown ids") << "host=a\nids=real\n"
                                     << "line 2: ids=faked or ids=mapped expected";
        QTest::newRow("no equals") << "host\n"
                                   << "line 1: key=value expected";
    }

    void lab_file_errors_name_the_line() {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const lab_reading reading = parse_linux_lab(text);
        QVERIFY(!reading.lab);
        QCOMPARE(reading.problem, problem);
    }

    // A desktop without bubblewrap or without user namespaces gets a message naming
    // what is missing.
    void missing_support_is_named_data() {
        // An empty fake_bwrap means no bwrap at all in the temporary PATH; otherwise a script
        // stands in that fails the way a missing namespace support fails.
        QTest::addColumn<QString>("fake_bwrap");
        QTest::addColumn<QString>("named");
        QTest::newRow("no bubblewrap") << QString() << "package bubblewrap";
        QTest::newRow("no user namespaces")
            << "#!/bin/sh\necho 'bwrap: No permissions to create new namespace' >&2\nexit 1\n"
            << "No permissions to create new namespace. It needs user namespaces";
    }

    void missing_support_is_named() {
        QFETCH(QString, fake_bwrap);
        QFETCH(QString, named);
        QTemporaryDir bin;
        // Only these tools are linked into the temporary bin folder, so bwrap is the one thing
        // that differs between the two rows.
        for (const char* tool : {"fakeroot", "prlimit", "timeout", "true"}) {
            QVERIFY(QFile::link(QStringLiteral("/usr/bin/") + QLatin1String(tool),
                                bin.filePath(QLatin1String(tool))));
        }
        if (!fake_bwrap.isEmpty()) {
            QFile script(bin.filePath(QStringLiteral("bwrap")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(fake_bwrap.toUtf8());
            script.close();
            // The owner must be able to execute the fake bwrap script.
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const path_override path(bin.path());
        QVERIFY2(sandbox_problem().contains(named), qPrintable(sandbox_problem()));
    }

    // A lab whose keys are checked by a program the desktop lacks says which one and
    // where it comes from; other labs are not held back by it.
    void missing_check_program_is_named_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("named");
        // All four check programs, the set under which a lab needing any of them passes.
        const QStringList all = {"systemd-analyze", "findmnt", "getfacl", "crontab"};
        QTest::newRow("unit, no systemd-analyze")
            << "unit:/etc/systemd/system/backup.timer" << QStringList{"findmnt", "getfacl", "crontab"}
            << "\"systemd-analyze\" (package systemd)";
        QTest::newRow("crontab, no crontab")
            << "crontab:maria" << QStringList{"systemd-analyze"} << "\"crontab\" (package cron)";
        QTest::newRow("default ACL, no getfacl")
            << "defacl2:/srv/team" << QStringList{"crontab"} << "\"getfacl\" (package acl)";
        QTest::newRow("fstab, no findmnt") << "fstab:/etc/fstab" << QStringList() << "(package util-linux)";
        QTest::newRow("every program there") << "unit:/etc/systemd/system/backup.timer" << all << QString();
        QTest::newRow("a mode needs none of them") << "mode:/srv/team" << QStringList() << QString();
    }

    void missing_check_program_is_named() {
        QFETCH(QString, key);
        QFETCH(QStringList, installed);
        QFETCH(QString, named);
        QTemporaryDir bin;
        for (const QString& tool : installed) {
            // findExecutable is called before path_override takes effect, so the links point at
            // the real programs on the original PATH.
            QVERIFY(QFile::link(QStandardPaths::findExecutable(tool), bin.filePath(tool)));
        }
        const path_override path(bin.path());
        const QString problem = missing_check_program(
            {answer_key{key, QStringLiteral("ok")}, answer_key{QStringLiteral("exists:/srv"), "yes"}});
        if (named.isEmpty()) {
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        } else {
            QVERIFY2(problem.contains(named), qPrintable(problem));
        }
    }

    // The same labs work for an ordinary user (the sandbox needs no privilege).
    void works_unprivileged() {
        // Only a root run gets here. It creates the user if needed, gives it subordinate id ranges
        // when they are not listed, and reruns four cases as that user; an exit code of 0 means
        // all of them passed.
        if (getuid() != 0) {
            QSKIP("already running unprivileged: the other cases are the proof");
        }
        const QString user = QStringLiteral("zeltolab");
        if (QProcess::execute(QStringLiteral("id"), {user}) != 0) {
            QCOMPARE(QProcess::execute(QStringLiteral("useradd"), {QStringLiteral("-m"), user}), 0);
        }
        // Labs with mapped ids take the user's subordinate ids, as a desktop gives them.
        for (const QString& table : {QStringLiteral("/etc/subuid"), QStringLiteral("/etc/subgid")}) {
            QFile file(table);
            const QString listed =
                file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
            file.close();
            // The pattern matches the user only at the start of a line, so a name that merely ends
            // in it does not count.
            if (!listed.contains(QRegularExpression("(^|\n)" + user + ":"))) {
                const qint64 start = unused_id_range();
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
                // The appended range starts past every listed range, so it cannot overlap the
                // ranges of another account.
                file.write(QStringLiteral("%1:%2:65536\n").arg(user).arg(start).toUtf8());
            }
        }
        QCOMPARE(run_self_as(user, {QStringLiteral("escapes_fail"),
                                    QStringLiteral("growing_past_the_size_limit_stops_the_commands"),
                                    QStringLiteral("ownership_persists_across_sessions"),
                                    QStringLiteral("mapped_ids_keep_real_owners_and_acls")}),
                 0);
    }
};

QTEST_GUILESS_MAIN(test_lab_sandbox)
#include "test_lab_sandbox.moc"
