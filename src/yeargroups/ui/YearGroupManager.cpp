/*
 * Shared behaviour of the year-group windows: it fills the list of year groups, makes a chosen one
 * current, and lists, edits and deletes its students. A choice goes through chooseYearGroup(),
 * which shows the record and then calls SchUpdate(); saving, deleting and removing duplicates end
 * in SchUpdate() as well, so the student list is reread from the store after a change. The current
 * year group is the global g.Jhrg, and level_ decides which store calls and clearing rules apply.
 * The subclass supplies showRecord(), and its controls must exist before connectStudentPanel()
 * runs.
 */
#include "yeargroups/ui/YearGroupManager.h"

#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "shell/ui/StudentListFillers.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/ListRows.h"
#include "yeargroups/StudentStore.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using globalsModule::g;
using yeargroups::SchoolLevel;

namespace {

// The same control name may stand for a picture button in one window and a push button in another,
// so the signal is picked by the actual type. For null or another type nothing is connected. The
// connection ends with the receiver.
void connectPress(QWidget* button, QObject* receiver, const std::function<void()>& handler) {
    if (auto* picture = qobject_cast<AutoButton*>(button))
        QObject::connect(picture, &AutoButton::Action, receiver, handler);
    else if (auto* bevel = qobject_cast<QPushButton*>(button))
        QObject::connect(bevel, &QPushButton::clicked, receiver, handler);
}

}  // namespace

YearGroupManager::YearGroupManager(SchoolLevel level) : level_(level) {
    // CustomizeWindowHint switches off the default title bar set, so only the title, close and
    // minimize hints named here apply and there is no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
}

// Call this once per window: a second call would connect the handlers again, and one click would
// then save or delete twice.
void YearGroupManager::connectStudentPanel() {
    TextList* list = SchuelerList();
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    list->header()->setStretchLastSection(true);
    list->header()->setSortIndicatorShown(true);
    // Section -1 means that no column is marked as sorted.
    list->header()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(list, &TextList::itemSelectionChanged, this, &YearGroupManager::SchuelerList_Change);
    connect(list->header(), &QHeaderView::sectionClicked, this,
            &YearGroupManager::SchuelerList_HeadingClicked);
    connect(SchNeu(), &QPushButton::clicked, this, &YearGroupManager::SchNeu_Action);
    connect(SchNeu1(), &QPushButton::clicked, this, &YearGroupManager::SchNeu1_Action);
    connectPress(control(QStringLiteral("SchSpeichern")), this, [this] { SchSpeichern_Action(); });
    connectPress(control(QStringLiteral("SchLoeschen")), this, [this] { SchLoeschen_Action(); });
}

void YearGroupManager::keepRefusedChoice(QTreeWidget* list) {
    form::showChosenRow(list, g.Jhrg);
}

bool YearGroupManager::refillYearGroups(QTreeWidget* list, const std::function<void()>& changed) {
    // Installed before the first read, so that a failure of that very read can be retried too. The
    // flag belongs to the window, so the retry stays tied to the list of the first call.
    if (!retryInstalled_) {
        retryInstalled_ = true;
        // A refill that fails leaves the rows as they are, and the next press tries again.
        retryOnPress(
            list, [this] { return !yearGroupsRead_; },
            [this, list] { static_cast<void>(refillYearGroups(list)); });
    }
    const auto names = yeargroups::yearGroupNames(level_);
    // The retry condition above reads this flag: it holds after a failed read and ends with the
    // next successful one. A successful read without names still empties the list.
    yearGroupsRead_ = names.has_value();
    if (!names) return false;
    form::refill(
        list,
        [&] {
            for (const QString& name : *names) list->addTopLevelItem(new QTreeWidgetItem({name}));
        },
        changed);
    return true;
}

bool YearGroupManager::chooseYearGroup(QTreeWidget* list, const QString& name) {
    std::optional<yeargroups::YearGroupRecord> record;
    // The order matters: the record is read first, and a failed read skips makeCurrent(), so the
    // current year group changes only once its record could be read. On refusal neither the fields
    // nor the student list are touched.
    if (!yeargroups::readYearGroup(level_, name, record) ||
        !yeargroups::makeCurrent(level_, name)) {
        keepRefusedChoice(list);
        return false;
    }
    showRecord(record);
    // A student list that cannot be read keeps its rows; the year group is chosen all the same.
    static_cast<void>(SchUpdate());
    return true;
}

// Schule1 is left as it is, so the school carries over to the next student entered.
void YearGroupManager::clearStudentFields() {
    SchName()->clear();
    SchVorname()->clear();
    SchTutor()->clear();
    SchNummer()->clear();
}

bool YearGroupManager::SchUpdate() {
    if (!yeargroups::databaseConnected(QStringLiteral("Could not connect with the database.")))
        return false;
    // Without a current year group the lower level has nothing to list; this counts as success and
    // leaves the rows alone.
    if (level_ == SchoolLevel::Lower && g.Jhrg.isEmpty()) return true;
    TextList* list = SchuelerList();
    // Rows are collected apart from the list, so a listing that breaks off halfway returns false
    // with the old rows still shown.
    TextRows::Rows rows = list->rows()->newRows();
    if (!yeargroups::listStudents([&rows](qint64 number, QStringView name, QStringView first) {
            rows.add({QString::number(number), name, first});
        }))
        return false;
    form::refill(
        list,
        [&] {
            list->rows()->setRows(std::move(rows));
            list->header()->setSortIndicator(-1, Qt::AscendingOrder);
        },
        [this] { SchuelerList_Change(); });
    // The lower level clears the fields on each refresh. The other level leaves this to
    // SchuelerList_Change(), handed to the refill above as its change handler.
    if (level_ == SchoolLevel::Lower) clearStudentFields();
    return true;
}

bool YearGroupManager::SchuelerList_Open() {
    if (!SchUpdate()) return false;
    clearStudentFields();
    return true;
}

void YearGroupManager::SchuelerList_Change() {
    const int row = form::firstSelectedRow(SchuelerList());
    if (row < 0) {
        clearStudentFields();
        return;
    }
    // Column 0 holds the student number, as SchUpdate() fills it; the other fields come fresh from
    // the store, not from the row.
    const auto student = yeargroups::findStudent(SchuelerList()->rows()->text(row, 0).toLongLong());
    if (!student) return;
    SchName()->setText(student->surname);
    SchVorname()->setText(student->firstName);
    SchTutor()->setText(student->group(level_ == SchoolLevel::Lower));
    Schule1()->setText(student->school);
    SchNummer()->setText(QString::number(student->number));
}

void YearGroupManager::SchuelerList_HeadingClicked(int) {
    // The heading has set its sort indicator (a second click turns it round); whatever the
    // column, the rows go by the shown surname and the first letters of the first name.
    globalsModule::sortByStudentKey(SchuelerList());
}

void YearGroupManager::SchNeu_Action() {
    clearStudentFields();
    if (yeargroups::warnsAboutNewStudents(yeargroups::today()()))
        Dialogs::message(yeargroups::kNewStudentWarning);
    // Comes after the message, so that the surname field is the last to receive the focus.
    SchName()->setFocus();
}

void YearGroupManager::SchSpeichern_Action() {
    const yeargroups::StudentInput in{SchNummer()->text(), SchName()->text(), SchVorname()->text(),
                                      SchTutor()->text(), Schule1()->text()};
    switch (yeargroups::saveStudent(level_, in)) {
        case yeargroups::StudentSave::NothingCurrent:
        case yeargroups::StudentSave::Failed:  // the input stays for the next try
            return;
        case yeargroups::StudentSave::Added:
        case yeargroups::StudentSave::Changed:
        // A vanished student also leads to a refresh, because the list no longer matches the
        // store.
        case yeargroups::StudentSave::Vanished:
            break;
    }
    if (!SchUpdate()) return;
}

void YearGroupManager::SchLoeschen_Action() {
    if (g.Jhrg.isEmpty()) return;
    const int row = form::firstSelectedRow(SchuelerList());
    if (row < 0) return;
    // Taken before the question is asked, so the student deleted is the one selected when the
    // button was pressed.
    const qint64 number = SchuelerList()->rows()->text(row, 0).toLongLong();
    if (!globalsModule::ConfirmDelete(QStringLiteral(" der Schüler"))) return;
    if (!yeargroups::deleteStudent(number)) return;
    if (!SchUpdate()) return;
}

void YearGroupManager::SchNeu1_Action() {
    if (g.Jhrg.isEmpty()) return;
    const TextRows* rows = SchuelerList()->rows();
    QList<qint64> listed;
    listed.reserve(rows->rowCount());
    // Only students now in the list are passed on, in the order of its rows.
    for (int r = 0; r < rows->rowCount(); ++r) listed << rows->view(r, 0).toLongLong();
    if (!yeargroups::removeDuplicates(listed)) return;
    if (!SchUpdate()) return;
}
