/*
 * Tests the update check: judging a fetched release text against the running release, taking the
 * release line from a fetched copy, writing the quoted local copy, choosing the download page, and
 * the whole menu command. A local TCP server, release_server, answers every request with a fixed
 * body or stays silent, and ZELTO_SITE_URL points the program at it. init gives each test a fresh
 * workspace, program folder and startup argument. cleanup unloads the windows, runs deferred
 * deletes and unsets the variable so that no case leaks state into the next.
 */
#include "app/navigator.h"
#include "app/window_loading.h"
#include "content/bank_loader.h"
#include "content/compiled_bank.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "setup/ui/pick_a_quiz_window.h"
#include "setup/ui/release_fetch.h"
#include "setup/update_check.h"
#include "shell/browser_module.h"
#include "shell/program_folders.h"
#include "shell/site_address.h"
#include "shell/startup_arguments.h"
#include "shell/ui/forms.h"
#include "support/test_support.h"

#include <QAction>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace zelto;

namespace {

// Serves one body for every request on 127.0.0.1; with no body it accepts the
// connection and never answers.
class release_server : public QObject {
  public:
    // An engaged optional holding an empty QByteArray still answers, with Content-Length 0; only
    // std::nullopt makes the server silent.
    explicit release_server(std::optional<QByteArray> body) : body_(std::move(body)) {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Keeps the request line only, e.g. "GET /Version.txt HTTP/1.1", by cutting
                    // each read at its first carriage return.
                    requests_ << QString::fromLatin1(socket->readAll().split('\r').value(0));
                    if (!body_) {
                        return;
                    }
                    // Content-Length is the body size, and Connection: close plus
                    // disconnectFromHost ends the response, so the client sees the whole body
                    // without waiting.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                                  "Content-Length: " +
                                  QByteArray::number(body_->size()) + "\r\n\r\n" + *body_);
                    socket->disconnectFromHost();
                });
            }
        });
        // Without a port, listen picks a free one; address() reads it back, so parallel runs do
        // not clash.
        server_.listen(QHostAddress::LocalHost);
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    const QStringList& requests() const { return requests_; }

  private:
    QTcpServer server_;
    std::optional<QByteArray> body_;
    QStringList requests_;
};

// These must equal the program's dialog texts character for character, including the grammar and
// the double spaces, because shown_texts() is compared exactly.
const QString update_text = QStringLiteral("There is a update available.  Click OK to download");
const QString latest_text =
    QStringLiteral("You have the latest version.  Thank you for using Zelto Software.");
const QString connection_text =
    QStringLiteral("You will need to have an active connection to the Internet to check for updates.");

} // namespace

class test_update_check : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does

  private:
    std::unique_ptr<testing::workspace> ws_;

  private slots:
    void init() {
        ws_ = std::make_unique<testing::workspace>();
        program_folders.app_folder = testing::app_folder();
        // The first selection table entry gives a part number the program knows, so windows load
        // as for a real product.
        set_startup_argument(QString::fromLatin1(compiled::selection_table[0].part_number));
    }
    void cleanup() {
        forms::unload(forms::pick_a_quiz);
        forms::unload(forms::quest);
        // Unloaded windows are deleted later; flushing DeferredDelete here destroys them before
        // the workspace they use is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("ZELTO_SITE_URL");
        ws_.reset();
    }

    void judges_the_newest_release_data() {
        QTest::addColumn<QString>("newest");
        QTest::addColumn<QString>("release");
        QTest::addColumn<int>("verdict");
        // The verdicts are compared as ints because the data column holds int, not the enum.
        const int update = static_cast<int>(update_verdict::update_available);
        const int latest = static_cast<int>(update_verdict::latest_version);
        const int none = static_cast<int>(update_verdict::no_connection);
        QTest::newRow("5.20 is newer than 5.12") << "5.20"
                                                 << "5.12" << update;
        QTest::newRow("5.12 is the same") << "5.12"
                                          << "5.12" << latest;
        QTest::newRow("5.1 is older") << "5.1"
                                      << "5.12" << latest;
        QTest::newRow("nothing fetched") << ""
                                         << "5.12" << none;
        // With these two values the expected verdict is no_connection, the same as when nothing
        // was fetched.
        QTest::newRow("10.0 against 12.0 is not above 4.0 as text") << "10.0"
                                                                    << "12.0" << none;
        // A fetched page that holds no version at all counts as latest, not as no connection.
        QTest::newRow("an error page") << "<html>Not Found</html>"
                                       << "5.12" << latest;
    }
    void judges_the_newest_release() {
        QFETCH(QString, newest);
        QFETCH(QString, release);
        QFETCH(int, verdict);
        QCOMPARE(static_cast<int>(judge_release(newest, release)), verdict);
    }

    void finds_the_release_line_in_the_copy_data() {
        QTest::addColumn<QString>("fetched");
        QTest::addColumn<QString>("line");
        QTest::newRow("one line") << "5.20"
                                  << "5.20";
        QTest::newRow("ending in a line break") << "5.20\r\n"
                                                << "5.20";
        QTest::newRow("several lines, LF ends") << "Release file\n4.90\n5.20\n"
                                                << "5.20";
        QTest::newRow("quotes removed") << "\"5.20\""
                                        << "5.20";
        QTest::newRow("empty") << ""
                               << "";
    }
    void finds_the_release_line_in_the_copy() {
        QFETCH(QString, fetched);
        QFETCH(QString, line);
        // Both steps run together: e.g. "Release file\n4.90\n5.20\n" yields "5.20", the last
        // non-empty line, and surrounding quotes are removed.
        QCOMPARE(newest_release_line(release_copy_text(fetched)), line);
    }

    void keeps_a_quoted_copy_in_the_program_folder() {
        // release_copy_path must give the same file with or without a trailing separator; the copy
        // is written quoted and ended with CRLF, and an empty text is written as "".
        const QString folder = ws_->path(); // no separator at its end
        write_release_copy(release_copy_path(folder), QStringLiteral("5.20"));
        QCOMPARE(testing::read_text(ws_->file("Version.txt")), QStringLiteral("\"5.20\"\r\n"));
        write_release_copy(release_copy_path(folder + "/"), QString());
        QCOMPARE(testing::read_text(ws_->file("Version.txt")), QStringLiteral("\"\"\r\n"));
    }

    void chooses_the_download_page_by_part_number_data() {
        QTest::addColumn<QString>("part_number");
        QTest::addColumn<QString>("page");
        QTest::newRow("partner range") << "70500"
                                       << "https://partner.example.net/practice-tests/";
        QTest::newRow("featured range") << "61820"
                                        << "https://www.example.com/featured/";
        QTest::newRow("multi-exam product") << "61900"
                                            << "https://www.example.com/eula.htm";
        QTest::newRow("not a number") << "61820x"
                                      << "https://www.example.com/eula.htm";
    }
    void chooses_the_download_page_by_part_number() {
        QFETCH(QString, part_number);
        QFETCH(QString, page);
        // download_page builds its pages from ZELTO_SITE_URL; a part number that is not a number
        // falls back to the eula page.
        qputenv("ZELTO_SITE_URL", "https://www.example.com");
        QCOMPARE(download_page(part_number), page);
    }

    void a_silent_server_counts_as_no_answer() {
        release_server silent(std::nullopt);
        QElapsedTimer timer;
        timer.start();
        // With a 300 ms timeout the silent server yields an empty string, and the call must return
        // well within 3000 ms instead of hanging.
        QCOMPARE(fetch_release_text(QUrl(silent.address() + "/Version.txt"), 300), QString());
        QVERIFY(timer.elapsed() < 3000);
    }

    void checks_for_an_upgrade_from_the_menu_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("release");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opens");
        QTest::newRow("newer release, OK") << QByteArray("5.20\r\n") << "5.12" << true << update_text << true;
        QTest::newRow("newer release, Cancel")
            << QByteArray("5.20") << "5.12" << false << update_text << false;
        QTest::newRow("older release") << QByteArray("5.1") << "5.12" << true << latest_text << false;
        QTest::newRow("empty body") << QByteArray() << "5.12" << true << connection_text << false;
        QTest::newRow("10.0 against 12.0")
            << QByteArray("10.0") << "12.0" << true << connection_text << false;
    }
    void checks_for_an_upgrade_from_the_menu() {
        QFETCH(QByteArray, body);
        QFETCH(QString, release);
        QFETCH(bool, accept);
        QFETCH(QString, message);
        QFETCH(bool, opens);
        release_server server(body);
        qputenv("ZELTO_SITE_URL", server.address().toLatin1());
        pick_a_quiz_window* window = load_pick_a_quiz();
        // Set after the window loads with init's folder, so that Version.txt is written into the
        // workspace.
        program_folders.app_folder = ws_->path() + "/";
        test_info.release = release;
        // Queues the answer for the next dialog; only the update dialog asks, so it is ignored in
        // the other rows.
        ws_->dialogs().set_next_answer(accept ? answer::ok : answer::cancel);

        window->findChild<QAction*>("mnu_check_for_upgrade123")->trigger();

        // Exactly one request, for /Version.txt, per check.
        QCOMPARE(server.requests(), QStringList({"GET /Version.txt HTTP/1.1"}));
        // The copy is the raw body in quotes: "5.20\r\n" is stored as "\"5.20\r\n\"\r\n", and an
        // empty body as "\"\"\r\n".
        QCOMPARE(testing::read_text(ws_->file("Version.txt")), "\"" + QString::fromLatin1(body) + "\"\r\n");
        QCOMPARE(ws_->dialogs().shown_texts(), QStringList({message}));
        // Only the update dialog carries a title; every other message has an empty one.
        QCOMPARE(ws_->dialogs().shown().front().title, message == update_text ? "Update Available" : "");
        // The download page opens only for a newer release answered with OK, and then with mode 1.
        QCOMPARE(ws_->opener().targets,
                 opens ? QStringList({download_page(test_info.part_number)}) : QStringList());
        if (opens) {
            QCOMPARE(ws_->opener().modes, std::vector<int>({1}));
        }
    }

    void no_server_means_no_connection() {
        QTcpServer closed;
        // Listening and then closing leaves a port that is known to be free, so the connection is
        // refused at once rather than timing out.
        closed.listen(QHostAddress::LocalHost);
        const quint16 port = closed.serverPort();
        closed.close();
        qputenv("ZELTO_SITE_URL", QStringLiteral("http://127.0.0.1:%1").arg(port).toLatin1());
        pick_a_quiz_window* window = load_pick_a_quiz();
        program_folders.app_folder = ws_->path() + "/";

        window->check_for_upgrade();

        QCOMPARE(ws_->dialogs().shown_texts(), QStringList({connection_text}));
        // A failed fetch still overwrites the local copy with an empty quoted text.
        QCOMPARE(testing::read_text(ws_->file("Version.txt")), QStringLiteral("\"\"\r\n"));
    }

    // The fetch is a module of its own: without it the check asks nothing, keeps the
    // local copy of the release file and says what to reinstall.
    void without_the_network_module_the_check_says_why() {
        release_server server(QByteArray("5.20"));
        qputenv("ZELTO_SITE_URL", server.address().toLatin1());
        pick_a_quiz_window* window = load_pick_a_quiz();
        program_folders.app_folder = ws_->path() + "/";
        testing::write_text(ws_->file("Version.txt"), "\"5.12\"\r\n");
        QTemporaryDir program_folder;
        // Pointing the module folder at an empty temporary folder makes zelto_network.so absent;
        // the scope guard restores the default folder even if a comparison fails.
        set_browser_module_folder(program_folder.path());
        const auto folder_back = qScopeGuard([] { set_browser_module_folder(QString()); });

        window->check_for_upgrade();

        QCOMPARE(ws_->dialogs().shown_texts(),
                 QStringList({"The check for updates cannot run: the module " + program_folder.path() +
                              "/zelto_network.so is missing. Please reinstall the program (package "
                              "zelto-practice-tests)."}));
        // Nothing is fetched and the old copy stays, and the menu command stays enabled so the
        // check can run again once the module is back.
        QCOMPARE(server.requests(), QStringList());
        QCOMPARE(testing::read_text(ws_->file("Version.txt")), QStringLiteral("\"5.12\"\r\n"));
        QVERIFY(window->findChild<QAction*>("mnu_check_for_upgrade123")->isEnabled());
    }
};

// QTEST_MAIN creates the application object that QTcpServer, the windows and the dialogs need.
QTEST_MAIN(test_update_check)
#include "test_update_check.moc"
