#pragma once

// The oral exam record editor "Mündliche Prüfungen": the current year group's students with a
// filter and a letter jump, the chosen student's exam records one at a time in the form
// (committee, placement, preparation room, kind, members of a group or sequence), the year
// group's exam list, the save with its checks, the extra exam and the deletion of a record.

#include "oral/ExamRecords.h"
#include "shell/ui/BaseWindow.h"

#include <memory>

class EdgeLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TextList;
class SelectCellLB;
class class_iOS_Button;

class mndlPruefngen : public BaseWindow {
    Q_OBJECT
  public:
    mndlPruefngen();
    ~mndlPruefngen() override;

    static mndlPruefngen* get();

    // Controls by their form names; the arrays by index.
    TextList* SchuelerList() const;
    TextList* Pruefung() const;
    QComboBox* PopupWahl() const;
    QComboBox* PopupPF() const;
    QComboBox* PopTage() const;
    QComboBox* PopZeit() const;
    QComboBox* PopRaum() const;
    QComboBox* PopRaum1() const;
    SelectCellLB* Alpha() const;
    QLabel* S(int index) const;
    QLabel* PruefID() const;
    QLabel* PruefID1() const;
    QLabel* PruefZahl() const;
    QLabel* PruefZahl1() const;
    QLabel* SchPrfZahl() const;
    QLabel* aufruf() const;
    QLabel* LaengeE() const;
    QLabel* LaengeGr() const;
    QLabel* BeratE() const;
    QLabel* BeratGr() const;
    QLineEdit* SchName1() const;
    QLineEdit* SchVorname1() const;
    QLineEdit* SchTutor1() const;
    QLineEdit* SchSchul() const;
    QLineEdit* Fach() const;
    QLineEdit* Refe() const;
    QLineEdit* Korr() const;
    QLineEdit* PVors() const;
    QLineEdit* PruefLaenge() const;
    QLineEdit* PruefBerat() const;
    QLineEdit* PrFolge(int index) const;
    QPlainTextEdit* TextArea1() const;
    QRadioButton* PrF(int index) const;
    QRadioButton* PrFz(int index) const;
    class_iOS_Button* CheckArt(int index) const;
    QPushButton* weiterPrf() const;
    QPushButton* Aendern() const;
    QPushButton* Loeschen() const;
    QPushButton* Zusatzpr() const;

    // Handlers.
    void SchuelerList_Change();
    void Pruefung_DoubleClick();
    void PopupPF_Change();
    void PopupWahl_Change();
    void Alpha_Open();
    bool Alpha_CellClick(qint64 row, qint64 column);
    void CheckArt_ValueChanged(int index);
    bool PrFolge_MouseDown(int index);
    void Aendern_Action();
    void weiterPrf_Action();
    void Zusatzpr_Action();
    void Loeschen_Action();
    void InfoKomp1_MouseDown();
    void InfoKomp11_MouseDown();
    void AutoButton1_Action();
    void AutoButton2_Action();

    // The record logic of the form.
    // A read that fails is reported once and stops: the lists keep their rows and the form
    // what it shows (the fills say false then).
    void PruefungNeu();
    void schreibeSchPruefung(const globalsModule::ExamRecord& record,
                             const oral::MemberEntries& memberEntries);
    // yearGroup: the year group's students in stored order, read already in this action (the
    // opening reads them once for both lists); the student list puts them in its order.
    [[nodiscard]] bool schreibPruefungen(int view,
                                         const globalsModule::NamedStudents* yearGroup = nullptr);
    [[nodiscard]] bool Listupdate(globalsModule::NamedStudents* yearGroup = nullptr);
    // After the record shown was found to be another one now: the student list, the exam list
    // and the form read again, the same student number chosen (whose student may be another).
    void showStored();
    void LoeschSch();
    void LoeschSch1();

    // What the save reads besides the controls.
    bool ZeitNeu() const { return zeitNeu_; }
    // The shown student's records and the position of the one in the form (from 1).
    const QList<qint64>& records() const { return records_; }
    int position() const { return position_; }

  protected:
    void Event_Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showCount(qint64 count);
    void showCard(const globalsModule::StudentRow& card);
    // Makes the student the chosen row of the student list without reporting it.
    void chooseStudent(qint64 student);

    std::unique_ptr<EdgeLayout> edges_;
    qint64 shownStudent_ = 0;  // the student whose data the form shows
    QList<qint64> records_;    // exam numbers of the shown student, the first loaded first
    db::Identity shownAs_;     // what identified the record in the form when it was loaded
    // What identified the exams the member fields and the exam list show, by number.
    QHash<qint64, db::Identity> membersShownAs_;
    QHash<qint64, db::Identity> listedAs_;
    int position_ = 0;
    qint64 prArt_ = 0;
    bool zeitNeu_ = false;
    bool placementTouched_ = false;
    qint64 filterGroups_ = 0;
    int filterShown_ = 0;  // the filter entry the student list was filled for
};
