// Puts every control and every shipped picture on one sheet (each picture must load, once).
// With QUINTARA_SHEET=<file.png> set, the sheet is saved there to be looked at.

#include "shell/globalsModule.h"
#include "shell/ui/Startfenster.h"
#include "support/TestProgram.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Autolistbox.h"
#include "widgets/ui/ListBoxHeader.h"
#include "widgets/ui/SelectCellLB.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

struct Named {
    const char* name;
    Picture* (*get)();
};

const QList<Named>& pictures() {
    using namespace Pictures;
    static const QList<Named> all = {
        {"Frage2", Frage2},
        {"Kalender", Kalender},
        {"Schueler", Schueler},
        {"Quintara", Quintara},
        {"Bemerk", Bemerk},
        {"muendl", muendl},
        {"printMini", printMini},
        {"ArrowButtonR", ArrowButtonR},
        {"ArrowButtonL", ArrowButtonL},
        {"DataIn", DataIn},
        {"DataDelete", DataDelete},
        {"ArrowButtonRR", ArrowButtonRR},
        {"ArrowButtonLL", ArrowButtonLL},
        {"PfeilLi", PfeilLi},
        {"ArrowButtonLmin", ArrowButtonLmin},
        {"ArrowButtonRmin", ArrowButtonRmin},
        {"ArrowButtonOmin", ArrowButtonOmin},
        {"txtin", txtin},
        {"Shared1", Shared1},
        {"Irot", Irot},
        {"rosa", rosa},
        {"rose", rose},
        {"gelb", gelb},
        {"gruen", gruen},
        {"Screen1", Screen1},
        {"Print", Print},
        {"ausgang1", ausgang1},
        {"ausgangW", ausgangW},
        {"InfominiRot", InfominiRot},
        {"loesch", loesch},
        {"txtout", txtout},
        {"plus2mini", plus2mini},
        {"minus2mini", minus2mini},
        {"InfominiRot2", InfominiRot2},
        {"txtoutPref", txtoutPref},
        {"Alertmini", Alertmini},
        {"close", close},
        {"Exit1", Exit1},
        {"DataDel", DataDel},
        {"ButtonQuadr", ButtonQuadr},
        {"ButtonQuadrChecked", ButtonQuadrChecked},
        {"round2", round2},
        {"round1", round1},
    };
    return all;
}

QLabel* caption(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSize(7);
    l->setFont(f);
    l->move(x, y);
    return l;
}

// A picture button in one of its three looks: n(ormal), p(ressed) or d(isabled).
void button(QWidget* sheet, Picture* picture, QSize size, char look, int x, int y) {
    auto* b = new AutoButton(sheet);
    b->setGeometry(QRect(QPoint(x, y), size));
    b->setBackdrop(picture);
    b->Event_Open();
    if (look == 'p') b->Event_MouseDown(1, 1);
    if (look == 'd') b->disableMe();
}

QLabel* startButtonPicture(Startfenster& w, const char* name) {
    return w.control<QPushButton>(QString::fromLatin1(name))->findChild<QLabel*>();
}

}  // namespace

class TestControlSheet : public QObject {
    Q_OBJECT
private slots:
    void startWindowPrintButtonsShowThePrintPicture();
    void sheetWithEveryControlAndPicture();
};

void TestControlSheet::startWindowPrintButtonsShowThePrintPicture() {
    {
        TestProgram program;  // no pictures beside the program: plain buttons
        Startfenster w;
        QCOMPARE(startButtonPicture(w, "sDruck"), nullptr);
    }
    globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR);
    Startfenster w;
    for (const char* name : {"sDruck", "mDruck"}) {
        QPushButton* b = w.control<QPushButton>(QString::fromLatin1(name));
        QLabel* icon = startButtonPicture(w, name);
        QVERIFY(icon);
        QCOMPARE(icon->pixmap().size(), Pictures::printMini()->size());
        QCOMPARE(icon->geometry().right(), b->width() - 7);  // at the right edge
        QVERIFY(b->font().bold());
    }
}

void TestControlSheet::sheetWithEveryControlAndPicture() {
    globalsModule::setProgramFolder(QUINTARA_SOURCE_DIR);
    QWidget sheet;
    sheet.resize(1000, 850);
    sheet.setAutoFillBackground(true);

    int x = 10, y = 10, rowHeight = 0;
    for (const Named& p : pictures()) {
        Picture* picture = p.get();
        QVERIFY2(picture, p.name);
        QCOMPARE(p.get(), picture);  // one shared object
        if (x + qMax(picture->width(), 80) > 990) {
            x = 10;
            y += rowHeight + 24;
            rowHeight = 0;
        }
        auto* shown = new QLabel(&sheet);
        shown->setPixmap(QPixmap::fromImage(picture->drawn()));
        shown->setGeometry(x, y, picture->width(), picture->height());
        caption(&sheet, QString::fromLatin1(p.name), x, y + qMax(36, picture->height() + 2));
        x += qMax(picture->width(), 80) + 14;
        rowHeight = qMax(rowHeight, qMax(36, picture->height()));
    }

    y += rowHeight + 30;
    caption(&sheet, QStringLiteral("AutoButton: normal, pressed, disabled"), 10, y);
    x = 10;
    const QList<QPair<Picture*, QSize>> buttons = {
        {Pictures::Exit1(), {29, 22}},   {Pictures::DataIn(), {26, 26}},
        {Pictures::Print(), {30, 27}},   {Pictures::Screen1(), {28, 25}},
        {Pictures::DataDel(), {23, 26}}, {Pictures::ArrowButtonR(), {26, 26}},
        {Pictures::close(), {24, 24}},   {Pictures::loesch(), {16, 16}}};
    for (const auto& [picture, size] : buttons) {
        for (char look : {'n', 'p', 'd'}) {
            button(&sheet, picture, size, look, x, y + 16);
            x += size.width() + 4;
        }
        x += 14;
    }

    y += 60;
    const struct {
        int size;
        const char* text;
        bool radio, on;
        QColor colour;
    } checks[] = {{11, "Schüler hinzufügen", false, false, Qt::black},
                  {11, "Schüler laden / hinzufügen", false, true, Qt::black},
                  {0, "Präsentation", false, true, QColor(0, 0, 255)},
                  {0, "mit Schullogo", false, true, QColor(239, 0, 0)},
                  {0, "10", true, false, Qt::black},
                  {0, "15", true, true, Qt::black}};
    x = 10;
    for (const auto& c : checks) {
        auto* b = new class_iOS_Button(&sheet);
        b->setGeometry(x, y, 230, 22);
        b->Initialize(c.size, QString::fromUtf8(c.text), c.radio, Qt::black, c.colour);
        b->setValue(c.on);
        x += c.size > 0 ? 240 : 130;
    }

    auto* alpha = new SelectCellLB(&sheet);
    alpha->setGeometry(10, y + 40, 14 * 22 + 2, 2 * 20 + 2);
    alpha->horizontalHeader()->hide();
    alpha->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alpha->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alpha->setRowCount(2);
    alpha->setColumnCount(14);
    alpha->horizontalHeader()->setDefaultSectionSize(22);
    alpha->verticalHeader()->setDefaultSectionSize(20);
    for (int i = 0; i < 26; ++i)
        alpha->setItem(i / 14, i % 14, new QTableWidgetItem(QString(QChar('A' + i))));
    alpha->Event_CellClick(1, 3, 5, 5);

    auto* rooms = new Autolistbox(&sheet);
    rooms->setGeometry(350, y + 40, 260, 190);
    rooms->setColumnCount(2);
    rooms->setHorizontalHeaderLabels({QStringLiteral("Kürzel"), QStringLiteral("Raum")});
    const QStringList codes = {"R12", "A01", "B07", "PH1", "SP2", "MU", "K3", "R14"};
    rooms->setRowCount(codes.size());
    for (int r = 0; r < codes.size(); ++r) {
        rooms->setItem(r, 0, new QTableWidgetItem(codes[r]));
        rooms->setItem(r, 1, new QTableWidgetItem(QStringLiteral("Raum ") + codes[r]));
    }
    rooms->Event_HeaderPressed(0);
    rooms->selectRow(4);

    auto* times = new QTableWidget(3, 9, &sheet);
    times->setGeometry(10, y + 270, 969, 100);
    times->horizontalHeader()->hide();
    times->verticalHeader()->hide();
    times->verticalHeader()->setDefaultSectionSize(24);
    const QList<int> widths = {60, 40, 90, 140, 90, 90, 90, 170, 150};
    for (int c = 0; c < 9; ++c) times->setColumnWidth(c, widths[c]);
    auto* strip = new ListBoxHeader(&sheet);
    for (const char* t : {"Fach", "Niv", "Termin", "Übergabe Prfaufg.", "Rüstzeit", "Lesezeit",
                          "Aufgaben", "Bes.Bearbeitungszeit", "Bearbeitungszeit"})
        strip->Add_Header(QString::fromUtf8(t));
    strip->Attach_to_Listbox(times);

    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    // The pointer over a room row shows its tint.
    QCursor::setPos(rooms->viewport()->mapToGlobal(QPoint(10, rooms->rowViewportPosition(2) + 5)));
    QImage shot = sheet.grab().toImage();

    Startfenster start;
    start.setAttribute(Qt::WA_DontShowOnScreen);
    start.show();
    const QImage printButtons = start.Rectangle1()->grab().toImage();
    QImage combined(shot.width(), shot.height() + printButtons.height(), QImage::Format_RGB32);
    combined.fill(Qt::gray);
    {
        QPainter p(&combined);
        p.drawImage(0, 0, shot);
        p.drawImage(0, shot.height(), printButtons);
    }
    const QString out = qEnvironmentVariable("QUINTARA_SHEET");
    if (!out.isEmpty()) QVERIFY(combined.save(out));
}

QTEST_MAIN(TestControlSheet)
#include "tst_controlsheet.moc"
