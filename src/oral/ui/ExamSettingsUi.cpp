/*
 * Joins the list, popup and dialog widgets of a settings window to the calls that read and store
 * days and rooms. Texts are taken from column 0 of a list's model and handed to the storing call,
 * and a stored change to the days is shown by reading them again, not by editing rows in place. A
 * handler that is cancelled, refused or fails returns early and leaves its list alone.
 */
#include "oral/ui/ExamSettingsUi.h"

#include "masterdata/MasterDataFiles.h"
#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/FileTypes.h"
#include "shell/YearGroupSettings.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/TextList.h"
#include "widgets/ui/TextRows.h"

#include <QComboBox>
#include <QDate>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace examsettings {

QStringList rowTexts(const QAbstractItemView* list) {
    const QAbstractItemModel* rows = list->model();
    QStringList texts;
    texts.reserve(rows->rowCount());
    for (int r = 0; r < rows->rowCount(); ++r) texts << rows->index(r, 0).data().toString();
    return texts;
}

QStringList selectedTexts(const QAbstractItemView* list) {
    QStringList texts;
    for (int r : form::selectedRows(list)) texts << list->model()->index(r, 0).data().toString();
    return texts;
}

// The two list kinds are filled differently: a TextList gets its rows as one block through
// setRows, while a tree gets one item at a time and owns each. The tree branch only appends, so
// emptying the old rows is left to form::refill.
void showRows(QAbstractItemView* list, const QStringList& texts) {
    form::refill(list, [&] {
        if (TextRows* rows = TextRows::of(list)) {
            TextRows::Rows shown = rows->newRows();
            for (const QString& text : texts) shown.add({text});
            rows->setRows(std::move(shown));
        } else if (auto* tree = qobject_cast<QTreeWidget*>(list)) {
            for (const QString& text : texts) tree->addTopLevelItem(new QTreeWidgetItem({text}));
        }
    });
}

void showDays(QTreeWidget* list, const QStringList& days) {
    QStringList shown;
    // A day that does not read as a date is dropped without a message, so the list can hold fewer
    // rows than days has entries.
    for (const QString& day : days)
        if (const QDate d = DatumZeit::readDay(day); d.isValid()) shown << DatumZeit::dayText(d);
    showRows(list, shown);
}

bool fillMasterRooms(QComboBox* popup, const QString& kind) {
    const auto codes = masterRooms(kind);
    if (!codes) return false;
    // The codes are read before this point, so a failure cannot leave a half-filled popup.
    // Blocking the signals keeps clear, addItems and setCurrentIndex from reaching the window as
    // if the user had chosen a room; they work again on return.
    const QSignalBlocker block(popup);
    popup->clear();
    popup->addItem(QString());
    popup->addItems(*codes);
    popup->setCurrentIndex(0);
    return true;
}

void addPickedDay(Side side, QTreeWidget* list, int lastIgnoredYear) {
    if (!yearGroupChosen()) return;
    const QString day = pickedDay(Dialogs::seam().pickDate(QDate::currentDate()), lastIgnoredYear);
    if (day.isEmpty()) return;
    // The new day is compared with the texts on display, so the list must show the current days
    // before this runs.
    if (const QString refusal = dayRefusal(rowTexts(list), day); !refusal.isEmpty()) {
        Dialogs::message(refusal);
        return;
    }
    // Days are read again for the list only after addDay succeeds.
    if (addDay(side, day)) showDays(list, days(side));
}

void deleteSelectedDays(Side side, QTreeWidget* list) {
    if (removeDays(side, selectedTexts(list))) showDays(list, days(side));
}

bool addChosenRoom(const QComboBox* popup, const QString& role, qint64 capacity) {
    const QString code = popup->currentText();
    // The empty entry is tested first, so yearGroupChosen is not asked when there is no room to
    // store.
    if (code.isEmpty() || !yearGroupChosen()) return false;
    return globalsModule::RaumSpeichern(code, role, capacity);
}

void showRoomLines(TextList* list, const QList<RoomLine>& rooms) {
    form::refill(list, [&] {
        TextRows::Rows shown = list->rows()->newRows();
        for (const RoomLine& room : rooms) shown.add({room.code, room.second});
        list->rows()->setRows(std::move(shown));
    });
}

QList<RoomLine> shownRoomLines(const TextList* list) {
    const TextRows* shown = list->rows();
    QList<RoomLine> rooms;
    rooms.reserve(shown->rowCount());
    for (int r = 0; r < shown->rowCount(); ++r)
        rooms.append({shown->text(r, 0), shown->text(r, 1)});
    return rooms;
}

void deleteSelectedRooms(QAbstractItemView* list, const QString& role, const QString& blockKind,
                         const std::function<bool()>& refill) {
    // The selection is read before the refill, which replaces the rows it refers to. The result
    // holds the rooms that stayed and is empty as an optional only when the whole deletion failed,
    // which is different from an empty list.
    const std::optional<QStringList> stayed = deleteRooms(selectedTexts(list), role, blockKind);
    // The order matters: refill runs only after a successful deletion, and the rooms are chosen
    // again only once the new rows are there.
    if (!stayed || !refill()) return;
    form::showChosenRows(list, *stayed);
}

void exportRoomSet(const QString& suggestedName, const QStringList& lines) {
    FileRequest request;
    request.suggestedName = suggestedName;
    const QString path = Dialogs::seam().saveFile(request);
    if (path.isEmpty()) return;
    // Any result except Written is turned into a message; a successful save shows nothing.
    if (const auto written = masterdata::writeFileLines(path, lines);
        written != NewFile::WriteResult::Written)
        Dialogs::message(TextFile::refusalText(
            written, QStringLiteral("Datei oder Ordner ist schreibgeschützt!")));
}

std::optional<RoomSet> chooseRoomSet(Side side) {
    if (!yearGroupChosen()) return std::nullopt;
    FileRequest request;
    request.fileType = FileTypes::Text().name;
    const QString path = Dialogs::seam().openFile(request);
    if (path.isEmpty()) return std::nullopt;
    const std::optional<QStringList> read = roomSetFileLines(path);
    if (!read) return std::nullopt;
    const QStringList& kept = *read;
    if (!plausibleRoomSet(side, kept)) {
        // "Laden" is no cancel button: Escape and the close box mean "Abbruch".
        Decision question;
        question.message =
            QStringLiteral("Die Datei enthält vermutlich keine korrekten Daten, trotzdem laden?");
        question.actionCaption = QStringLiteral("Abbruch");
        question.cancelCaption.clear();
        question.alternateCaption = QStringLiteral("Laden");
        // Only an explicit "Laden" continues. Every other answer drops the lines before
        // readRoomSet gets them.
        if (Dialogs::decide(question) != Choice::Alternate) return std::nullopt;
    }
    return readRoomSet(side, kept);
}

}  // namespace examsettings
