#include "update/ui/HttpFetch.h"

#include "shell/Settings.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

QByteArray HttpFetch::get(const QString& path) {
    return fetch(update::documentUrl(Settings::updateServer(), path));
}

QByteArray HttpFetch::fetch(const QUrl& url) {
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
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > limits_.maxBytes) {
            cut = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer total;
    total.setSingleShot(true);
    QObject::connect(&total, &QTimer::timeout, &loop, [&] {
        cut = true;
        reply->abort();
    });
    total.start(limits_.totalTimeoutMs);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    total.stop();

    if (!cut && reply->isOpen()) body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool complete = !cut && reply->error() == QNetworkReply::NoError && status >= 200 &&
                          status < 300 && body.size() <= limits_.maxBytes;
    delete reply;
    return complete ? body : QByteArray();
}
