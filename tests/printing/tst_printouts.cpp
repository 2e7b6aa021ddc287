// Every printout: every document of both print windows, the time sheet, the deployment view,
// the committee list and the subject combinations. Each tells the extent its layout reaches:
// drawn unscaled on a page of that width, nothing lies beyond it, and it lies no more than a few
// units past the layout's furthest rule, picture or text. On long inputs that schools do write (a
// long school name, long names of students, teachers, rooms and subjects, long extra texts,
// ten supervision times, thirty courses in one room, a time sheet cell of 300 characters, and
// a five-minute grid and lists long enough that every printout runs on over its page end) no
// text prints over another and neither text nor line lies off the printable page, page by page,
// also where the page set-up's margins move a printer's origin and shorten the page and where
// the window's left margin moves the document (a document wider than the printable page is
// drawn smaller, no code is cut), and the preview shows the pages the printer prints; where a
// document fits the page, the scaling changes nothing; and when its read fails a printout
// shows one message and nothing else: no preview, no printer, no page.

#include "OralDocumentPages.h"
#include "WrittenDocTest.h"
#include "printing/CommitteeList.h"
#include "printing/OralDocuments.h"
#include "printing/WrittenDocuments.h"
#include "shell/globalsModule.h"
#include "shell/ui/PrintDispatch.h"
#include "supervision/DeploymentPrint.h"
#include "support/ExamFixture.h"
#include "support/PrintSettings.h"
#include "support/RecordingTarget.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "written/SubjectCombinations.h"
#include "written/TimeSheet.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>

using globalsModule::g;

namespace {

const QStringList kOralDays{"12.05.2026", "13.05.2026"};
const QString kWrittenDay = QStringLiteral("14.04.2026");
const QStringList kOralRooms{"R1", "R2", "R3", "R4", "Raum B012 Altbau", "K1"};

// A text of n lines "Zeile 1" to "Zeile n".
QString lines(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << QStringLiteral("Zeile %1").arg(i);
    return out.join('\n');
}

printing::ListRows all(const QStringList& texts) {
    printing::ListRows rows;
    for (const QString& t : texts) rows.append(t, true);
    return rows;
}

// The overall plan with as many times as its grid was laid out for.
const QString kSevenTimesPlan = QStringLiteral("written 0 of seven times");

// The school with the long inputs.
struct LongSchool {
    TestProgram program;
    ExamFixture f{program.openDatabase()};
    QStringList students;  // numbers as the lists hold them
    QStringList teachers{"MÜL", "SCHMO", "KRA", "BER"};

    LongSchool() {
        f.yearGroup("Abi26")
            .year(2026)
            .grid(5, "08.00", "18.00")
            .oralDays(kOralDays)
            .writtenDays({kWrittenDay})
            .rooms("m", kOralRooms.mid(0, 5))
            .coupling("K1", "R6", "Besprechungsraum Altbau")
            .rooms("v", {"V01", "Vorbereitungsraum Neubau"})
            .rooms("am", {"Flur Nord"})
            .rooms("s", {"S1", "S2"})
            .rooms("as", {"Aula mit Nebenraum"})
            .supervisionTimes({"07.45", "08.00", "08.30", "09.00", "09.30", "10.00", "10.30",
                               "11.00", "11.30", "12.00"});
        program.exec(
            "UPDATE Jahrgaenge SET Schule = 'Staatliches Gymnasium am Stadtpark Nord-Ost der "
            "Freien und Hansestadt' WHERE Jahrgang = 'Abi26'");
        const QStringList names{"von Hohenzollern-Sigmaringen", "Müllermann", "Krause-Schulz",
                                "Bergmann"};
        for (int i = 0; i < teachers.size(); ++i)
            f.insert("Lehrer", {{"LehrerKuerzel", teachers[i]},
                                {"LehrerAnrede", i % 2 ? "Frau" : "Herr"},
                                {"LehrerName", names[i]}});
        f.subject("Mat", "Mathematik");
        f.subject("Deu", "Deutsch");
        f.subject("Ges", "Gesellschaftswissenschaften und Philosophie im Vergleich");
        for (int i = 1; i <= kMoreTeachers; ++i) {
            const QString code = QStringLiteral("L%1").arg(i, 2, 10, QChar('0'));
            f.teacher(code, QStringLiteral("Lehrkraft Nummer %1").arg(i));
            teachers << code;
        }
        QStringList subjects{"Ges", "Mat", "Deu"};
        for (int i = 1; i <= kMoreSubjects; ++i) {
            f.subject(subjectCode(i), QStringLiteral("Wahlpflichtfach %1").arg(i));
            subjects << subjectCode(i);
        }
        program.exec("UPDATE Jahrgaenge SET Faecher = ? WHERE Jahrgang = 'Abi26'",
                     {subjects.join(',')});
        oralExams();
        writtenExams();
        timeSheet();
        QImage logo(2500, 2500, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        logo.save(program.path("Logo.png"));
        f.makeCurrent();
        oraldoc::printSettings();  // the program's own: Arial 11
    }

    // Teachers and subjects beyond the four and three above, for the lists of a long year.
    static constexpr int kMoreTeachers = 40;
    static constexpr int kMoreSubjects = 16;
    static QString subjectCode(int i) { return QStringLiteral("W%1").arg(i, 2, 10, QChar('0')); }

    qint64 student(int i) {
        const qint64 n = f.student(
            QStringLiteral("Müller-Lüdenscheidt-Schnarrenberger %1").arg(i),
            QStringLiteral("Maximiliane Sophie Charlotte Friederike"),
            {{"Tutor", "BER"}, {"KursNummer1", 0}, {"KursNummer2", 0}, {"KursNummer3", 0}});
        students << QString::number(n);
        return n;
    }

    void oralExams() {
        ExamFixture::Batch batch(f);
        const QStringList subjects{"Ges", "Mat", "Deu"};
        // Single exams in every room column of the overall plan, each with the long committee.
        for (int i = 0; i < 12; ++i) {
            const QString room = kOralRooms[i % kOralRooms.size()];
            f.exam(student(i), subjects[i % 3])
                .committee("SCHMO", "MÜL", "KRA")
                .placed(kOralDays[i / 6], QStringLiteral("%1.00").arg(8 + i % 6, 2, 10, QChar('0')),
                        room)
                .set({{"VorbRaum", i % 2 ? "V01" : "Vorbereitungsraum Neubau"}});
        }
        // A group of five with long names in the preparation room's hand-out list.
        QList<ExamFixture::Exam> members;
        for (int i = 12; i < 17; ++i) members << f.exam(student(i), "Ges");
        f.group(members)
            .committee("SCHMO", "MÜL", "KRA")
            .placed(kOralDays[0], "14.00", "R1")
            .set({{"VorbRaum", "V01"}});
        // Presentation exams for the task forms and the receipts.
        for (int i = 17; i < 19; ++i)
            f.presentation(student(i), "Ges")
                .committee("SCHMO", "MÜL", "KRA")
                .placed(kOralDays[1], QStringLiteral("1%1.00").arg(i - 13), "R2");
        // Forty-eight more, each before a committee of its own with a preparation room of its
        // own, four to a room and day in the afternoon, all chaired by one teacher: the lists
        // and that teacher's letter run on over their pages.
        for (int i = 0; i < 48; ++i) {
            const auto member = [&](int k) { return teachers[4 + (i + k) % kMoreTeachers]; };
            f.exam(student(19 + i), subjectCode(1 + i % kMoreSubjects))
                .committee(member(0), member(1), "SCHMO")
                .placed(kOralDays[i % 2],
                        QStringLiteral("%1.%2")
                            .arg(15 + i / 24)
                            .arg(i / 12 % 2 * 30, 2, 10, QChar('0')),
                        kOralRooms[i / 2 % 6])
                .set({{"VorbRaum", QStringLiteral("Vorbereitung %1").arg(i + 1)}});
        }
        // Supervisions of the preparation rooms and the areas.
        for (int slot = 0; slot < 8; ++slot) {
            const QString time = QStringLiteral("%1.%2")
                                     .arg(8 + slot / 4, 2, 10, QChar('0'))
                                     .arg(15 * (slot % 4), 2, 10, QChar('0'));
            f.block(teachers[slot % 4], kOralDays[0], time, "v", "V01");
            f.block(teachers[(slot + 1) % 4], kOralDays[0], time, "am", "Flur Nord");
        }
    }

    void writtenExams() {
        ExamFixture::Batch batch(f);
        // Thirty courses in one room on one day, each with a student who writes it.
        for (int c = 0; c < 30; ++c) {
            const qint64 course = f.course(c % 2 ? "Ges" : "Mat", teachers[c % 4],
                                           {{"KursArt", "G3"},
                                            {"KursNr", QString::number(c + 1)},
                                            {"Tag", kWrittenDay},
                                            {"Raum", "S1"},
                                            {"Zeit", "08.00"},
                                            {"KursSchZ", 1},
                                            {"sLaenge", 4}});
            program.exec("UPDATE Schueler SET KursNummer1 = ? WHERE SchNummer = ?",
                         {course, students[c % students.size()].toLongLong()});
        }
        // The supervisions of one teacher on two more days: the notice runs on to a second page.
        for (const char* day : {"15.04.2026", "16.04.2026"})
            for (const char* time : {"07.45", "08.00", "08.30", "09.00", "09.30", "10.00", "10.30",
                                     "11.00", "11.30", "12.00"})
                f.block("SCHMO", day, time, "ap", "S2");
        // Sixteen more in a second room, so that the overall plan runs on to a second page.
        for (int c = 1; c <= kMoreSubjects; ++c)
            f.course(subjectCode(c), teachers[4 + c],
                     {{"KursArt", "G3"},
                      {"KursNr", "1"},
                      {"Tag", kWrittenDay},
                      {"Raum", "S2"},
                      {"Zeit", "08.00"},
                      {"KursSchZ", 1},
                      {"sLaenge", 4}});
        // A supervisor in the room and in the area at each of the ten times.
        for (const char* time : {"07.45", "08.00", "08.30", "09.00", "09.30", "10.00", "10.30",
                                 "11.00", "11.30", "12.00"}) {
            f.block("SCHMO", kWrittenDay, time, "ap", "S1");
            f.block("SCHMO", kWrittenDay, time, "as", "Aula mit Nebenraum");
        }
        f.insert("SLtng", {{"SLNummer", 1},
                           {"Jahrgang", "Abi26"},
                           {"Tag", kWrittenDay},
                           {"Raum", "S1"},
                           {"SL", "SCHMO"}});
    }

    void timeSheet() {
        const QString cell300 = QString(300, QChar('x'));
        f.insert("DatenSchrftl", {{"Jahrgang", "Abi26"},
                                  {"Fach", "Ges"},
                                  {"Niveau", "gA"},
                                  {"Tag", kWrittenDay},
                                  {"Uebergabe", "8.15 Raum B012"},
                                  {"Ruestzeit", "8.30"},
                                  {"Lesezeit", "15 Min."},
                                  {"Aufgaben", cell300},
                                  {"Bearbeitungszeit1", cell300},
                                  {"Bearbeitungszeit2", "300 Min."}});
        f.insert("DatenSchrftl", {{"Jahrgang", "Abi26"},
                                  {"Fach", "Mat"},
                                  {"Niveau", "eA"},
                                  {"Tag", kWrittenDay},
                                  {"Uebergabe", "8.15 Raum B012"},
                                  {"Ruestzeit", "8.30"},
                                  {"Lesezeit", "15 Min."},
                                  {"Aufgaben", "II.1/II.2→1 III/IV→1"},
                                  {"Bearbeitungszeit1", "Aufg. ohne Hilfsm. 45 Min., Teil 2"},
                                  {"Bearbeitungszeit2", "270 Min."}});
        // A row for each level of the further subjects: the sheet runs on to a second page.
        for (int i = 1; i <= kMoreSubjects; ++i)
            for (const char* level : {"gA", "eA", "G"})
                f.insert("DatenSchrftl", {{"Jahrgang", "Abi26"},
                                          {"Fach", subjectCode(i)},
                                          {"Niveau", level},
                                          {"Tag", kWrittenDay},
                                          {"Uebergabe", "8.15"},
                                          {"Ruestzeit", "8.30"},
                                          {"Lesezeit", "15 Min."},
                                          {"Aufgaben", "I, II"},
                                          {"Bearbeitungszeit1", "240 Min."},
                                          {"Bearbeitungszeit2", "270 Min."}});
    }

    printing::OralSelection oral(int choice, int links, int top) const {
        printing::OralSelection s;
        s.dru = choice;
        s.ListTage = all(kOralDays);
        s.ListRaum = all(kOralRooms);
        s.LehrerList = all(teachers);
        s.SchuelerList = all(students);
        s.RandOb = QString::number(top);
        s.RandLi = QString::number(links);
        s.CheckLogo = true;
        s.Zusatztext1 = lines(40);
        s.Zusatztext2 = lines(70);
        return s;
    }

    printing::WrittenSelection written(int choice, int links, int top) const {
        printing::WrittenSelection s;
        s.dru = choice;
        s.ListTage = all({kWrittenDay});
        s.ListRaum = all({"S1"});
        s.LehrerList = all(teachers);
        s.SchuelerList = all(students);
        s.RandOb = QString::number(top);
        s.RandLi = QString::number(links);
        s.CheckLogo = true;
        s.CheckAufkl = true;
        s.Zusatztext1 = lines(60);
        return s;
    }

    // Whether the document a row names has the window's margins "links" and "oben".
    static bool hasLinks(const QString& name) {
        return name.startsWith("oral ") || name.startsWith("written ") || name == "time sheet";
    }

    // The document a row names, read, with the window's left margin "links" and top margin
    // "oben" where it has them.
    Drucken::Prepared document(const QString& name, int links = 0, int top = 0) {
        if (name == kSevenTimesPlan) {
            // The overall plan of a year group that lists only the first seven of the times.
            const QStringList times = g.ZeitenA;
            g.ZeitenA = times.mid(0, 7);
            Drucken::Prepared plan = document("written 0", links, top);
            g.ZeitenA = times;
            return plan;
        }
        if (name.startsWith("oral ")) {
            const printing::Dispatch d =
                printing::oralDispatch(oral(name.mid(5).toInt(), links, top));
            return d.check() ? d.prepare() : std::nullopt;
        }
        if (name.startsWith("written ")) {
            const printing::Dispatch d =
                printing::writtenDispatch(written(name.mid(8).toInt(), links, top));
            return d.check() ? d.prepare() : std::nullopt;
        }
        if (name == "time sheet")
            return TimeSheet::printDocument(QString::number(top), QString::number(links));
        if (name == "deployment") return DeploymentPrint::prepare(teachers);
        if (name == "committees") return printing::committeeList();
        if (name == "combinations search")
            return written::combinations({QStringLiteral("Abi26"), {"Ges", "Mat", "Deu"}, {}, {}});
        written::Combinations found;
        found.found = true;
        found.lists[3] = QStringList{
            "Ges, Mat, Deu, Bio, Che, Phy, Inf, Kun, Mus, Spo, Eng, Fra, "
            "Spa, Lat, Gri, Phi, Rel, Geo, Wir, The, Psy, Pol"};
        // Enough of them to run on over the page end.
        for (int i = 1; i <= 60; ++i)
            found.lists[2] << QStringLiteral("Ges, Mat, Deu, %1").arg(subjectCode(i % 16 + 1));
        return written::combinationsPrintout(found, QDate(2026, 5, 4));
    }
};

// Where the codes of narrow columns stand, which keep a point apart and off the rules: the
// overall plan's management and supervisor columns with the time heads above them, which
// reach for the page's right edge when there are more than seven, and the deployment view's
// teacher heads.
const QRectF kPlanCodes(QPointF(355, 60), QPointF(595, 842));
const QRectF kDeploymentCodes(QPointF(58, 35), QPointF(552, 60));

// The page set-ups a printout is laid out for: none, side margins that move a printer's
// origin, the same all round, large top and bottom margins that shorten the page, and side
// margins that leave less than a document is laid out to (half an inch, the 2 cm of office
// programs), also with the window's left margin "links" (for the documents that have one).
struct MarginCase {
    const char* name;
    QMarginsF margins;
    int links = 0;
};
const QList<MarginCase> kMarginCases{{"no margins", {}},
                                     {"18 pt at the sides", {18, 0, 18, 0}},
                                     {"18 pt all round", {18, 18, 18, 18}},
                                     {"36 pt top and bottom", {18, 36, 18, 36}},
                                     {"72 pt top and bottom", {18, 72, 18, 72}},
                                     {"27 pt at the sides", {27, 0, 27, 0}},
                                     {"36 pt all round", {36, 36, 36, 36}},
                                     {"57 pt all round", {57, 57, 57, 57}},
                                     {"18 pt at the sides, links 40", {18, 0, 18, 0}, 40},
                                     {"36 pt all round, links 40", {36, 36, 36, 36}, 40},
                                     {"57 pt all round, links 40", {57, 57, 57, 57}, 40}};
// The margins a document that fits the page is printed with as it always was.
const QList<MarginCase> kFittingCases{{"no margins", {}},
                                      {"10 pt at the sides", {10, 0, 10, 0}},
                                      {"18 pt at the sides", {18, 0, 18, 0}}};

// Each printout: the name of its rows, its name as LongSchool::document() takes it, the size it
// is printed in and where its codes stand (none when null).
struct Printout {
    QString name;
    QString document;
    int fontSize;
    QRectF codes;
};
QList<Printout> printouts(const QString& combinations) {
    QList<Printout> all;
    for (int choice = 0; choice < printing::kOralDocuments; ++choice)
        all.append({QStringLiteral("oral %1 %2")
                        .arg(choice)
                        .arg(printing::oralDocuments()[size_t(choice)].name),
                    QStringLiteral("oral %1").arg(choice), 11, QRectF()});
    for (const printing::WrittenDocument& d : printing::writtenDocuments())
        all.append({QStringLiteral("written %1 %2").arg(d.dru).arg(d.name),
                    QStringLiteral("written %1").arg(d.dru), 11,
                    d.dru == 0 ? kPlanCodes : QRectF()});
    all.append({QStringLiteral("time sheet"), QStringLiteral("time sheet"), 12, QRectF()});
    all.append(
        {QStringLiteral("deployment view"), QStringLiteral("deployment"), 11, kDeploymentCodes});
    all.append({QStringLiteral("committee list"), QStringLiteral("committees"), 11, QRectF()});
    all.append({QStringLiteral("subject combinations at 12 points"), combinations, 12, QRectF()});
    return all;
}

// One row for each printout; with margin cases, one for each printout and case.
void documentRows(const QString& combinations, const QList<MarginCase>& cases = {}) {
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QRectF>("codes");
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<int>("links");
    for (const Printout& p : printouts(combinations)) {
        if (cases.isEmpty())
            QTest::newRow(qPrintable(p.name))
                << p.document << p.fontSize << p.codes << QMarginsF() << 0;
        for (const MarginCase& m : cases)
            if (m.links == 0 || LongSchool::hasLinks(p.document))
                QTest::addRow("%s, %s", qPrintable(p.name), m.name)
                    << p.document << p.fontSize << p.codes << m.margins << m.links;
    }
}

// Where a document's codes stand on the sheet: the area codes of its layout moved by the
// window's left margin links, drawn at scale from the origin a printer puts at the margins.
QRectF onTheSheet(const QRectF& codes, int links, double scale, const QMarginsF& margins) {
    const QPointF origin(margins.left(), margins.top());
    return QRectF(origin + scale * (codes.topLeft() + QPointF(links, 0)),
                  origin + scale * (codes.bottomRight() + QPointF(links, 0)));
}

// A document as a printer whose page set-up has these margins prints it on A4; nothing where
// the printer got no page. The checks of one row read its pages from one pass.
std::unique_ptr<RecordingPages> printed(const Drucken::Document& document,
                                        const QMarginsF& margins = {}) {
    auto pages = std::make_unique<RecordingPages>(QSize(595, 842), margins);
    if (!Drucken::renderOn(*pages, document, 595, 842) || pages->pages().isEmpty()) return {};
    return pages;
}

// A document as printed with these margins: every text over another or off the printable
// page, every line off it, every text under 6 points of a document drawn smaller to keep its
// page whole, and every code in the area codes (as laid out) that is cut or comes within a
// point of another or of a rule.
QStringList faultsOf(const RecordingPages& pages, const Drucken::Extent& extent,
                     const QRectF& codes, const QMarginsF& margins = {}, int links = 0) {
    QStringList faults = pages.layoutFaults();
    // A document that keeps its page whole is drawn smaller only as far as its smallest text,
    // a code set smaller to fit its column included, stays 6 points, unless its width asks more.
    const double wide = 595 - margins.left() - margins.right();
    if (extent.height > 0 &&
        extent.smallestText * std::min(1.0, wide / extent.width) >= Drucken::kSmallestText) {
        int page = 0;
        for (const auto& drawn : pages.pages()) {
            ++page;
            for (const RecordingTarget::Text& t : drawn->texts)
                if (t.size < Drucken::kSmallestText - 0.01)
                    faults << QStringLiteral("page %1: '%2' at %3 pt")
                                  .arg(page)
                                  .arg(t.text)
                                  .arg(t.size);
        }
    }
    if (codes.isNull()) return faults;
    const double scale = Drucken::scaleFor(extent, 595, 842, margins);
    const QRectF area = onTheSheet(codes, links, scale, margins);
    faults << pages.crowded(area, scale);
    int page = 0;
    for (const auto& drawn : pages.pages()) {
        ++page;
        for (const RecordingTarget::Text& t : drawn->texts)
            if (area.contains(t.pos) && t.text.endsWith(QChar(0x2026)))
                faults << QStringLiteral("page %1: '%2' cut").arg(page).arg(t.text);
    }
    return faults;
}
// The same for a document printed without margins.
QStringList faultsOf(const Drucken::Prepared& prepared, const QRectF& codes) {
    const std::unique_ptr<RecordingPages> pages = printed(*prepared);
    return pages ? faultsOf(*pages, prepared->extent(), codes) : QStringList{"no page"};
}

// The texts of each page in the order they are drawn, as the printer prints them and as the
// preview shows them, for a page set-up with these margins: each where it stands on the
// printable area, and its size.
using Pages = QList<QList<RecordingTarget::Text>>;
Pages printedTexts(const RecordingPages& printer, const QMarginsF& margins) {
    Pages pages;
    for (const auto& page : printer.pages()) {
        pages << page->texts;
        for (RecordingTarget::Text& t : pages.last()) t.pos -= {margins.left(), margins.top()};
    }
    return pages;
}
Pages previewTexts(const Drucken::Prepared& prepared, const QMarginsF& margins) {
    Pages pages;
    if (Drucken::renderPreview(*prepared, 595, 842, margins)) {
        for (qint64 p = 0; p < Drucken::print.Seitenzahl; ++p) {
            RecordingTarget page(Drucken::print.p[p].size());
            {
                QPainter painter(&page);
                // A page drawing plays scaled to the target's resolution against the screen's
                // 96 dots per inch; undone, so that the texts stand at their page positions.
                painter.scale(96.0 / 72.0, 96.0 / 72.0);
                Drucken::print.p[p].paint(painter, {0, 0});
            }
            pages << page.texts;
        }
    }
    Drucken::resetState();
    return pages;
}
// Where the preview's pages differ from the printer's: a page more or less, a text another,
// or elsewhere or in another size than the printer prints it. A recorded page plays its texts
// a part of a point lower.
QStringList differences(const Pages& preview, const Pages& printed) {
    if (preview.size() != printed.size())
        return {QStringLiteral("%1 pages in the preview, %2 printed")
                    .arg(preview.size())
                    .arg(printed.size())};
    QStringList out;
    for (qsizetype p = 0; p < preview.size(); ++p) {
        if (preview[p].size() != printed[p].size())
            out << QStringLiteral("page %1: %2 texts in the preview, %3 printed")
                       .arg(p + 1)
                       .arg(preview[p].size())
                       .arg(printed[p].size());
        for (qsizetype i = 0; i < std::min(preview[p].size(), printed[p].size()); ++i) {
            const RecordingTarget::Text& a = preview[p][i];
            const RecordingTarget::Text& b = printed[p][i];
            if (a.text != b.text || qAbs(a.pos.x() - b.pos.x()) > 0.05 ||
                qAbs(a.pos.y() - b.pos.y()) > 0.5 || qAbs(a.size - b.size) > 0.01)
                out << QStringLiteral(
                           "page %1: '%2' (%3,%4 %5 pt) shown, '%6' (%7,%8 %9 pt) printed")
                           .arg(p + 1)
                           .arg(a.text)
                           .arg(a.pos.x())
                           .arg(a.pos.y())
                           .arg(a.size)
                           .arg(b.text)
                           .arg(b.pos.x())
                           .arg(b.pos.y())
                           .arg(b.size);
        }
    }
    return out;
}

// What a printer gets, page by page: every text with its place and size, every line and
// picture.
QStringList recorded(const Drucken::Document& document, const QMarginsF& margins) {
    const std::unique_ptr<RecordingPages> printer = printed(document, margins);
    if (!printer) return {QStringLiteral("no page")};
    QStringList out;
    for (const auto& page : printer->pages()) {
        out << QStringLiteral("page");
        for (const RecordingTarget::Text& t : page->texts)
            out << QStringLiteral("%1 %2,%3 %4")
                       .arg(t.text)
                       .arg(t.pos.x())
                       .arg(t.pos.y())
                       .arg(t.size);
        for (const RecordingTarget::Line& l : page->lines)
            out << QStringLiteral("line %1,%2 %3,%4 %5")
                       .arg(l.line.x1())
                       .arg(l.line.y1())
                       .arg(l.line.x2())
                       .arg(l.line.y2())
                       .arg(l.penWidth);
        for (const RecordingTarget::Picture& picture : page->pictures)
            out << QStringLiteral("picture %1,%2 %3x%4")
                       .arg(picture.target.x())
                       .arg(picture.target.y())
                       .arg(picture.target.width())
                       .arg(picture.target.height());
    }
    return out;
}

// The documents whose page fit counts a text too wide even at 6 points as cut at 6 points as
// printed, which they cut it at: the deployment view and the table cards.
const QStringList kCutAsPrinted{"deployment", "written 6"};

// Laid out beyond the page at every margin, and drawn smaller: the overall plan's ten time
// columns of five-letter codes. (The deployment view's day of five-minute rows takes two
// pages at any size: as laid out where the page leaves room for its width.)
const QStringList kLargerThanThePage{"written 0"};

// Where a layout and the extent it tells part by design. The overall plan of more than seven
// times (the school has ten) tells its grid and the 10 units it keeps from the paper's edge
// beside it; with seven, its grid alone. A sheet of table cards tells the fold's end at Y + 800,
// under its third row; its eighth line, at Y + 913, lies below the cards and is drawn only where
// the page holds it.
struct Apart {
    QString document;
    int clearance = 0;  // how far the told width lies past the layout
    QLineF past;        // a line of the layout below the told height, from the window's margins
};
const QList<Apart> kApart{{"written 0", 10, {}}, {"written 6", 0, QLineF(20, 913, 550, 913)}};

// The window's margins a told extent is checked at: none, and "links" 40 with "oben" 30.
struct WindowMargins {
    const char* name;
    int links, top;
};
const QList<WindowMargins> kWindowMargins{{"no window margins", 0, 0},
                                          {"links 40, oben 30", 40, 30}};

// How far a told extent may lie past the furthest of its layout's rules, pictures and texts:
// the written protocols rule their grid to 546 and centre their cover sheet's headings up to
// 550. And how far letters may pass the end of their advance, which is where a cell ends.
constexpr double kSlack = 4;
constexpr double kInk = 1;

// What a page shows, each with the room it takes: its lines, pictures and texts.
struct Mark {
    QRectF reach;
    QString what;
};
QList<Mark> marksOf(const RecordingTarget& page) {
    QList<Mark> marks;
    for (const RecordingTarget::Line& l : page.lines)
        marks.append(
            {QRectF(l.line.p1(), l.line.p2()).normalized(), QStringLiteral("line %1,%2 to %3,%4")
                                                                .arg(l.line.x1())
                                                                .arg(l.line.y1())
                                                                .arg(l.line.x2())
                                                                .arg(l.line.y2())});
    for (const RecordingTarget::Picture& p : page.pictures)
        marks.append({p.target, QStringLiteral("picture %1,%2 %3x%4")
                                    .arg(p.target.x())
                                    .arg(p.target.y())
                                    .arg(p.target.width())
                                    .arg(p.target.height())});
    for (const RecordingTarget::Text& t : page.texts)
        if (!t.box.isEmpty())
            marks.append({t.box, QStringLiteral("'%1' at %2,%3 to %4")
                                     .arg(t.text)
                                     .arg(t.pos.x())
                                     .arg(t.pos.y())
                                     .arg(t.box.right())});
    return marks;
}

// Runs a printout as a window's button does, into the preview first.
PrintDispatch::Outcome run(LongSchool& school, const QString& document) {
    g.gThePrintSettings = kA4;
    PrintDispatch::Job job;
    job.prepare = [&] { return school.document(document); };
    PrintDispatch::Outcome outcome{};
    static_cast<void>(PrintDispatch::run(job, &outcome));  // the outcome says where it ended
    return outcome;
}

}  // namespace

class TestPrintouts : public QObject {
    Q_OBJECT
  private slots:
    void noTextOverTextNorOffThePage_data() { documentRows("combinations", kMarginCases); }
    void noTextOverTextNorOffThePage();
    void fitsAsBefore_data() { documentRows("combinations", kFittingCases); }
    void fitsAsBefore();
    void saysWithMarginsWhatItSaysWithout_data();
    void saysWithMarginsWhatItSaysWithout();
    void failedReadPrintsNothing_data() { documentRows("combinations search"); }
    void failedReadPrintsNothing();
    void heldFilePrintsNothing();
    void toldExtent_data();
    void toldExtent();
    // Last: it makes a program of its own.
    void codesKeepApartOnALargeSchool();

  private:
    // One school for all rows, built for the first.
    LongSchool& school() {
        if (!school_) school_ = std::make_unique<LongSchool>();
        return *school_;
    }
    // The document of the row being run, read in its print size: after school(), which comes
    // before the row's dialogs, as a new program resets the seam.
    Drucken::Prepared rowDocument() {
        QFETCH(QString, document);
        QFETCH(int, fontSize);
        oraldoc::printSettings();
        g.FontSize = fontSize;
        return school_->document(document);
    }
    std::unique_ptr<LongSchool> school_;
};

void TestPrintouts::noTextOverTextNorOffThePage() {
    QFETCH(QString, document);
    QFETCH(int, fontSize);
    QFETCH(QRectF, codes);
    QFETCH(QMarginsF, margins);
    QFETCH(int, links);
    LongSchool& s = school();  // before the dialogs: a new program resets the seam
    ScriptedDialogs dialogs;
    oraldoc::printSettings();
    g.FontSize = fontSize;
    const Drucken::Prepared prepared = s.document(document, links);
    QVERIFY(prepared);
    const std::unique_ptr<RecordingPages> pages = printed(*prepared, margins);
    QVERIFY(pages);
    const QStringList faults = faultsOf(*pages, prepared->extent(), codes, margins, links);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join('\n')));
    // The preview shows the printer's pages: broken where the printer breaks them, each text
    // where the printer prints it.
    const QStringList shown =
        differences(previewTexts(prepared, margins), printedTexts(*pages, margins));
    QVERIFY2(shown.isEmpty(), qPrintable(shown.mid(0, 12).join('\n')));
    QVERIFY(dialogs.shown.isEmpty());
}

// A document that its margins leave room for is printed as it always was: not drawn smaller,
// and the same on the printer as its drawing without the engine's scaling.
void TestPrintouts::fitsAsBefore() {
    QFETCH(QString, document);
    QFETCH(QMarginsF, margins);
    school();
    ScriptedDialogs dialogs;
    const Drucken::Prepared prepared = rowDocument();
    QVERIFY(prepared);
    const double scale = Drucken::scaleFor(prepared->extent(), 595, 842, margins);
    if (kLargerThanThePage.contains(document)) {
        QVERIFY(scale < 1);
        return;
    }
    QCOMPARE(scale, 1.0);
    const Drucken::Document unscaled = [&](QPainter*& gr, int w, int h) { (*prepared)(gr, w, h); };
    QCOMPARE(recorded(*prepared, margins), recorded(unscaled, margins));
}

void TestPrintouts::saysWithMarginsWhatItSaysWithout_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QMarginsF>("margins");
    for (const Printout& p : printouts("combinations"))
        if (!kCutAsPrinted.contains(p.document))
            for (const MarginCase& m : kMarginCases)
                if (m.links == 0 && !m.margins.isNull())
                    QTest::addRow("%s, %s", qPrintable(p.name), m.name)
                        << p.document << p.fontSize << m.margins;
}

// A document drawn smaller on the margins of its page set-up cuts its texts in its own units,
// drawn smaller with the rest: it prints every text it prints without margins, cut where it
// is cut there and nowhere else, however its pages break.
void TestPrintouts::saysWithMarginsWhatItSaysWithout() {
    QFETCH(QMarginsF, margins);
    school();
    ScriptedDialogs dialogs;
    const Drucken::Prepared prepared = rowDocument();
    QVERIFY(prepared);
    const auto textsOf = [&](const QMarginsF& on) {
        QSet<QString> texts;
        if (const std::unique_ptr<RecordingPages> pages = printed(*prepared, on))
            for (const auto& page : pages->pages())
                for (const RecordingTarget::Text& t : page->texts) texts << t.text;
        return texts;
    };
    const QSet<QString> with = textsOf(margins), without = textsOf({});
    QVERIFY(!without.isEmpty());
    QStringList differ;
    for (const QString& t : with - without) differ << QStringLiteral("only with margins: ") + t;
    for (const QString& t : without - with) differ << QStringLiteral("only without: ") + t;
    differ.sort();
    QVERIFY2(differ.isEmpty(), qPrintable(differ.mid(0, 12).join('\n')));
}

void TestPrintouts::toldExtent_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("clearance");
    QTest::addColumn<QLineF>("past");
    QList<Printout> told = printouts("combinations");
    told.append(
        {QStringLiteral("written 0 DruckeGesamt of seven times"), kSevenTimesPlan, 11, kPlanCodes});
    for (const Printout& p : told) {
        Apart apart;
        for (const Apart& a : kApart)
            if (a.document == p.document) apart = a;
        for (const WindowMargins& m : kWindowMargins)
            if (m.links == 0 || LongSchool::hasLinks(p.document))
                QTest::addRow("%s, %s", qPrintable(p.name), m.name)
                    << p.document << p.fontSize << m.links << m.top << apart.clearance
                    << apart.past;
    }
}

// The extent a printout tells, against its layout drawn unscaled on a page as wide as told
// (and high enough for a page that stays whole): nothing beyond it, and it no more than a few
// units past the furthest rule, picture or text, as far as they stand the same on a wider
// page (a cell that reaches for the page's edge, and the long data in it, is not the layout's
// own). Else a printout would be drawn smaller for nothing, or would reach past the paper.
void TestPrintouts::toldExtent() {
    QFETCH(QString, document);
    QFETCH(int, fontSize);
    QFETCH(int, links);
    QFETCH(int, top);
    QFETCH(int, clearance);
    QFETCH(QLineF, past);
    LongSchool& s = school();
    ScriptedDialogs dialogs;
    oraldoc::printSettings();
    g.FontSize = fontSize;
    const Drucken::Prepared prepared = s.document(document, links, top);
    QVERIFY(prepared);
    const Drucken::Extent told = prepared->extent();
    QVERIFY(told.width > 0);
    const QSize size(told.width, told.height > 0 ? told.height + 300 : 842);
    RecordingPages onTold(size), wider(size + QSize(300, 0));
    QVERIFY(Drucken::renderOn(onTold, *prepared, size.width(), size.height()));
    QVERIFY(Drucken::renderOn(wider, *prepared, size.width() + 300, size.height()));
    QCOMPARE(Drucken::scaleFor(told, size.width(), size.height(), {}), 1.0);

    const QRectF named = QRectF(past.p1(), past.p2()).translated(links, top);
    const auto isNamed = [&](const Mark& m) { return !past.isNull() && m.reach == named; };
    QStringList beyond;
    bool namedDrawn = past.isNull();
    double right = 0, bottom = 0;
    QString furthest, lowest;
    const QList<std::shared_ptr<RecordingTarget>> pages = onTold.pages();
    const QList<std::shared_ptr<RecordingTarget>> widerPages = wider.pages();
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QSet<QString> same;
        if (p < widerPages.size())
            for (const Mark& m : marksOf(*widerPages[p])) same << m.what;
        for (const Mark& m : marksOf(*pages[p])) {
            const QString where = QStringLiteral("page %1: %2").arg(p + 1).arg(m.what);
            if (isNamed(m)) {
                namedDrawn = true;
                continue;
            }
            if (m.reach.right() > told.width + kInk ||
                (told.height > 0 && m.reach.bottom() > told.height + kInk))
                beyond << where;
            if (!same.contains(m.what)) continue;
            if (m.reach.right() > right) right = m.reach.right(), furthest = where;
            if (m.reach.bottom() > bottom) bottom = m.reach.bottom(), lowest = where;
        }
    }
    QVERIFY2(beyond.isEmpty(),
             qPrintable(
                 QStringLiteral("told %1 x %2, drawn beyond:\n").arg(told.width).arg(told.height) +
                 beyond.mid(0, 12).join('\n')));
    QVERIFY2(namedDrawn, qPrintable(QStringLiteral("no line %1,%2 to %3,%4")
                                        .arg(named.left())
                                        .arg(named.top())
                                        .arg(named.right())
                                        .arg(named.bottom())));
    const QString reach = QStringLiteral("told %1, furthest %2").arg(told.width).arg(furthest);
    QVERIFY2(told.width - right >= clearance - kInk, qPrintable(reach));
    QVERIFY2(told.width - right <= clearance + kSlack, qPrintable(reach));
    if (told.height > 0)
        QVERIFY2(told.height - bottom <= kSlack,
                 qPrintable(QStringLiteral("told %1, lowest %2").arg(told.height).arg(lowest)));
}

// A plain large school with its written exams placed and three-character teacher codes: the
// same for the overall plan and the deployment view of all teachers, whose heads are set
// larger from the second page on.
void TestPrintouts::codesKeepApartOnALargeSchool() {
    school_.reset();
    TestProgram program;
    ExamFixture f(program.openDatabase());
    const ExamFixture::LargeSchool school = f.largeSchool();
    QStringList days, rooms;
    for (const QString& day : g.sTage)
        if (!day.isEmpty()) days << day;
    for (qint64 i = 0; i <= g.sRaumAnz; ++i) rooms << g.sRaum[int(i)];
    QCOMPARE(rooms.size(), 4);
    {
        ExamFixture::Batch batch(f);
        int n = 0;
        db::Query courses = g.PruefungDB.select(
            "SELECT KursNummer FROM Kurse WHERE Jahrgang = ? ORDER BY KursNummer",
            {school.current});
        while (courses.next())
            program.exec("UPDATE Kurse SET Tag = ?, Raum = ?, sLaenge = 4 WHERE KursNummer = ?",
                         {days[n % days.size()], rooms[n / days.size() % rooms.size()],
                          courses.value("KursNummer")}),
                ++n;
        for (int d = 0; d < days.size(); ++d)
            for (int r = 0; r < rooms.size(); ++r)
                f.insert("SLtng", {{"SLNummer", 4 * d + r + 1},
                                   {"Jahrgang", school.current},
                                   {"Tag", days[d]},
                                   {"Raum", rooms[r]},
                                   {"SL", school.teachers[(7 * d + r) % school.teachers.size()]}});
    }
    ScriptedDialogs dialogs;
    oraldoc::printSettings();
    printing::WrittenSelection s;
    s.dru = 0;
    for (const QString& day : days) s.ListTage.append(day, true);
    s.RandOb = s.RandLi = QStringLiteral("0");
    const printing::Dispatch plan = printing::writtenDispatch(s);
    QVERIFY(plan.check());
    QStringList faults = faultsOf(plan.prepare(), kPlanCodes);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join('\n')));
    faults = faultsOf(DeploymentPrint::prepare(school.teachers), kDeploymentCodes);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join('\n')));
    QVERIFY(dialogs.shown.isEmpty());
}

// Every table a printout reads is gone: the first read fails, with one message, and nothing
// is shown or printed.
void TestPrintouts::failedReadPrintsNothing() {
    QFETCH(QString, document);
    LongSchool& s = school();
    s.program.nextAction();
    const QStringList tables{"Pruefungen", "Kurse",     "SperrungLehrer", "Schueler",
                             "Lehrer",     "Faecher",   "PruefRaeume",    "DatenSchrftl",
                             "SLtng",      "Jahrgaenge"};
    for (const QString& table : tables)
        s.program.exec(QStringLiteral("ALTER TABLE %1 RENAME TO Weg%1").arg(table));
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("Datenbankfehler: ");
        QCOMPARE(run(s, document), PrintDispatch::Outcome::NotRead);
        dialogs.verifyAllConsumed();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(Drucken::print.Seitenzahl, qint64(0));
    }
    s.program.nextAction();
    for (const QString& table : tables)
        s.program.exec(QStringLiteral("ALTER TABLE Weg%1 RENAME TO %1").arg(table));
}

// The exam file held by another program: the same, and once it is free the printout shows.
void TestPrintouts::heldFilePrintsNothing() {
    LongSchool& s = school();
    s.program.nextAction();
    ScriptedDialogs dialogs;
    {
        const db::Database holder = s.program.lockedByAnother();
        dialogs.expectMessage("Datenbankfehler: ");
        QCOMPARE(run(s, "oral 6"), PrintDispatch::Outcome::NotRead);
        dialogs.verifyAllConsumed();
        QCOMPARE(dialogs.shown.size(), 1);
    }
    s.program.nextAction();
    dialogs.expectPreview([] { QVERIFY(Drucken::print.Seitenzahl > 0); });
    QCOMPARE(run(s, "oral 6"), PrintDispatch::Outcome::PreviewClosed);
    dialogs.verifyAllConsumed();
}

QTEST_MAIN(TestPrintouts)
#include "tst_printouts.moc"
