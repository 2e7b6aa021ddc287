/*
 * Turns Qt's asynchronous network reply into a plain return value by running a local event loop
 * until the reply finishes. Handlers on the reply and a timer gather the body and abort when a
 * limit is passed. After the loop, fetch works out why it ended and keeps that in ended_, which
 * the next fetch overwrites.
 */
#include "update/ui/HttpFetch.h"

#include "shell/Settings.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// The errors Qt gives for an answer that came whole with an error status (404, 500, ...).
bool answeredWithStatus(QNetworkReply::NetworkError error) {
    // Relies on Qt's numbering, with content errors at 201 to 299 and server errors at 401 to 499.
    // A 404 gives 203 and counts as answered; a refused connection gives 1 and does not.
    return (error >= QNetworkReply::ContentAccessDenied &&
            error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError &&
            error <= QNetworkReply::UnknownServerError);
}

}  // namespace

QByteArray HttpFetch::get(const QString& path) {
    return fetch(update::documentUrl(Settings::updateServer(), path));
}

QByteArray HttpFetch::fetch(const QUrl& url) {
    ended_ = End::NotAsked;
    if (!url.isValid()) return {};
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(limits_.transferTimeoutMs);
    QNetworkReply* reply = manager.get(request);
    // Without a bound Qt takes in what the server sends as fast as it comes, however much.
    reply->setReadBufferSize(64 * 1024);

    QByteArray body;
    bool cut = false;
    QEventLoop loop;
    // abort() makes the reply emit finished, which quits the loop; cut keeps the reason set here
    // from being replaced below. A body of exactly maxBytes is still accepted.
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > limits_.maxBytes) {
            cut = true;
            ended_ = End::TooLarge;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Catches a slow trickle: with the default limits, data every 4 seconds never trips the
    // 5-second transfer time-out, but this timer ends the fetch after 30.
    QTimer total;
    total.setSingleShot(true);
    QObject::connect(&total, &QTimer::timeout, &loop, [&] {
        cut = true;
        ended_ = End::TooLong;
        reply->abort();
    });
    total.start(limits_.totalTimeoutMs);
    // A quit() sent before exec() is lost, so the loop must not start for a reply that has already
    // finished.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    total.stop();

    if (!cut && reply->isOpen()) body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    if (!cut) {
        // Nothing here aborted it: a cancel is the transfer time-out's.
        if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
            ended_ = End::Silent;
        else if (body.size() > limits_.maxBytes)
            ended_ = End::TooLarge;
        else if (error == QNetworkReply::NoError || answeredWithStatus(error))
            ended_ = End::Answered;
        else
            ended_ = End::Failed;
    }
    // An error page counts as Answered but still returns nothing. Without a status attribute,
    // status is 0 and fails the range test.
    const bool complete =
        ended_ == End::Answered && error == QNetworkReply::NoError && status >= 200 && status < 300;
    delete reply;
    return complete ? body : QByteArray();
}
