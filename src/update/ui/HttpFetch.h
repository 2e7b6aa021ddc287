#pragma once

// Fetches a document of the update server with a synchronous HTTP GET: the program waits in a
// local event loop that takes no user input. The wait ends when the answer is complete, when
// the connection fails, when no data arrives for the transfer time-out, or when the whole
// answer takes too long or grows too large; only a complete answer with a 2xx status counts.

#include "update/AutoUpdate.h"

class HttpFetch : public update::Fetcher {
  public:
    struct Limits {
        int transferTimeoutMs = 5000;  // without data arriving
        int totalTimeoutMs = 30000;    // for the whole answer
        // A version file or change notes are a few kilobytes; a larger answer is refused as
        // one that could not be fetched. Change notes at the bound show within a second.
        qint64 maxBytes = 1024 * 1024;
    };

    // Why the last fetch ended.
    enum class End {
        NotAsked,  // no valid address: nothing was sent
        Answered,  // the answer came complete, whatever its status
        Failed,    // the connection failed or broke off
        Silent,    // no data arrived for the transfer time-out
        TooLong,   // data kept arriving, but the whole answer took too long
        TooLarge,  // the answer grew over maxBytes
    };

    HttpFetch() = default;
    explicit HttpFetch(const Limits& limits) : limits_(limits) {}

    // The path on the update server of the settings ("UpdateServer").
    QByteArray get(const QString& path) override;
    // The document at url; empty when nothing usable arrived.
    QByteArray fetch(const QUrl& url);
    End ended() const { return ended_; }

  private:
    Limits limits_;
    End ended_ = End::NotAsked;
};
