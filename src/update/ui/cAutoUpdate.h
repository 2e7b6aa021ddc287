#pragma once

// The update checker: asks the update server whether a newer version exists and says what it
// found, or fetches the change notes and shows them. Every caller makes a new one, runs one
// operation and drops it.

#include "update/AutoUpdate.h"

#include <QString>
#include <memory>

class QWidget;

class cAutoUpdate {
  public:
    cAutoUpdate();
    // Fetches through the given fetcher (not owned) instead of HTTP.
    explicit cAutoUpdate(update::Fetcher& fetcher);
    ~cAutoUpdate();

    // The values of the version file; the last three only for a newer version.
    QString UpdateVersion;
    QString UpdateURL;
    QString UpdateName;
    QString UpdateDescription;

    // One update check with its messages. At start (globalsModule start1) it says nothing when
    // the version is current and ends with the start window shown.
    void CheckVersion();
    // Fetches the change notes and shows them in the change-notes viewer; front is the window
    // they were asked for from, which stays open.
    void CheckVersion1(QWidget* front);

    static QString ParseKey(const QString& tag, const QString& document) {
        return update::ParseKey(tag, document);
    }

  private:
    void closeAboutWindow();

    std::unique_ptr<update::Fetcher> ownFetcher_;
    update::Fetcher* fetcher_;
    bool startWindowShown_ = false;
};

namespace globalsModule {
// The update check at start: a new checker runs CheckVersion.
void SucheUpdate();
}  // namespace globalsModule

namespace update {
// The Help menu's and the context menu's update check and change notes.
void installMenuServices();
}  // namespace update
