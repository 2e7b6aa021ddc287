#pragma once

// A tiny HTTP server on 127.0.0.1 for the update check: it answers each path as told, and
// writes its address into the program folder's "Quintara.ini" as the update server. It runs
// in the test's thread: the check's local event loop serves it while it waits.

#include "shell/Settings.h"

#include <QFile>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

class LocalServer : public QObject {
  public:
    enum class Mode {
        Answer,   // status and body at once
        Silent,   // takes the connection and never answers
        Dribble,  // the headers, then one byte of the body every 100 ms
        Endless,  // the headers without a length, then a body that never ends
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        Mode mode = Mode::Answer;
    };

    LocalServer() {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
    }

    // Also the update server of the program folder's settings file.
    explicit LocalServer(const QString& iniPath) : LocalServer() { useServer(iniPath, address()); }

    QString address() const {
        return QStringLiteral("http://127.0.0.1:") + QString::number(server_.serverPort());
    }

    // Writes the settings file of the program folder with this server (or the given address).
    static void useServer(const QString& iniPath, const QString& address) {
        QFile ini(iniPath);
        if (!ini.open(QIODevice::WriteOnly)) return;
        ini.write("[General]\n");
        if (!address.isNull()) ini.write("UpdateServer=" + address.toUtf8() + "\n");
        ini.close();
        Settings::load();
    }

    QHash<QByteArray, Reply> replies;  // by path; others get 404
    QList<QByteArray> requested;

  private:
    void serve(QTcpSocket* socket) {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        const QByteArray path = request.split(' ').value(1);
        requested << path;
        const Reply reply = replies.value(path, Reply{404, "<html>Not Found</html>", Mode::Answer});
        if (reply.mode == Mode::Silent) return;
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) +
                                " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                                QByteArray::number(reply.body.size()) +
                                "\r\nConnection: close\r\n\r\n";
        if (reply.mode == Mode::Answer) {
            socket->write(head + reply.body);
            socket->disconnectFromHost();
            return;
        }
        if (reply.mode == Mode::Endless) {
            socket->write(
                "HTTP/1.1 200 X\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
            const QByteArray chunk(64 * 1024, 'x');
            const auto more = [socket, chunk] {
                while (socket->state() == QAbstractSocket::ConnectedState &&
                       socket->bytesToWrite() < 4 * chunk.size())
                    socket->write(chunk);
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
            return;
        }
        socket->write(head);
        auto* drip = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(drip, &QTimer::timeout, socket, [socket, body = reply.body, sent] {
            if (*sent < body.size()) socket->write(body.mid((*sent)++, 1));
        });
        drip->start(100);
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};
