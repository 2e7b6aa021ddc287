#pragma once

// The date picker "Datum wählen": one month of day buttons under a year popup and twelve
// month buttons, with the public holidays and the school-holiday weekdays marked. It is shown
// modally through the dialog seam and is destroyed when it closes, so every call starts anew.

#include "calendar/CalendarFiles.h"
#include "shell/ui/BaseWindow.h"

#include <QDate>

class QComboBox;
class QLabel;
class QPushButton;

class Calendar : public BaseWindow {
    Q_OBJECT
  public:
    Calendar();
    bool belongsToYearGroup() const override { return false; }

    // The accessor: the open picker, or a new one with its year popup filled.
    static Calendar* get();

    // Shows the month of date modally and waits until the window has closed. Returns the
    // seconds from 1 January 1904 of the chosen day; 0 after "kein Datum" and when the window
    // was closed any other way.
    qint64 GetDate(const QDate& date);
    // The part of GetDate before the window is shown: the month of date, its year moved into
    // the popup's years, drawn and marked.
    void showMonthOf(const QDate& date);

    QComboBox* PopupYear() const;
    QPushButton* BevelButton1(int index) const;
    QLabel* StaticText1(int index) const;
    QPushButton* PushButton4() const;
    QPushButton* Mon(int index) const;
    QPushButton* PrevYearButton() const;
    QPushButton* PreviousMonthButton() const;
    QPushButton* NextMonthButton() const;
    QPushButton* NextYearButton() const;

    // The first of the shown month, or the chosen day once a day was clicked.
    QDate whichDate() const { return whichDate_; }

    void PopupYear_Change();
    void BevelButton1_Action(QPushButton* button);
    void PushButton4_Action();
    void Mon_Action();
    void PrevYearButton_Action();
    void NextYearButton_Action();
    void PreviousMonthButton_Action();
    void NextMonthButton_Action();

    // Draws the shown month: month buttons, year popup, day buttons and their marks. (Not
    // update: that name is QWidget's.)
    void updateMonth();
    // Marks the public holidays and the school-holiday weekdays of the month of d, from the
    // school holidays read when the window opened.
    void FTage(const QDate& d);

  protected:
    void Event_Open() override;
    void Event_Close() override;
    bool visibleOnCreate() const override { return false; }

  private:
    // Weekday buttons lose their marks; weekend buttons carry the weekend mark again.
    void clearWeekdayMarks();
    // Shows the month step months from the shown one; nothing past the popup's years.
    void stepMonth(int step);
    void stepYear(int step);

    QDate whichDate_;
    bool abbr_ = false;
    bool dayChosen_ = false;
    int altMon_ = 0;
    qint64* result_ = nullptr;  // GetDate's answer, written when the window closes
    calendar::DayList holidays_;
};
