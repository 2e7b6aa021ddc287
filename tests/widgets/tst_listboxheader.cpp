/*
 * Tests the title strip that sits above a column list by driving the widget directly and reading
 * back its titles, its geometry and its painted pixels. Each test builds its own Sheet, a shown
 * host with a list and a strip that is not attached yet. Attach_to_Listbox ties the two together,
 * and from then on the strip takes its place, width and height from the list. The pixel tests
 * render the strip over a marker colour and use inkSpan to find the dark title pixels in the
 * result.
 */
#include "widgets/ui/ListBoxHeader.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

namespace {

const QColor kFrame(195, 195, 195);
const QColor kUnpainted(255, 0, 255);

// The written time sheet's arrangement: a nine-column list without heading, rows 24 high,
// with the strip placed somewhere else at first.
struct Sheet {
    // Declared first, because the initialisers of list and strip take its address. As their parent
    // it also deletes them; a list deleted earlier by a test has already left its parent.
    QWidget host;
    QTableWidget* list = new QTableWidget(3, 9, &host);
    ListBoxHeader* strip = new ListBoxHeader(&host);
    Sheet() {
        host.resize(1100, 420);
        list->setGeometry(36, 58, 969, 300);
        list->horizontalHeader()->hide();
        list->verticalHeader()->setDefaultSectionSize(24);
        for (int c = 0; c < 9; ++c) list->setColumnWidth(c, 100);
        strip->setGeometry(0, 0, 50, 10);
        host.show();
    }
    void titles(const QStringList& all) {
        for (const QString& t : all) strip->Add_Header(t);
    }
    // The strip as it paints itself over a colour it never uses.
    QImage rendered() const {
        QImage img(strip->size(), QImage::Format_RGB32);
        img.fill(kUnpainted);
        // The empty flags leave out the window background and the children that render() draws by
        // default, so a pixel that differs from kUnpainted comes from the strip's own painting.
        strip->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
        return img;
    }
};

bool ink(const QImage& img, int x, int y) {
    // The limit lies below all the ground colours: the frame has grey 195, the band goes no lower
    // than 224, and kUnpainted gives (255 * 11 + 255 * 5) / 32 = 127.
    return qGray(img.pixel(x, y)) < 120;
}

// The leftmost and rightmost columns with title ink between x0 and x1.
QPair<int, int> inkSpan(const QImage& img, int x0, int x1) {
    int first = -1, last = -1;
    // x1 is exclusive and the range is cut to the image, so callers may pass bounds beyond it.
    // Without ink both ends stay -1.
    for (int x = qMax(0, x0); x < qMin(img.width(), x1); ++x)
        for (int y = 1; y < img.height() - 1; ++y)
            if (ink(img, x, y)) {
                if (first < 0) first = x;
                last = x;
            }
    return {first, last};
}

const QStringList kNine = {"Fach",
                           "Niv",
                           "Termin",
                           "Übergabe Prfaufg.",
                           "Rüstzeit",
                           "Lesezeit",
                           "Aufgaben",
                           "Bes.Bearbeitungszeit",
                           "Bearbeitungszeit"};

}  // namespace

class TestListBoxHeader : public QObject {
    Q_OBJECT
  private slots:
    void titlesAreAddedReplacedAndRemoved();
    void detachedStripPaintsNothingAndStaysPut();
    void attachedStripFollowsItsList();
    void paintsBandFrameSeparatorsAndCentredTitles();
    void titleWiderThanItsColumnSpills();
    void listWithoutColumnsOrRows();
};

void TestListBoxHeader::titlesAreAddedReplacedAndRemoved() {
    Sheet t;
    // A hidden widget gets no paint events, so the counting below needs the window on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&t.host));
    t.titles({"Fach", "Niv", "Termin"});
    int paints = 0;
    struct Counter : QObject {
        int* n;
        explicit Counter(int* c) : n(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            // Returning false afterwards lets the strip still receive the paint event.
            if (e->type() == QEvent::Paint) ++*n;
            return false;
        }
    } counter(&paints);
    t.strip->installEventFilter(&counter);

    QCOMPARE(t.strip->Header(5), QString());
    QCOMPARE(t.strip->Header(-1), QString());
    t.strip->Add_Header(QStringLiteral("Aufgaben"), 1);  // at or before the end: appended
    QCOMPARE(t.strip->Header(3), QStringLiteral("Aufgaben"));
    t.strip->Remove_Header(3);
    // Three titles are left after the removal, so index 5 fills 3 and 4 with empty titles and the
    // count becomes 6.
    t.strip->setHeader(5, QStringLiteral("Lesezeit"));
    QCOMPARE(t.strip->headerCount(), 6);
    QCOMPARE(t.strip->Header(2), QStringLiteral("Termin"));
    QCOMPARE(t.strip->Header(3), QString());
    QCOMPARE(t.strip->Header(4), QString());
    QCOMPARE(t.strip->Header(5), QStringLiteral("Lesezeit"));
    t.strip->setHeader(1, QStringLiteral("Niveau"));
    QCOMPARE(t.strip->Header(1), QStringLiteral("Niveau"));

    paints = 0;
    // With six titles the valid indexes are 0 to 5. The three calls outside that range must change
    // nothing and cause no repaint.
    t.strip->Remove_Header(-1);
    t.strip->Remove_Header(6);
    t.strip->setHeader(-2, QStringLiteral("x"));
    QCOMPARE(paints, 0);
    QCOMPARE(t.strip->headerCount(), 6);
    // No event loop runs between this call and the check, so the one paint has to come from an
    // immediate repaint; a queued update() would leave the count at 0.
    t.strip->Remove_Header(0);
    QCOMPARE(paints, 1);  // redrawn at once
    QCOMPARE(t.strip->Header(0), QStringLiteral("Niveau"));
}

void TestListBoxHeader::detachedStripPaintsNothingAndStaysPut() {
    Sheet t;
    t.titles(kNine);
    // Adding titles neither moves nor resizes a strip without a list.
    QCOMPARE(t.strip->geometry(), QRect(0, 0, 50, 10));
    const QImage img = t.rendered();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) QCOMPARE(img.pixelColor(x, y), kUnpainted);
}

void TestListBoxHeader::attachedStripFollowsItsList() {
    Sheet t;
    t.strip->Attach_to_Listbox(t.list);
    // The strip is one row high and overlaps the list's top edge by one pixel: 58 - 24 + 1 = 35,
    // and after the move below 100 - 24 + 1 = 77.
    QCOMPARE(t.strip->geometry(), QRect(36, 35, 969, 24));
    t.list->move(50, 100);
    QCOMPARE(t.strip->geometry(), QRect(50, 77, 969, 24));
    t.list->resize(800, 200);
    QCOMPARE(t.strip->geometry(), QRect(50, 77, 800, 24));
    // Detaching leaves the strip where it stands; later moves of the list no longer reach it.
    t.strip->Attach_to_Listbox(nullptr);
    t.list->move(10, 60);
    QCOMPARE(t.strip->geometry(), QRect(50, 77, 800, 24));

    // A list destroyed while the strip watches it: the strip lets go and paints nothing.
    t.strip->Attach_to_Listbox(t.list);
    delete t.list;
    t.list = nullptr;
    QCOMPARE(t.strip->attachedList(), nullptr);
    const QImage img = t.rendered();
    QCOMPARE(img.pixelColor(5, 5), kUnpainted);
}

void TestListBoxHeader::paintsBandFrameSeparatorsAndCentredTitles() {
    Sheet t;
    t.titles(kNine);
    t.strip->Add_Header(QStringLiteral("Zehn"));  // beyond the list's columns: not drawn
    // Every column a little wider than its title.
    const QFontMetrics fm(t.list->font());
    // Running sums of the column widths, with the right edge of the last column as a tenth entry
    // so that left[i + 1] exists for i = 8.
    QList<int> left;
    int x = 0;
    for (int i = 0; i < 9; ++i) {
        left << x;
        t.list->setColumnWidth(i, fm.horizontalAdvance(kNine[i]) + 16);
        // Read back rather than computed, because the header may hold a requested width to its
        // minimum.
        x += t.list->columnWidth(i);
    }
    left << x;
    // Keeps a stretch without columns at the right, where the bare band and the missing tenth
    // title are checked.
    QVERIFY(x < 960);
    t.strip->Attach_to_Listbox(t.list);
    const QImage img = t.rendered();
    QCOMPARE(img.size(), QSize(969, 24));

    // Grey by pixel row for a strip 24 high: from 255 at the top down to 224 in row 12, the
    // middle, and up again. Row 5 is 242, the value the other checks use.
    const QList<int> band = {255, 252, 249, 247, 244, 242, 239, 236, 234, 231, 229, 226,
                             224, 226, 229, 231, 234, 236, 239, 242, 244, 247, 249, 252};
    for (int y = 1; y < 23; ++y)
        QCOMPARE(img.pixelColor(x + 2, y), QColor(band[y], band[y], band[y]));
    for (int y = 0; y < 24; ++y) {
        QCOMPARE(img.pixelColor(0, y), kFrame);
        QCOMPARE(img.pixelColor(968, y), kFrame);
    }
    for (int i = 0; i < 969; ++i) QCOMPARE(img.pixelColor(i, 23), kFrame);

    for (int i = 1; i < 9; ++i) QCOMPARE(img.pixelColor(left[i], 5), kFrame);
    QCOMPARE(img.pixelColor(x, 5), QColor(242, 242, 242));  // none after the last column
    for (int i = 0; i < 9; ++i) {
        const auto [first, last] = inkSpan(img, left[i] + 1, left[i + 1]);
        // A column without ink gives -1, which fails here.
        QVERIFY2(first > left[i], qPrintable(kNine[i]));
        // Two pixels of tolerance, since glyphs do not fill their advance width evenly.
        QVERIFY2(qAbs((first + last) / 2 - (left[i] + left[i + 1]) / 2) <= 2, qPrintable(kNine[i]));
    }
    QCOMPARE(inkSpan(img, x + 1, 969).first, -1);
}

void TestListBoxHeader::titleWiderThanItsColumnSpills() {
    Sheet t;
    t.titles({"Fach", "Bes.Bearbeitungszeit", "Termin"});
    t.list->setColumnWidth(1, 30);
    t.strip->Attach_to_Listbox(t.list);
    const QImage img = t.rendered();
    // Column 1 runs from x = 100 to 130 with its centre at 115; the search reaches 60 pixels
    // further on both sides, from 40 to 190.
    const auto [first, last] = inkSpan(img, 100 - 60, 130 + 60);
    QVERIFY(first < 100 && last > 130);
    QVERIFY(qAbs((first + last) / 2 - 115) <= 3);
}

void TestListBoxHeader::listWithoutColumnsOrRows() {
    Sheet t;
    t.titles(kNine);
    t.list->setColumnCount(0);
    t.strip->Attach_to_Listbox(t.list);
    QImage img = t.rendered();
    // Nine titles but no columns: the band runs through without separators or text. The first and
    // last pixel are frame and stay out of the loop.
    for (int x = 1; x < 968; ++x) QCOMPARE(img.pixelColor(x, 5), QColor(242, 242, 242));

    // A row height below 2 has no middle to shade towards: the strip still paints.
    t.list->verticalHeader()->setMinimumSectionSize(0);
    // Takes effect only after the minimum was lowered, since the header bounds the default size by
    // it. The attached strip follows the row height as well, from 24 down to 1.
    t.list->verticalHeader()->setDefaultSectionSize(1);
    QCOMPARE(t.strip->height(), 1);
    img = t.rendered();
    QCOMPARE(img.pixelColor(0, 0), kFrame);
}

QTEST_MAIN(TestListBoxHeader)
#include "tst_listboxheader.moc"
