/*
 * Shows one student's exam subjects in a form beside a filtered student list and a course list,
 * and stores the edited form. Choosing a student loads the form and sets shownStudent_, which
 * later decides whose record a save writes; 0 means that the form belongs to nobody. Each
 * course-number field can be typed into, pressed while a course is selected, or dropped on, and
 * all three ways end in lookUpCourse(), which fills the other fields of the same index. The popup
 * filters the student list through Listupdate(), and filterShown_ lets a failed change of filter
 * be taken back.
 */
#include "oral/ui/Pruefungn.h"

#include "menus/ui/ContextMenu.h"
#include "oral/StudentSubjects.h"
#include "oral/ui/FilteredStudents.h"
#include "oral/ui/LetterList.h"
#include "oral/ui/PressHook.h"
#include "scheduling/Pruefen.h"
#include "shell/CourseRows.h"
#include "shell/Dialogs.h"
#include "shell/Lookups.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"
#include "shell/ui/StudentListFillers.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/RowDrag.h"
#include "widgets/ui/SelectCellLB.h"
#include "widgets/ui/TextList.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

using globalsModule::g;

namespace {

const QString kHelp = QStringLiteral(
    "Zum Ändern eines Prüfungsfaches löschen Sie die Kursnummer hinter dem Prüfungsfach, wählen "
    "Sie dann den gewünschten neuen Kurs in der Liste rechts und klicken Sie in das Feld mit der "
    "Kursnummer.  Sie können den neuen Kurs auch per 'drag and drop' auf das Kursnummernfeld "
    "ziehen. Speichern Sie die Änderung.\n(Die Prüfungen dürfen noch nicht verplant sein!!)");

// The letter list holds A to N in its first row and O to Z in its second.
constexpr int kLetterColumns = 14;
// The letter list shows from this many students on.
constexpr int kLetterListFrom = 49;

// PF, KuNU, SchKurs and SchRef are parallel arrays with the indices 0 to 5; together the four
// fields of one index form one exam subject. Loading, clearing and saving loop over these indices,
// so a further subject needs a row in each array. The array ref holds captions for 3 to 5 only,
// since the first three subjects have theirs among St.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    const Look student = colour(0x0000FF);
    const Look upper = colour(0x0209A2);
    const Look oral = colour(0x800000);
    const Look referent = px(11).centred().colour(0x800000);
    // clang-format off
    return {
        // name          idx kind              on  place                 text                       look
        {"KursBox",      -1, K::List,          {}, {548, 23, 135, 476},  "\tKurs\tLhr",             widths({0, 80}).hideFirstColumn()},
        {"St",            0, K::Label,         {}, {229, 24, 79, 20},    "Name",                    student},
        {"TutorKlasse",  -1, K::Label,         {}, {229, 70, 79, 20},    "Tutor",                   student},
        {"St",           15, K::Label,         {}, {229, 159, 101, 20},  "1. Prüfungsfach",         upper},
        {"St",           17, K::Label,         {}, {229, 185, 94, 20},   "Kurs",                    upper},
        {"SchName",      -1, K::Field,         {}, {335, 23, 190, 22}},
        {"SchTut",       -1, K::Field,         {}, {335, 69, 57, 22}},
        {"PF",            0, K::Field,         {}, {335, 158, 146, 22}},
        {"SchKurs",       0, K::Field,         {}, {335, 184, 69, 22}},
        {"SchBox1",      -1, K::TextList,      {}, {20, 23, 185, 407},   "\tName\tVorn.",           widths({0, 100}).hideFirstColumn()},
        {"St",           11, K::Label,         {}, {229, 49, 79, 20},    "Vorname",                 student},
        {"SchVorname",   -1, K::Field,         {}, {335, 46, 190, 22}},
        {"St",           18, K::Label,         {}, {416, 185, 65, 20},   "Referent",                upper},
        {"SchRef",        0, K::Field,         {}, {482, 184, 43, 22}},
        {"St",           16, K::Label,         {}, {229, 212, 101, 20},  "2. Prüfungsfach",         upper},
        {"St",            1, K::Label,         {}, {229, 239, 94, 20},   "Kurs",                    upper},
        {"PF",            1, K::Field,         {}, {335, 211, 146, 22}},
        {"SchKurs",       1, K::Field,         {}, {335, 238, 69, 22}},
        {"St",            2, K::Label,         {}, {416, 239, 65, 20},   "Referent",                upper},
        {"SchRef",        1, K::Field,         {}, {482, 237, 43, 22}},
        {"St",            6, K::Label,         {}, {229, 266, 101, 20},  "3. Prüfungsfach",         upper},
        {"St",            7, K::Label,         {}, {229, 294, 94, 20},   "Kurs",                    upper},
        {"PF",            2, K::Field,         {}, {335, 265, 146, 22}},
        {"SchKurs",       2, K::Field,         {}, {335, 293, 69, 22}},
        {"St",            8, K::Label,         {}, {416, 294, 65, 20},   "Referent",                upper},
        {"SchRef",        2, K::Field,         {}, {482, 293, 43, 22}},
        {"St",            3, K::Label,         {}, {229, 333, 101, 20},  "4. Prüfungsfach",         oral},
        {"PF",            3, K::Field,         {}, {335, 332, 146, 22}},
        {"SchKurs",       3, K::Field,         {}, {335, 357, 69, 22}},
        {"SchRef",        3, K::Field,         {}, {482, 357, 43, 22}},
        {"Separator1",   -1, K::Rectangle,     {}, {221, 324, 315, 1},   {},                        fill(0xA0A0A0)},
        {"Speichern",    -1, K::Bevel,         {}, {585, 535, 33, 33},   {},                        picture(Pictures::DataIn)},
        {"St",            9, K::Label,         {}, {556, 575, 95, 31},   "Änderungen speichern",    px(11).centred().wraps()},
        {"SchSchul",     -1, K::Field,         {}, {335, 92, 190, 22}},
        {"St",           12, K::Label,         {}, {229, 93, 50, 20},    "Schule",                  student},
        {"St",           13, K::Label,         {}, {481, 131, 46, 22},   "Kurs-\nnummer",           px(9).centred()},
        {"St",           14, K::Label,         {}, {150, 504, 403, 99},  kHelp,                     px(12).colour(0xD2060B).centred().wraps()},
        {"St",           19, K::Label,         {}, {25, 578, 121, 14},   "löscht doppelte Schüler", px(10).centred().wraps().hidden()},
        {"Bereinigen",   -1, K::PushButton,    {}, {20, 550, 126, 20},   "Liste bereinigen",        hidden()},
        {"PopupWahl",    -1, K::Popup,         {}, {20, 436, 185, 20}},
        {"Alpha",        -1, K::CellList,      {}, {20, 466, 199, 30},   {},                        px(11).bold().rowHeight(14)},
        {"Praes",        -1, K::CheckBox,      {}, {250, 354, 73, 20},   "Präsent.",                px(11)},
        {"PF",            4, K::Field,         {}, {335, 385, 146, 22}},
        {"SchKurs",       4, K::Field,         {}, {335, 410, 69, 22}},
        {"PF",            5, K::Field,         {}, {335, 437, 146, 22}},
        {"SchKurs",       5, K::Field,         {}, {335, 463, 69, 22}},
        {"ref",           5, K::Label,         {}, {416, 468, 54, 12},   "Referent",                referent},
        {"SchRef",        5, K::Field,         {}, {482, 463, 43, 22}},
        {"St",            4, K::Label,         {}, {229, 386, 101, 20},  "2. mündl. Prüf.",         oral},
        {"St",            5, K::Label,         {}, {229, 437, 101, 20},  "3. mündl. Prüf.",         oral},
        {"KuNU",          4, K::Field,         {}, {483, 385, 43, 22}},
        {"KuNU",          5, K::Field,         {}, {483, 437, 43, 22}},
        {"SchRef",        4, K::Field,         {}, {482, 411, 43, 22}},
        {"ref",           4, K::Label,         {}, {416, 415, 54, 12},   "Referent",                referent},
        {"KuNU",          3, K::Field,         {}, {482, 332, 43, 22}},
        {"ref",           3, K::Label,         {}, {416, 363, 54, 12},   "Referent",                referent},
        {"KuNU",          0, K::Field,         {}, {481, 158, 43, 22}},
        {"KuNU",          1, K::Field,         {}, {482, 211, 43, 22}},
        {"KuNU",          2, K::Field,         {}, {482, 265, 43, 22}},
        {"Abschluss",    -1, K::Label,         {}, {229, 116, 90, 20},   "Abschlussziel",           student},
        {"Abschl",       -1, K::Field,         {}, {335, 115, 57, 22}},
        {"AutoButton1",  -1, K::PictureButton, {}, {654, 575, 29, 22},   {},                        picture(Pictures::Exit1)},
    };
    // clang-format on
}

// A course-number field takes the course number of a drag from the course list of its own
// window, and plain text from anywhere; what it takes never reaches the field's own drop.
class CourseNumberDrops : public QObject {
  public:
    // The filter is a child of its field and is deleted with it, so the caller need not keep the
    // pointer.
    CourseNumberDrops(QLineEdit* field, std::function<void(const QString&)> dropped)
        : QObject(field), field_(field), dropped_(std::move(dropped)) {
        field->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            // Qt sends the drop only if the drag was accepted before it, so entering and moving
            // have to be answered here as well. One cast serves both because QDragEnterEvent
            // derives from QDragMoveEvent.
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (textOf(drag->mimeData()))
                    drag->acceptProposedAction();
                else
                    drag->ignore();
                return true;
            }
            // The data is examined again because the text itself is needed now; the move events
            // only asked whether there was one.
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                const auto text = textOf(drop->mimeData());
                if (!text) {
                    drop->ignore();
                    return true;
                }
                drop->acceptProposedAction();
                dropped_(*text);
                return true;
            }
            default:
                return false;
        }
    }

  private:
    // An empty result means that the drag is refused, which is not the same as an empty text:
    // plain text of length zero is still passed on.
    std::optional<QString> textOf(const QMimeData* data) const {
        if (!data) return std::nullopt;
        // Row drags are tested before plain text. One from another window or without texts is
        // refused right here and does not get a second chance as plain text, even if it carries
        // some.
        if (const auto drag = RowDrag::readDrag(data)) {
            if (drag->source->window() != field_->window() || drag->texts.isEmpty())
                return std::nullopt;
            return drag->texts.first();
        }
        if (data->hasText()) return data->text();
        return std::nullopt;
    }

    // Needed only to find the window that a row drag has to come from.
    QLineEdit* field_;
    std::function<void(const QString&)> dropped_;
};

}  // namespace

Pruefungn::Pruefungn() {
    setWindowTitle(QStringLiteral("Schüler - Prüfungen"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    buildForm(formTable());
    setContentSize(703, 611);

    // Makes the course list the source of the drags that CourseNumberDrops accepts.
    RowDrag::makeSource(KursBox());
    connect(SchBox1(), &TextList::itemSelectionChanged, this, &Pruefungn::SchBox1_Change);
    connect(Speichern(), &QPushButton::clicked, this, &Pruefungn::Speichern_Action);
    connect(Bereinigen(), &QPushButton::clicked, this, &Pruefungn::Bereinigen_Action);
    connect(PopupWahl(), &QComboBox::currentIndexChanged, this, &Pruefungn::PopupWahl_Change);
    connect(Alpha(), &SelectCellLB::Open, this, &Pruefungn::Alpha_Open);
    connect(Alpha(), &SelectCellLB::CellClick, this,
            [this](qint64 row, qint64 column) { Alpha_CellClick(row, column); });
    for (int i = 0; i <= 5; ++i) {
        // textEdited is sent for typing by the user but not for setText(). Loading a student or
        // assigning a course can therefore write the number without starting a lookup; with
        // textChanged, each load would overwrite the stored subject and examiner with those of the
        // course.
        connect(KuNU(i), &QLineEdit::textEdited, this, [this, i] { KuNU_TextChange(i); });
        new PressHook(KuNU(i), [this, i] { KuNU_MouseDown(i); });
    }
    connect(control<AutoButton>(QStringLiteral("AutoButton1")), &AutoButton::Action, this,
            &Pruefungn::AutoButton1_Action);
    ContextMenu::install(this);
}

Pruefungn* Pruefungn::get() {
    return windows::get<Pruefungn>();
}

// Column 0 is hidden and holds the course number, which KuNU_MouseDown() reads from the selected
// row.
QTreeWidget* Pruefungn::KursBox() const {
    return control<QTreeWidget>(QStringLiteral("KursBox"));
}
// Column 0 is hidden and holds the student number used for loading and saving. Column 1 is the
// name, the column that the letter list searches.
TextList* Pruefungn::SchBox1() const {
    return control<TextList>(QStringLiteral("SchBox1"));
}
QLabel* Pruefungn::St(int index) const {
    return control<QLabel>(QStringLiteral("St"), index);
}
QLabel* Pruefungn::ref(int index) const {
    return control<QLabel>(QStringLiteral("ref"), index);
}
QLabel* Pruefungn::TutorKlasse() const {
    return control<QLabel>(QStringLiteral("TutorKlasse"));
}
QLabel* Pruefungn::Abschluss() const {
    return control<QLabel>(QStringLiteral("Abschluss"));
}
QLineEdit* Pruefungn::SchName() const {
    return control<QLineEdit>(QStringLiteral("SchName"));
}
QLineEdit* Pruefungn::SchVorname() const {
    return control<QLineEdit>(QStringLiteral("SchVorname"));
}
QLineEdit* Pruefungn::SchTut() const {
    return control<QLineEdit>(QStringLiteral("SchTut"));
}
QLineEdit* Pruefungn::SchSchul() const {
    return control<QLineEdit>(QStringLiteral("SchSchul"));
}
QLineEdit* Pruefungn::Abschl() const {
    return control<QLineEdit>(QStringLiteral("Abschl"));
}
QLineEdit* Pruefungn::PF(int index) const {
    return control<QLineEdit>(QStringLiteral("PF"), index);
}
QLineEdit* Pruefungn::KuNU(int index) const {
    return control<QLineEdit>(QStringLiteral("KuNU"), index);
}
QLineEdit* Pruefungn::SchKurs(int index) const {
    return control<QLineEdit>(QStringLiteral("SchKurs"), index);
}
QLineEdit* Pruefungn::SchRef(int index) const {
    return control<QLineEdit>(QStringLiteral("SchRef"), index);
}
QCheckBox* Pruefungn::Praes() const {
    return control<QCheckBox>(QStringLiteral("Praes"));
}
QComboBox* Pruefungn::PopupWahl() const {
    return control<QComboBox>(QStringLiteral("PopupWahl"));
}
SelectCellLB* Pruefungn::Alpha() const {
    return control<SelectCellLB>(QStringLiteral("Alpha"));
}
QPushButton* Pruefungn::Speichern() const {
    return control<QPushButton>(QStringLiteral("Speichern"));
}
QPushButton* Pruefungn::Bereinigen() const {
    return control<QPushButton>(QStringLiteral("Bereinigen"));
}

// ---------------------------------------------------------------- opening

void Pruefungn::Event_Open() {
    // The controls' opening handlers in the form's order, then the window's own. The first
    // read that fails (reported once) opens nothing. The student list gets its students from
    // the popup's first entry, "alle Schüler", which the popup's opening chooses: a fill of
    // all students before it would be replaced unseen, and a course list brings two hundred
    // thousand of them.
    if (!KursBox_Open() || !PopupWahl_Open()) {
        refuseOpening();
        return;
    }
    Alpha()->Event_Open();
    // Installs the drop filters only; nothing is read here, so there is no result to check.
    for (int i : {4, 5, 3, 0, 1, 2}) KuNU_Open(i);

    // g.SEKIOk decides which of two forms is shown. With it set, index 3 is captioned as the first
    // oral exam, indices 4 and 5 appear with their captions, and the target replaces the
    // presentation box; without it, four subjects remain.
    const bool lower = g.SEKIOk;
    TutorKlasse()->setText(lower ? QStringLiteral("Klasse") : QStringLiteral("Tutor"));
    St(3)->setText(lower ? QStringLiteral("1. mündl. Prüf.") : QStringLiteral("4. Prüfungsfach"));
    Praes()->setVisible(!lower);
    // Only the display changes here. Hidden fields are still filled when a student is loaded and
    // still go into a save, so their stored values are carried through unchanged.
    for (int i : {4, 5}) {
        for (QWidget* c :
             std::initializer_list<QWidget*>{St(i), PF(i), KuNU(i), SchRef(i), SchKurs(i), ref(i)})
            c->setVisible(lower);
    }
    Abschluss()->setVisible(lower);
    Abschl()->setVisible(lower);
    globalsModule::WindowToCenter(this);
}

// A closed database gives a message but not a failure: the course list stays empty and the opening
// goes on to PopupWahl_Open(). Only a failed read of the courses returns false.
bool Pruefungn::KursBox_Open() {
    QTreeWidget* list = KursBox();
    if (!g.PruefungDB.isOpen()) {
        Dialogs::message(QStringLiteral("Could not connect with the database.") +
                         g.PruefungDB.errorMessage());
        return true;
    }
    // All courses are in memory before the list is refilled, so a failed read does not leave a
    // half-filled list.
    const auto courses = globalsModule::readCourseRows();
    if (!courses) return false;
    form::refill(list, [&] {
        for (const globalsModule::CourseRow& c : *courses)
            list->addTopLevelItem(
                new QTreeWidgetItem({QString::number(c.number), c.listed(), c.teacher}));
    });
    return true;
}

bool Pruefungn::PopupWahl_Open() {
    // The fill chooses the first entry, whose list is read here, so that a failure is seen.
    {
        // The block lasts only to the closing brace. Without it, choosing the first entry would
        // run PopupWahl_Change() and fill the list once there and again below; after it, the
        // user's choices are reported as usual.
        const QSignalBlocker block(PopupWahl());
        if (!globalsModule::PopFuellSch(PopupWahl())) return false;
    }
    // The entries after the groups are counted by this window's own fill, whatever another
    // window's filter fill counts later.
    filterGroups_ = g.AnzTut;
    return Listupdate();
}

// If the popup stood on entry 0, the user picks entry 3 and the read fails, the popup goes back to
// 0. Signals are blocked for that step, since the reset would otherwise call this handler again
// and start another read.
void Pruefungn::PopupWahl_Change() {
    if (Listupdate()) return;
    // The list keeps the students of the filter it was filled for, and so does the popup.
    const QSignalBlocker block(PopupWahl());
    PopupWahl()->setCurrentIndex(filterShown_);
}

void Pruefungn::Alpha_Open() {
    letters::fill(Alpha(), kLetterColumns);
}

void Pruefungn::KuNU_Open(int index) {
    new CourseNumberDrops(KuNU(index),
                          [this, index](const QString& text) { KuNU_DropObject(index, text); });
}

// ---------------------------------------------------------------- student list

// A list whose read fails keeps its rows and the form what it shows.
bool Pruefungn::SchuelerUpdate() {
    qint64 count = 0;
    if (!globalsModule::ListFuellSch(SchBox1(), count)) return false;
    // The rows were replaced, so the form must no longer count as belonging to the student shown
    // before.
    shownStudent_ = 0;
    for (QLineEdit* f : {SchName(), SchVorname(), SchTut(), Abschl()}) f->clear();
    for (int i = 0; i <= 3; ++i)
        for (QLineEdit* f : {PF(i), SchKurs(i), SchRef(i)}) f->clear();
    return true;
}

// The refill gets SchBox1_Change() as a callback so that the form can be brought into line with
// the new rows. filterGroups_ has to be set by then, which is why PopupWahl_Open() assigns it
// before its first call.
bool Pruefungn::Listupdate() {
    TextList* list = SchBox1();
    if (!filteredstudents::refill(list, PopupWahl(), filterGroups_, filterShown_,
                                  [this] { SchBox1_Change(); }))
        return false;
    // Reached only after a successful fill, so after a failure the letter list still suits the
    // rows that were kept. 48 rows hide it, 49 show it.
    Alpha()->setVisible(list->rows()->rowCount() >= kLetterListFrom);
    return true;
}

// Turns the cell into a letter and marks the matching students by column 1, the name. With 14
// columns, row 0, column 2 is C and row 1, column 0 is O. A result of 0 or less from the marking
// leaves the scroll position as it is.
bool Pruefungn::Alpha_CellClick(qint64 row, qint64 column) {
    const int first = letters::mark(SchBox1(), 1, letters::at(kLetterColumns, row, column));
    if (first > 0) letters::scrollToThird(SchBox1(), first);
    return false;
}

// ---------------------------------------------------------------- the form

void Pruefungn::SchBox1_Change() {
    // No selected row is a normal case and empties the form, which also clears shownStudent_.
    const int chosen = form::firstSelectedRow(SchBox1());
    if (chosen < 0) {
        emptyForm();
        return;
    }
    const qint64 number = SchBox1()->rows()->view(chosen, 0).toLongLong();
    const auto loaded = oral::loadStudentSubjects(number);
    // The result is an optional within an optional, and either level being empty is treated alike:
    // the fields and shownStudent_ stay as they are.
    if (!loaded || !*loaded) {
        // The form keeps the student it shows, and the list marks him again, so that a save
        // stores the form where it came from.
        form::showChosenRow(SchBox1(), QString::number(shownStudent_));
        return;
    }
    const oral::StudentSubjects& student = **loaded;
    // Set only now that the data is there, so the number and the fields change together and a save
    // cannot mix two students.
    shownStudent_ = number;
    SchName()->setText(student.name);
    SchVorname()->setText(student.firstName);
    SchTut()->setText(student.group);
    SchSchul()->setText(student.school);
    Abschl()->setText(student.target);
    Praes()->setChecked(student.presentation);
    // Loading shows the stored subjects and examiners: the course lookup runs only on what the
    // user does in a course-number field.
    for (int i = 0; i < student.rows.size(); ++i) {
        const oral::SubjectRow& row = student.rows.at(i);
        PF(i)->setText(row.subject);
        SchRef(i)->setText(row.examiner);
        KuNU(i)->setText(row.courseNumber);
        SchKurs(i)->setText(row.course);
    }
}

void Pruefungn::emptyForm() {
    // With 0 here Speichern_Action() skips its storing branch, so the emptied fields cannot
    // overwrite a student.
    shownStudent_ = 0;
    for (QLineEdit* f : {SchName(), SchVorname(), SchTut()}) f->clear();
    Praes()->setChecked(false);
    for (int i = 0; i <= 5; ++i)
        for (QLineEdit* f : {PF(i), KuNU(i), SchKurs(i), SchRef(i)}) f->clear();
}

// Fills course, examiner and subject of one index from a course number. emptySubject matters only
// for a number without a course: a course assigned by press or drop then clears the subject,
// whereas typing keeps it, because a half-typed number such as the 12 of 123 may match nothing for
// a moment.
void Pruefungn::lookUpCourse(int index, qint64 number, bool emptySubject) {
    const auto found = globalsModule::firstCourseRows({number});
    // A course that could not be read changes nothing.
    if (!found) return;
    const auto course = found->constFind(number);
    if (course == found->cend()) {
        SchKurs(index)->clear();
        if (emptySubject) PF(index)->clear();
        return;
    }
    // The subject's name is fetched before any field is written. If that fails, all three fields
    // keep their old values and do not show a new course beside an old subject.
    const auto subject = globalsModule::Fachname(course->subject);
    if (!subject) return;
    SchKurs(index)->setText(course->joined());
    SchRef(index)->setText(course->teacher);
    PF(index)->setText(*subject);
}

// Common end of pressing and dropping. setText() does not send textEdited, so the lookup has to be
// called here explicitly. The number stays in the field even if no course is found for it.
void Pruefungn::assignCourse(int index, qint64 number) {
    KuNU(index)->setText(QString::number(number));
    lookUpCourse(index, number, true);
}

// Runs on each keystroke, so every intermediate number is looked up as well.
void Pruefungn::KuNU_TextChange(int index) {
    lookUpCourse(index, globalsModule::leadingWholeNumber(KuNU(index)->text()), false);
}

void Pruefungn::KuNU_DropObject(int index, const QString& text) {
    assignCourse(index, globalsModule::leadingWholeNumber(text));
}

// Runs on each left press in a number field. The first selected course with a number above 0 is
// taken; with none selected the field keeps its content and the press merely sets the cursor. The
// return value is not used by the PressHook, which always lets the press through.
bool Pruefungn::KuNU_MouseDown(int index) {
    for (const QTreeWidgetItem* row : form::selectedRows(KursBox())) {
        const qint64 number = globalsModule::leadingWholeNumber(row->text(0));
        if (number > 0) {
            assignCourse(index, number);
            break;
        }
    }
    return false;
}

// ---------------------------------------------------------------- buttons

void Pruefungn::Speichern_Action() {
    // Without a student nothing is stored, and only the counts below are brought up to date.
    if (shownStudent_ != 0) {
        oral::StudentEntry e;
        e.number = shownStudent_;
        e.name = SchName()->text();
        e.firstName = SchVorname()->text();
        e.group = SchTut()->text();
        e.school = SchSchul()->text();
        e.target = Abschl()->text();
        e.presentation = Praes()->isChecked();
        // All six subjects are passed on, including those hidden in this form. The order is
        // subject, examiner, course number; all three are texts, so a swapped order would still
        // compile. SchKurs is left out, since it only displays the course that belongs to the
        // number.
        for (int i = 0; i <= 5; ++i)
            e.rows[i] = {PF(i)->text(), SchRef(i)->text(), KuNU(i)->text()};
        // A failed save keeps the form as typed, for the next try.
        if (oral::saveStudentSubjects(e) == oral::SaveOutcome::Failed) return;
    }
    // The counts follow every press that reached the database.
    if (!Pruefen::KursSchZahlS()) return;
}

// The list is read again after the clean-up because students it still shows may be gone. If the
// clean-up reports false, list and form stay untouched.
void Pruefungn::Bereinigen_Action() {
    if (!oral::cleanUpStudents()) return;
    if (!SchuelerUpdate()) return;
}

// Closes without storing; only Speichern_Action() writes the form, so unsaved input is dropped.
void Pruefungn::AutoButton1_Action() {
    close();
}
