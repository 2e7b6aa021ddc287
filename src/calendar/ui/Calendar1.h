#pragma once

// The year calendar "Kalender": the twelve months of one year side by side, with the weekends
// and public holidays marked pink, the Monday-to-Friday school-holiday days of "Ferien.txt"
// yellow and the Monday-to-Friday school dates of "Termine <year>.txt" green. It only shows:
// nothing is written, and a click on a day closes it.

#include "calendar/CalendarFiles.h"
#include "scheduling/DatumZeit.h"
#include "shell/ui/BaseWindow.h"

#include <QDate>
#include <QList>

class Canvas;
class DayButtonLook;
class QComboBox;
class QFrame;
class QIcon;
class QLabel;
class QPushButton;

class Calendar1 : public BaseWindow {
    Q_OBJECT
  public:
    static constexpr int kMonthDays = 37;  // day buttons per month block
    static constexpr int kDayButtons = 12 * kMonthDays;

    Calendar1();
    bool belongsToYearGroup() const override { return false; }

    // The accessor: the open calendar, or a new one with its year popup filled.
    static Calendar1* get();
    // The Help menu's "Jahreskalender": the calendar through its accessor, drawn at day and
    // shown in front.
    static void openAt(const QDate& day);

    // Draws the year of date (outside the popup's years the nearest one) and shows the window
    // without waiting. Returns the seconds from 1 January 1904 of the working date, which is
    // then 1 December of the shown year.
    qint64 GetDate(const QDate& date);

    QComboBox* PopupYear() const;
    // Day button 37 x (month - 1) + cell, the cells of a block from Sunday to Saturday row by row.
    QPushButton* BevelButton1(int index) const { return days_.at(index); }
    QLabel* StaticText1(int index) const;
    QPushButton* Mon(int index) const;
    QFrame* Separator2(int index) const;
    QFrame* Separator6() const;
    Canvas* InfoKomp1() const;

    QDate whichDate() const { return whichDate_; }
    // The month button taken last (0 = January).
    int altMon() const { return altMon_; }

    void PopupYear_Change();
    void BevelButton1_Action(QPushButton* button);
    void Mon_Action();
    bool InfoKomp1_MouseDown(int x, int y);

    // Draws the year of whichDate: day numbers, hidden cells, then the marks. Choosing another
    // popup row on the way runs the year change first. (Not named
    // update: that is QWidget's.)
    void updateYear();
    // Marks the public holidays and the Monday-to-Friday school-holiday days of year, from the
    // school holidays read when the window opened.
    void FTage1(int year);
    // Marks the Monday-to-Friday school dates of year from the list loaded at the year change.
    void ATage1(int year);

    // Easter Sunday as a day text with the day's own digits ("5.04.2015").
    static QString Ostersonntag(int year);
    static QString Datumplusx(const QString& day, qint64 n) {
        return DatumZeit::Datumplusx(day, n);
    }

    // The info icon's text.
    static QString helpText();

  protected:
    void Event_Open() override;

  private:
    // Sets icon on the shown button of each day of year for which marked(month, day) holds.
    template <class Marked>
    void markShownDays(int year, const QIcon& icon, Marked marked);

    QList<QPushButton*> days_;
    DayButtonLook* dayLook_;
    QDate whichDate_;
    int altMon_ = 0;
    calendar::DayList holidays_;
    // The school dates of the last year whose file was found: a year without a file keeps them.
    calendar::DayList schoolDates_;
};
