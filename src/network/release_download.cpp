// The network module: fetches a web address as text for the update check. It knows
// nothing of the program.
#include "setup/ui/release_fetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace {

// Blocks in a local event loop until the reply finishes or timeout_ms runs out, whichever comes
// first, holding back user input meanwhile. A timeout aborts the reply and gives an empty string,
// as does any network error; otherwise the whole body is decoded as UTF-8.
QString fetch_text(const QUrl& address, int timeout_ms) {
    QNetworkAccessManager network;
    QNetworkRequest request(address);
    // Redirects are followed except ones that go from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(network.get(request));

    QEventLoop wait;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &wait, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &wait, &QEventLoop::quit);
    timer.start(timeout_ms);
    // A reply that is already finished will not emit finished again, so the loop only runs while
    // it is still pending.
    if (!reply->isFinished()) {
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!reply->isFinished()) {
        reply->abort();
        return QString();
    }
    if (reply->error() != QNetworkReply::NoError) {
        return QString();
    }
    return QString::fromUtf8(reply->readAll());
}

} // namespace

// Exported with C linkage so it can be found by its plain name; the result is written to *text,
// which must point to a QString.
extern "C" Q_DECL_EXPORT void zelto_fetch_text(const QUrl& address, int timeout_ms, QString* text) {
    *text = fetch_text(address, timeout_ms);
}
