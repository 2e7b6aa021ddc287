// Draws the program's interface pictures: simple clear icons on a transparent background,
// PNG except the two TIFF arrows. Usage: drawpictures <resources folder>

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <functional>

namespace {

// Pure white would turn transparent on a picture button, so light areas use this instead.
const QColor paper(250, 250, 250);
// The helpers below derive outlines and gradients from these base colours with lighter() and
// darker(), so a change to one of them shifts edges and shading as well as flat areas.
const QColor ink(40, 40, 40);
const QColor blue(30, 100, 200);
const QColor darkBlue(20, 60, 140);
const QColor green(40, 160, 60);
const QColor red(205, 35, 35);
const QColor orange(230, 130, 20);
const QColor grey(120, 120, 120);
const QColor lightGrey(205, 205, 210);

// The size is in pixels, not points, so a letter keeps its proportion to the fixed picture sizes
// whatever resolution the screen reports. Where the family is not installed, Qt substitutes
// another one and the letters change shape.
QFont font(int pixels, bool bold = true) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A stroke is centred on its path. That is why many coordinates end in .5: a line of width 1 along
// y = 1.5 fills exactly the pixel row from 1 to 2, while one along y = 1 would be smeared over two
// rows by antialiasing.
QPen pen(QColor c, qreal width = 1.0) {
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The gradient runs in painter coordinates, not relative to the shape, so r must lie where the
// shape is drawn. It may be larger or smaller than the shape: beyond its ends the first or last
// colour simply continues.
QLinearGradient shade(QRectF r, QColor c) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.lighter(135));
    g.setColorAt(1, c.darker(115));
    return g;
}

// A block arrow pointing right inside the box.
QPolygonF arrowRight(QRectF r) {
    // The shaft value is half the shaft's thickness. For the box (1.5, 2.5, 13, 11) it is 2.42,
    // the head is 5.85 long and mid is 8, so the shaft runs from y 5.58 to 10.42 and meets the
    // head at x 8.65.
    const qreal shaft = r.height() * 0.22, head = r.width() * 0.45, mid = r.center().y();
    return QPolygonF({{r.left(), mid - shaft},
                      {r.right() - head, mid - shaft},
                      {r.right() - head, r.top()},
                      {r.right(), mid},
                      {r.right() - head, r.bottom()},
                      {r.right() - head, mid + shaft},
                      {r.left(), mid + shaft}});
}

// The flip is about the middle of a canvas of the given width, not about the polygon's own box, so
// an off-centre shape changes sides. The polygon is taken by value, and the caller's copy stays as
// it was.
QPolygonF mirrored(QPolygonF poly, qreal width) {
    for (QPointF& pt : poly) pt.setX(width - pt.x());
    return poly;
}

// The triangle fills its box: the base is one whole side and the tip lies at the middle of the
// opposite side.
QPolygonF triangle(QRectF r, char direction) {
    switch (direction) {
        case 'r':
            return QPolygonF({r.topLeft(), {r.right(), r.center().y()}, r.bottomLeft()});
        case 'l':
            return QPolygonF({r.topRight(), {r.left(), r.center().y()}, r.bottomRight()});
        // Any other letter gives a triangle pointing up; the 'o' of ArrowButtonOmin.png comes this
        // way.
        default:
            return QPolygonF({r.bottomLeft(), {r.center().x(), r.top()}, r.bottomRight()});
    }
}

// Font and pen stay set on the painter afterwards, so a caller that goes on drawing must choose
// its own pen again.
void centredText(QPainter& p, QRectF r, const QString& text, QColor c, const QFont& f) {
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

void roundSign(QPainter& p, QRectF r, QColor c) {
    // The bright spot sits a fifth of the size up and left of the centre. For a sign 21 wide that
    // is 4.2 pixels, with a radius of 14.7; the lower right rim is about 16.4 away, so it shows
    // the full dark colour.
    QRadialGradient g(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() * 0.7);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c.darker(110));
    p.setPen(pen(c.darker(140)));
    p.setBrush(g);
    p.drawEllipse(r);
}

// The box is the outline itself, and callers pass .5 coordinates to keep it sharp. The pen and the
// paper brush are left set for whatever is drawn next.
void page(QPainter& p, QRectF r, bool lines = true) {
    const qreal fold = r.width() * 0.3;
    // The outline cuts the top right corner off diagonally; the two lines of the turned-down
    // corner are added after the fill, since the fill would cover them.
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(pen(grey));
    p.setBrush(paper);
    p.drawPath(path);
    p.drawPolyline(QPolygonF({{r.right() - fold, r.top()},
                              {r.right() - fold, r.top() + fold},
                              {r.right(), r.top() + fold}}));
    if (!lines) return;
    p.setPen(pen(lightGrey.darker(115)));
    // Text lines begin 3 below the fold, so none crosses it, and stop more than 2 above the lower
    // edge. A page at top 4.5, 9 wide and 11 high has a fold of 2.7 and gets lines at 10.2 and
    // 13.2.
    for (qreal y = r.top() + fold + 3; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// The parts are painted from back to front: the sheet going in, the body over its lower end, the
// printed sheet over the body, and the lamp. Sizes are mostly fractions of the box, so one routine
// serves both the 16 and the 30 pixel picture.
void printer(QPainter& p, QRectF r) {
    const qreal w = r.width(), h = r.height();
    p.setPen(pen(grey));
    p.setBrush(paper);
    // This sheet reaches down to about 40% of the height while the body starts at 33%, so its
    // lower edge is hidden and it seems to enter the machine.
    p.drawRect(QRectF(r.left() + w * 0.25, r.top() + 0.5, w * 0.5, h * 0.4));
    p.setBrush(shade(r, QColor(110, 115, 125)));
    p.setPen(pen(ink));
    p.drawRoundedRect(QRectF(r.left() + 0.5, r.top() + h * 0.33, w - 1, h * 0.42), 2, 2);
    p.setPen(pen(grey));
    p.setBrush(paper);
    // The printed sheet starts at 62%, above the body's lower edge at 75%, and must therefore be
    // drawn after the body.
    p.drawRect(QRectF(r.left() + w * 0.25, r.top() + h * 0.62, w * 0.5, h * 0.36));
    p.setPen(pen(lightGrey.darker(120)));
    // The number of lines follows from the height. A box 26 high starting at 0.5 has them at
    // 19.22, 21.72 and 24.22; the small one, 15.5 high from 0, has two.
    for (qreal y = r.top() + h * 0.72; y < r.bottom() - 1.5; y += 2.5)
        p.drawLine(QPointF(r.left() + w * 0.32, y), QPointF(r.right() - w * 0.32, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 210, 90));
    // The lamp grows with the printer but keeps at least 1.6 pixels, the value reached at a width
    // of 16; at 28 it is 2.8.
    const qreal d = qMax<qreal>(1.6, w / 10);
    p.drawEllipse(QRectF(r.right() - w * 0.2, r.top() + h * 0.42, d, d));
}

// Label and shutter are painted over the body, so the body comes first. The cut corner at the top
// right takes 15% of both sides.
void floppy(QPainter& p, QRectF r) {
    const qreal w = r.width(), h = r.height();
    QPainterPath body;
    body.moveTo(r.topLeft());
    body.lineTo(r.right() - w * 0.15, r.top());
    body.lineTo(r.right(), r.top() + h * 0.15);
    body.lineTo(r.bottomRight());
    body.lineTo(r.bottomLeft());
    body.closeSubpath();
    p.setPen(pen(darkBlue.darker(130)));
    p.setBrush(shade(r, blue));
    p.drawPath(body);
    p.setPen(pen(grey));
    p.setBrush(paper);
    p.drawRect(QRectF(r.left() + w * 0.18, r.top() + 0.5, w * 0.58, h * 0.36));
    p.setPen(pen(QColor(90, 140, 220)));
    p.drawLine(QPointF(r.left() + w * 0.26, r.top() + h * 0.14),
               QPointF(r.left() + w * 0.68, r.top() + h * 0.14));
    p.drawLine(QPointF(r.left() + w * 0.26, r.top() + h * 0.26),
               QPointF(r.left() + w * 0.68, r.top() + h * 0.26));
    p.setPen(pen(QColor(90, 90, 100)));
    p.setBrush(QColor(190, 195, 205));
    // The shutter starts at 58% and is 42% high, which would end on the lower edge; the half pixel
    // taken off keeps its outline inside the body.
    p.drawRect(QRectF(r.left() + w * 0.25, r.top() + h * 0.58, w * 0.5, h * 0.42 - 0.5));
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(r.left() + w * 0.52, r.top() + h * 0.64, w * 0.12, h * 0.26));
}

// The gradient spans the whole box, so lid, handle and can share one continuous shading although
// they are drawn separately. The can narrows from a 14% inset at the top to 22% at the bottom.
void trash(QPainter& p, QRectF r, QColor c) {
    const qreal w = r.width(), h = r.height();
    p.setPen(pen(c.darker(160)));
    p.setBrush(shade(r, c));
    p.drawRoundedRect(QRectF(r.left() + w * 0.05, r.top() + h * 0.12, w * 0.9, h * 0.12), 1, 1);
    p.drawRect(QRectF(r.left() + w * 0.38, r.top() + 0.5, w * 0.24, h * 0.12));
    QPolygonF can({{r.left() + w * 0.14, r.top() + h * 0.26},
                   {r.right() - w * 0.14, r.top() + h * 0.26},
                   {r.right() - w * 0.22, r.bottom() - 0.5},
                   {r.left() + w * 0.22, r.bottom() - 0.5}});
    p.drawPolygon(can);
    // The ribs get thicker with the can, 1.43 for a width of 20, and stay at 1 when it is narrower
    // than 14.
    p.setPen(pen(c.darker(170), qMax<qreal>(1.0, w / 14)));
    for (qreal f : {0.36, 0.5, 0.64})
        p.drawLine(QPointF(r.left() + w * f, r.top() + h * 0.36),
                   QPointF(r.left() + w * f, r.bottom() - h * 0.1));
}

// The round line ends reach beyond r by half the width: with r from 3.5 to 12.5 and width 2.6 the
// cross covers about 2.2 to 13.8. Leave that much room in the canvas.
void cross(QPainter& p, QRectF r, QColor c, qreal width) {
    p.setPen(pen(c, width));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void infoSign(QPainter& p, QRectF r) {
    roundSign(p, r, red);
    // Pixel sizes are whole numbers, so the product is cut off: a sign 22 high gets a 16 pixel
    // letter, one 17 high gets 12.
    centredText(p, r, QStringLiteral("i"), paper, font(int(r.height() * 0.75)));
}

void mark(QPainter& p, QRectF r, QColor c) {
    p.setPen(pen(c.darker(130)));
    p.setBrush(c);
    p.drawRoundedRect(r, 2.5, 2.5);
}

// Both states paint the same box at fixed places on an 18 by 18 canvas, so exchanging one picture
// for the other moves nothing but the tick.
void checkBox(QPainter& p, bool checked) {
    p.setPen(pen(grey));
    p.setBrush(QColor(252, 252, 252));
    p.drawRoundedRect(QRectF(1.5, 1.5, 15, 15), 3, 3);
    if (!checked) return;
    p.setPen(pen(blue, 2.6));
    p.drawPolyline(QPolygonF({{4.5, 9.5}, {7.8, 12.8}, {13.8, 5}}));
}

// As with the check box, the ring is the same in both states and the dot is added on top; the
// coordinates are meant for an 18 by 18 canvas.
void radio(QPainter& p, bool on) {
    p.setPen(pen(grey));
    p.setBrush(QColor(252, 252, 252));
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
    if (!on) return;
    p.setPen(Qt::NoPen);
    p.setBrush(shade(QRectF(5, 5, 8, 8), blue));
    p.drawEllipse(QRectF(5, 5, 8, 8));
}

// A text file page with an arrow into it (import) or out of it (export).
void textFile(QPainter& p, qreal pageLeft, qreal arrowLeft, QColor c) {
    // Both arrows point right, and the offsets alone make the meaning. For the import the page
    // spans 8.5 to 28.5 and the arrow ends at 19.5, inside it; for the export the page ends at
    // 21.5 and the arrow runs from 10.5 to 29.5, out over the edge.
    page(p, QRectF(pageLeft + 0.5, 1.5, 20, 28));
    centredText(p, QRectF(pageLeft, 4, 20, 10), QStringLiteral("TXT"), darkBlue, font(6));
    p.setPen(pen(c.darker(150)));
    p.setBrush(shade(QRectF(arrowLeft, 15, 20, 12), c));
    p.drawPolygon(arrowRight(QRectF(arrowLeft + 0.5, 15.5, 19, 12)));
}

void smallArrow(QPainter& p, QRectF r, char direction) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(triangle(r, direction));
}

// Here r sets just the shading. The triangles have fixed places for a 32 by 24 canvas, and their
// boxes overlap between x 15.5 and 16.5, so the drawing order decides which one shows there.
void doubleArrow(QPainter& p, QRectF r, char direction) {
    p.setPen(pen(darkBlue));
    p.setBrush(shade(r.adjusted(0, 4, 0, -4), blue));
    // The leading triangle is drawn last, over the other.
    const QRectF first(5.5, 4.5, 11, 15), second(15.5, 4.5, 11, 15);
    p.drawPolygon(triangle(direction == 'r' ? first : second, direction));
    p.drawPolygon(triangle(direction == 'r' ? second : first, direction));
}

// A paper-coloured triangle on a blue round button.
void roundArrow(QPainter& p, QRectF r, char direction) {
    // Pulling the circle in by 1 leaves room for its outline, which would otherwise be cut at the
    // canvas edge.
    roundSign(p, r.adjusted(1, 1, -1, -1), blue);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    // The box is shifted by 1 because a triangle's weight lies near its base. Pointing right from
    // 9 to 17, its centroid is at 11.67, close to the canvas centre of 12; centring the box would
    // make it look pushed aside.
    p.drawPolygon(triangle(QRectF(direction == 'r' ? 9 : 7, 6.5, 8, 11), direction));
}

// The name is both the file to write and, by its ending, the choice of format. The draw function
// gets a fresh painter and the whole canvas as its rectangle; many entries ignore the rectangle
// and use fixed coordinates, so a new width or height does not scale them.
struct Drawing {
    const char* file;
    int width, height;
    std::function<void(QPainter&, QRectF)> draw;
};

// The pictures are written in this order, and main stops at the first that cannot be written.
QList<Drawing> drawings() {
    return {
        {"Frage2.png", 16, 16,
         [](QPainter& p, QRectF r) {
             roundSign(p, r.adjusted(0.5, 0.5, -0.5, -0.5), blue);
             centredText(p, r, QStringLiteral("?"), paper, font(12));
         }},
        {"Kalender.png", 16, 16,
         [](QPainter& p, QRectF) {
             p.setPen(pen(grey));
             p.setBrush(paper);
             p.drawRect(QRectF(1.5, 2.5, 13, 12));
             p.setBrush(red);
             p.drawRect(QRectF(1.5, 2.5, 13, 3.5));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(90, 90, 100));
             // The day boxes start at x 3, 6, 9 and 12 and at y 7.5, 10 and 12.5. The last ends at
             // 13.6 and 13.9, still inside the frame that ends at 14.5.
             for (int row = 0; row < 3; ++row)
                 for (int col = 0; col < 4; ++col)
                     p.drawRect(QRectF(3 + col * 3, 7.5 + row * 2.5, 1.6, 1.4));
             p.setPen(pen(ink, 1.2));
             p.drawLine(QPointF(5, 1), QPointF(5, 4));
             p.drawLine(QPointF(11, 1), QPointF(11, 4));
         }},
        {"Schueler.png", 16, 16,
         [](QPainter& p, QRectF) {
             // The paler figure comes first, so the blue one overlaps it and stands in front.
             p.setPen(pen(QColor(70, 90, 120)));
             p.setBrush(QColor(140, 165, 200));
             p.drawEllipse(QRectF(8.5, 1.5, 5, 5));
             p.drawRoundedRect(QRectF(7, 7, 8.5, 8.5), 3.5, 3.5);
             p.setPen(pen(darkBlue));
             p.setBrush(shade(QRectF(0, 3, 11, 13), blue));
             p.drawEllipse(QRectF(2.5, 3.5, 6, 6));
             p.drawRoundedRect(QRectF(0.5, 10, 10, 6), 3.5, 3.5);
         }},
        {"Quintara.png", 128, 120,
         [](QPainter& p, QRectF) {
             const QRectF box(6, 4, 116, 112);
             QLinearGradient g(box.topLeft(), box.bottomRight());
             g.setColorAt(0, QColor(60, 140, 230));
             g.setColorAt(1, QColor(15, 50, 130));
             p.setPen(pen(QColor(10, 35, 90), 2));
             p.setBrush(g);
             p.drawRoundedRect(box, 20, 20);
             p.setPen(pen(QColor(255, 255, 255, 40), 1));
             // Four lines each way cut the box into roughly equal fifths: y 26, 48, 70 and 92, x
             // 29, 52, 75 and 98. The pen is mostly transparent, so the gradient shows through
             // them.
             for (int i = 1; i < 5; ++i) {
                 p.drawLine(QPointF(box.left() + 8, box.top() + i * 22),
                            QPointF(box.right() - 8, box.top() + i * 22));
                 p.drawLine(QPointF(box.left() + i * 23, box.top() + 8),
                            QPointF(box.left() + i * 23, box.bottom() - 8));
             }
             // Both offsets are -6, so the box keeps its height and the letter is centred 6 pixels
             // higher.
             centredText(p, box.adjusted(0, -6, 0, -6), QStringLiteral("Q"), paper, font(86));
             p.setPen(pen(QColor(250, 200, 40), 8));
             p.drawPolyline(QPolygonF({{70, 88}, {84, 101}, {112, 70}}));
         }},
        {"Bemerk.png", 16, 16,
         [](QPainter& p, QRectF) {
             QPainterPath note;
             note.moveTo(1.5, 1.5);
             note.lineTo(14.5, 1.5);
             note.lineTo(14.5, 10.5);
             note.lineTo(10.5, 14.5);
             note.lineTo(1.5, 14.5);
             note.closeSubpath();
             p.setPen(pen(QColor(170, 140, 20)));
             p.setBrush(QColor(255, 225, 90));
             p.drawPath(note);
             p.drawPolyline(QPolygonF({{10.5, 14.5}, {10.5, 10.5}, {14.5, 10.5}}));
             p.setPen(pen(QColor(120, 100, 40)));
             for (qreal y : {4.5, 7.0, 9.5}) p.drawLine(QPointF(4, y), QPointF(12, y));
         }},
        {"muendl.png", 16, 16,
         [](QPainter& p, QRectF) {
             QPainterPath bubble;
             bubble.addRoundedRect(QRectF(0.5, 1.5, 15, 10), 4, 4);
             QPainterPath tail;
             tail.moveTo(3.5, 10);
             tail.lineTo(3, 15);
             tail.lineTo(8, 10.5);
             tail.closeSubpath();
             p.setPen(pen(darkBlue));
             p.setBrush(QColor(170, 205, 250));
             // Uniting the two paths gives a single outline; drawn one after the other, a border
             // would run between bubble and tail.
             p.drawPath(bubble.united(tail));
             p.setPen(Qt::NoPen);
             p.setBrush(darkBlue);
             // This form of drawEllipse takes a centre and two radii, unlike the rectangle form
             // used elsewhere here.
             for (qreal x : {4.0, 8.0, 12.0}) p.drawEllipse(QPointF(x, 6.5), 1.2, 1.2);
         }},
        {"printMini.png", 16, 16,
         [](QPainter& p, QRectF r) { printer(p, r.adjusted(0, 0, 0, -0.5)); }},
        {"ArrowButtonR.tiff", 24, 24, [](QPainter& p, QRectF r) { roundArrow(p, r, 'r'); }},
        {"ArrowButtonL.tiff", 24, 24, [](QPainter& p, QRectF r) { roundArrow(p, r, 'l'); }},
        {"DataIn.png", 26, 26, [](QPainter& p, QRectF) { floppy(p, QRectF(2.5, 2.5, 21, 21)); }},
        {"DataDelete.png", 24, 24,
         [](QPainter& p, QRectF) { trash(p, QRectF(2, 1, 20, 22), red); }},
        {"ArrowButtonRR.png", 32, 24, [](QPainter& p, QRectF r) { doubleArrow(p, r, 'r'); }},
        {"ArrowButtonLL.png", 32, 24, [](QPainter& p, QRectF r) { doubleArrow(p, r, 'l'); }},
        {"PfeilLi.png", 16, 16,
         [](QPainter& p, QRectF) {
             p.setPen(pen(green.darker(150)));
             p.setBrush(shade(QRectF(0, 2, 16, 12), green));
             // The box from 1.5 to 14.5 is symmetric in a canvas of 16, so mirroring turns the
             // arrow round without moving it.
             p.drawPolygon(mirrored(arrowRight(QRectF(1.5, 2.5, 13, 11)), 16));
         }},
        {"ArrowButtonLmin.png", 12, 12,
         [](QPainter& p, QRectF) { smallArrow(p, QRectF(3, 2, 6, 8), 'l'); }},
        {"ArrowButtonRmin.png", 12, 12,
         [](QPainter& p, QRectF) { smallArrow(p, QRectF(3, 2, 6, 8), 'r'); }},
        {"ArrowButtonOmin.png", 12, 12,
         [](QPainter& p, QRectF) { smallArrow(p, QRectF(2, 3, 8, 6), 'o'); }},
        {"txtin.png", 30, 32, [](QPainter& p, QRectF) { textFile(p, 8, 0, green); }},
        {"Shared.png", 18, 18,
         [](QPainter& p, QRectF) {
             // The handle goes first, so that its inner end disappears under the rim of the lens.
             p.setPen(pen(ink, 2.4));
             p.drawLine(QPointF(11, 11), QPointF(16, 16));
             p.setPen(pen(darkBlue, 1.6));
             p.setBrush(QColor(190, 220, 255));
             p.drawEllipse(QRectF(1.5, 1.5, 11, 11));
         }},
        {"Irot.png", 29, 29,
         [](QPainter& p, QRectF) {
             p.setPen(pen(red, 2));
             p.setBrush(QColor(255, 238, 238));
             p.drawEllipse(QRectF(1.5, 1.5, 26, 26));
             // font() is fixed to the sans family, so the serif letter needs a font of its own.
             QFont f(QStringLiteral("DejaVu Serif"));
             f.setPixelSize(21);
             f.setBold(true);
             centredText(p, QRectF(0, 0, 29, 29), QStringLiteral("i"), red, f);
         }},
        {"rosa.png", 12, 12,
         [](QPainter& p, QRectF) { mark(p, QRectF(1.5, 1.5, 9, 9), QColor(255, 190, 205)); }},
        {"rose.png", 12, 12,
         [](QPainter& p, QRectF) { mark(p, QRectF(1.5, 1.5, 9, 9), QColor(235, 95, 145)); }},
        {"gelb.png", 12, 12,
         [](QPainter& p, QRectF) { mark(p, QRectF(1.5, 1.5, 9, 9), QColor(255, 225, 60)); }},
        {"gruen.png", 12, 12,
         [](QPainter& p, QRectF) { mark(p, QRectF(1.5, 1.5, 9, 9), QColor(110, 200, 95)); }},
        {"Screen.png", 28, 25,
         [](QPainter& p, QRectF) {
             p.setPen(pen(ink));
             p.setBrush(shade(QRectF(0, 0, 28, 19), QColor(80, 85, 95)));
             p.drawRoundedRect(QRectF(1.5, 1.5, 25, 17), 2, 2);
             p.setBrush(QColor(120, 180, 240));
             p.drawRect(QRectF(3.5, 3.5, 21, 13));
             page(p, QRectF(9.5, 4.5, 9, 11));
             // page() has left the paper brush set, so the casing colour is chosen again before
             // the stand is drawn.
             p.setBrush(QColor(80, 85, 95));
             p.drawRect(QRectF(11.5, 18.5, 5, 3));
             p.drawRoundedRect(QRectF(6.5, 21.5, 15, 2.5), 1, 1);
         }},
        {"print.png", 30, 27,
         [](QPainter& p, QRectF r) { printer(p, r.adjusted(1, 0.5, -1, -0.5)); }},
        {"ausgang1.png", 26, 22,
         [](QPainter& p, QRectF) {
             // The circle has the same box as in ausgangW.png, so the two states cover each other
             // exactly.
             roundSign(p, QRectF(5.5, 3.5, 15, 15), green);
             p.setPen(pen(paper, 2));
             p.drawPolyline(QPolygonF({{9, 11}, {12, 14}, {17, 8}}));
         }},
        {"ausgangW.png", 26, 22,
         [](QPainter& p, QRectF) {
             p.setPen(pen(grey));
             p.setBrush(QColor(240, 240, 242));
             p.drawEllipse(QRectF(5.5, 3.5, 15, 15));
         }},
        {"InfominiRot.png", 25, 25,
         [](QPainter& p, QRectF) { infoSign(p, QRectF(1.5, 1.5, 22, 22)); }},
        {"loesch.png", 16, 16,
         [](QPainter& p, QRectF) { cross(p, QRectF(3.5, 3.5, 9, 9), red, 2.6); }},
        {"txtout.png", 30, 32, [](QPainter& p, QRectF) { textFile(p, 1, 10, orange); }},
        {"plus2mini.png", 26, 26,
         [](QPainter& p, QRectF) {
             // The horizontal bar is the same as in minus2mini.png; both bars run from 8 to 18
             // about the sign's centre at 13.
             roundSign(p, QRectF(2.5, 2.5, 21, 21), QColor(200, 215, 235));
             p.setPen(pen(darkBlue, 3));
             p.drawLine(QPointF(8, 13), QPointF(18, 13));
             p.drawLine(QPointF(13, 8), QPointF(13, 18));
         }},
        {"minus2mini.png", 26, 26,
         [](QPainter& p, QRectF) {
             roundSign(p, QRectF(2.5, 2.5, 21, 21), QColor(200, 215, 235));
             p.setPen(pen(darkBlue, 3));
             p.drawLine(QPointF(8, 13), QPointF(18, 13));
         }},
        {"InfominiRot2.png", 20, 20,
         [](QPainter& p, QRectF) { infoSign(p, QRectF(1.5, 1.5, 17, 17)); }},
        {"txtoutPref.png", 24, 24,
         [](QPainter& p, QRectF) {
             page(p, QRectF(1.5, 1.5, 16, 21), false);
             // pen() makes solid lines, so the dashed guides use QPen directly.
             p.setPen(QPen(blue, 1, Qt::DashLine));
             p.drawLine(QPointF(4.5, 8), QPointF(4.5, 20));
             p.drawLine(QPointF(3, 8.5), QPointF(15, 8.5));
             // Drawn last, the disk covers the page's lower right corner: it starts at 11.5, while
             // the page reaches to 17.5.
             floppy(p, QRectF(11.5, 11.5, 12, 12));
         }},
        {"Alertmini.png", 36, 36,
         [](QPainter& p, QRectF) {
             QPainterPath tri;
             tri.moveTo(18, 3);
             tri.lineTo(34, 32);
             tri.lineTo(2, 32);
             tri.closeSubpath();
             p.setPen(pen(QColor(150, 110, 0), 2));
             p.setBrush(shade(QRectF(0, 3, 36, 30), QColor(255, 205, 40)));
             p.drawPath(tri);
             // The text box starts at 10 rather than 0, which centres the mark at y 21, in the
             // wide part of the triangle.
             centredText(p, QRectF(0, 10, 36, 22), QStringLiteral("!"), ink, font(19));
         }},
        {"close.png", 24, 24,
         [](QPainter& p, QRectF) {
             roundSign(p, QRectF(1.5, 1.5, 21, 21), red);
             cross(p, QRectF(8, 8, 8, 8), paper, 2.4);
         }},
        {"Exit.png", 29, 22,
         [](QPainter& p, QRectF) {
             p.setPen(pen(QColor(90, 60, 30)));
             p.setBrush(QColor(230, 215, 190));
             p.drawRect(QRectF(2.5, 1.5, 11, 19));
             p.setBrush(shade(QRectF(2, 1, 10, 20), QColor(160, 105, 55)));
             p.drawPolygon(QPolygonF({{2.5, 1.5}, {9.5, 3.5}, {9.5, 21}, {2.5, 20.5}}));
             p.setBrush(QColor(250, 210, 60));
             p.drawEllipse(QPointF(8, 12), 0.9, 0.9);
             p.setPen(pen(green.darker(150)));
             p.setBrush(shade(QRectF(12, 5, 17, 12), green));
             // The arrow starts at 12.5, just inside the door frame that ends at 13.5, and is
             // drawn over it, so it seems to come out of the doorway.
             p.drawPolygon(arrowRight(QRectF(12.5, 5.5, 16, 11)));
         }},
        {"DataDel.png", 23, 26,
         [](QPainter& p, QRectF) { trash(p, QRectF(2.5, 3, 18, 20), QColor(150, 150, 160)); }},
        {"ButtonQuadr.png", 18, 18, [](QPainter& p, QRectF) { checkBox(p, false); }},
        {"ButtonQuadrChecked.png", 18, 18, [](QPainter& p, QRectF) { checkBox(p, true); }},
        {"round2.png", 18, 18, [](QPainter& p, QRectF) { radio(p, false); }},
        {"round1.png", 18, 18, [](QPainter& p, QRectF) { radio(p, true); }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing text needs the application object. It also takes Qt's own options out of argc, so
    // the check below counts what is left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures <resources folder>\n");
        return 2;
    }
    // The folder has to exist already: the writer creates files but no folders, and a missing one
    // ends the run with the writer's message.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const Drawing& d : drawings()) {
        // QPainter works best on premultiplied pixels. A new QImage holds undefined memory, so the
        // transparent fill must come before any drawing.
        QImage img(d.width, d.height, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is converted and written.
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            d.draw(p, QRectF(0, 0, d.width, d.height));
        }
        const QString file = QString::fromLatin1(d.file);
        QImageWriter writer(out.filePath(file));
        // TIFF comes from a Qt image plugin; without it the write below fails. The format is set
        // explicitly, from the same ending that is in the name.
        writer.setFormat(file.endsWith(QLatin1String(".tiff")) ? "tiff" : "png");
        // Writing starts from plain ARGB32, with colours no longer multiplied by their alpha.
        if (!writer.write(img.convertToFormat(QImage::Format_ARGB32))) {
            std::fprintf(stderr, "%s: %s\n", d.file, qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}
