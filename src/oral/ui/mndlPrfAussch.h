#pragma once

// The exam committee editor " Mündliche Prüfungen - Prüfungsausschüsse": per subject of the
// current year group thirteen committee rows (examiner, co-examiner, chair, preparation room),
// stored in step 1, carried into all exams of their examiners in step 2 and, for the marked
// row, into the exams chosen in the exam list in step 3; the teachers' exam counts, the
// clean-up of duplicate committees (also at every opening) and the committee list print.
// It closes without a question; unsaved rows are lost.

#include "oral/Committees.h"
#include "shell/ui/BaseWindow.h"

class AutoButton;
class Canvas;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class mndlPrfAussch : public BaseWindow {
    Q_OBJECT
  public:
    static constexpr int kRows = Committees::kRows;
    static constexpr int kWidth = 845;
    static constexpr int kHeight = 508;
    static constexpr int kMaxWidth = 900;

    mndlPrfAussch();

    static mndlPrfAussch* get();

    // Controls by their form names; the arrays by index.
    QTreeWidget* LehrerList1() const;
    QTreeWidget* Fachlist() const;
    QLabel* s(int index) const;
    QLineEdit* Referent(int index) const;
    QLineEdit* Korref(int index) const;
    QLineEdit* Vorsitz(int index) const;
    QLabel* AusID(int index) const;
    AutoButton* Eintrag() const;
    QComboBox* PopRaum(int index) const;
    QPushButton* gleich() const;
    AutoButton* Eintrag1() const;
    QLabel* Fachnam() const;
    QTreeWidget* Pruefung() const;
    AutoButton* AutoButton2() const;
    AutoButton* AutoButton3() const;
    Canvas* radio(int index) const;
    Canvas* InfoKomp1() const;
    QFrame* Separator1() const;
    QFrame* Rectangle1() const;
    Canvas* InfoKomp11() const;
    AutoButton* AutoButton4() const;
    AutoButton* Eintrag12() const;
    AutoButton* Eintrag13() const;
    QWidget* RoundRectangle1() const;

    // The chosen subject's code; empty until a subject is chosen.
    QString fach() const { return fach_; }
    // Whether row i's marker arrow is marked.
    bool marked(int index) const { return marked_.value(index); }

    // Handlers. A read or write that fails is reported once and stops the handler: what the
    // editor shows stays (the refills and steps say false then).
    [[nodiscard]] bool LehrerList1_Open();
    [[nodiscard]] bool Fachlist_Open();
    void Fachlist_Change();
    void Korref_MouseDown(int index);
    void Vorsitz_MouseDown(int index);
    void Eintrag_Action();
    void PopRaum_Open(int index);
    void gleich_Action();
    void Eintrag1_Action();
    [[nodiscard]] bool Pruefung_Open();
    void AutoButton2_Action();
    void AutoButton3_Action();
    void radio_MouseDown(int index);
    void InfoKomp1_MouseDown();
    void InfoKomp11_MouseDown();
    void AutoButton4_Action();
    void Eintrag12_Action();
    void Eintrag13_Action();

    [[nodiscard]] bool Bereinigen();
    [[nodiscard]] bool LehrerListUpdate();
    // Mode 1: the chosen subject's exams; any other: those of all subjects.
    [[nodiscard]] bool schreibPruefungen(int mode);
    void Druck1(bool preview);

  protected:
    void Event_Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void connectHandlers();
    void setFocusOrder();
    void setMarked(int index, bool on);
    void clearRows();
    void showRows(const QList<Committees::Row>& rows);
    void showExams(const QList<Committees::ListedExam>& exams);
    Committees::Row row(int index) const;
    QList<Committees::Row> rows() const;
    // The subject code of the chosen row of Fachlist, or nothing when none is chosen.
    [[nodiscard]] std::optional<QString> chosenSubject() const;

    QString fach_;
    QList<bool> marked_ = QList<bool>(kRows, false);
    // Per row: what identified its committee when the row last showed it as stored.
    QList<db::Identity> storedAs_ = QList<db::Identity>(kRows);
    // What identified each exam of the list when it was read, by number.
    QHash<qint64, db::Identity> listedAs_;
    QStringList rooms_;
};
