/*
 * Checks the menu model without any window: the order, names, texts, shortcuts and pictures of the
 * menu table, the rule that enables items by kind, the submenu choices and the two context lists.
 * The tests of the fixed table need no program around them, since isEnabled takes the three flags
 * as arguments. Those that choose fonts, sizes or the update check change g and the preferences
 * file, so they first create a TestProgram. They read the file back from disk to tell what was
 * saved from what is merely set in memory.
 */
#include "menus/ContextMenuModel.h"
#include "menus/MenuActions.h"
#include "menus/MenuModel.h"
#include "shell/Prefs.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "support/TestProgram.h"

#include <QFontDatabase>
#include <QSet>
#include <QTest>

using globalsModule::g;

namespace {

// Reads the file anew at each call, so every check sees the state on disk at that moment. The
// lines are joined again so that a test can search them with contains.
QString prefsText() {
    QStringList lines;
    TextFile::readBoundedLines(globalsModule::prefsPath(), TextFile::Encoding::Utf8, lines);
    return lines.join(QLatin1Char('\n'));
}

// The items that need AbiOk. JahrgLaden, the first item of the same menu, is left out because it
// stays enabled without a kind.
const QStringList abiItems = {"Abidaten",      "Pruefungen",     "Abi_sPruefung",  "Kurslisten",
                              "SchrSetzen",    "SchrAufsicht",   "SchrAufsicht1",  "schrDruck",
                              "Abi_mPruefung", "Kopplung",       "mAbiturGruppen", "mndlAusschuss",
                              "mndlAufsicht",  "SchrAufsicht10", "mndlSetzen",     "mndlDruck",
                              "DatenPruef"};
// The lower-secondary counterparts, item for item. JahrgLaden0 is missing for the same reason as
// JahrgLaden above.
const QStringList sekiItems = {"SEKIDaten",     "Pruefungen0",   "S_Pruefungen",  "Kurslisten1",
                               "SchrSetzen0",   "SchrAufsicht0", "SchrAufsichtz", "schrDruck0",
                               "M_Pruefung",    "Kopplung0",     "mSEKIGruppen",  "mndlAusschuss0",
                               "mndlAufsicht0", "mndlAufsichtz", "mndlSetzen0",   "mndlDruck0",
                               "DatenPruef0"};
// A shorter set, as this menu has no items for written exams. PLEinrichten is always enabled and
// so not listed.
const QStringList plItems = {"PLDaten",          "PLPruefungen", "PLPruefung",
                             "PLGruppen",        "PLAusschuss",  "PLAufsicht",
                             "PLRaumkopplungen", "PLPrSetzen",   "PLDrucken"};

}  // namespace

class TestMenuModel : public QObject {
    Q_OBJECT
  private slots:
    void menusAndItemsInOrder_data();
    void menusAndItemsInOrder();
    void namesAreUniqueIgnoringCase();
    void shortcutsAndPictures();
    void enablingByKind_data();
    void enablingByKind();
    void submenusFilledAndChosen();
    void updateCheckToggle();
    void contextListsAndLookup();
};

// Each row gives a whole menu, with "-" for a separator. Moving, adding or dropping an item in the
// model needs the same change here.
void TestMenuModel::menusAndItemsInOrder_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("Dateien") << 0 << "Dateien"
                             << "Dateien"
                             << QStringList{
                                    "Start",         "-", "Lehrerdat",          "Faecher",
                                    "Raum",          "-", "mLhrSperren",        "mLhrSperren0",
                                    "Lehrereinsatz", "-", "AppleAboutVeltrano", "FileQuit"};
    QTest::newRow("Abitur") << 1 << "FileMenuAbi"
                            << "Abitur"
                            << QStringList{"JahrgLaden",
                                           "Abidaten",
                                           "-",
                                           "Pruefungen",
                                           "-",
                                           "Abi_sPruefung",
                                           "Kurslisten",
                                           "SchrSetzen",
                                           "SchrAufsicht",
                                           "SchrAufsicht1",
                                           "schrDruck",
                                           "-",
                                           "Abi_mPruefung",
                                           "Kopplung",
                                           "mAbiturGruppen",
                                           "mndlAusschuss",
                                           "mndlAufsicht",
                                           "SchrAufsicht10",
                                           "mndlSetzen",
                                           "mndlDruck",
                                           "-",
                                           "DatenPruef"};
    QTest::newRow("SEK I") << 2 << "FileMenuSEKI"
                           << "Prüfungen SEK I"
                           << QStringList{"JahrgLaden0",
                                          "SEKIDaten",
                                          "-",
                                          "Pruefungen0",
                                          "-",
                                          "S_Pruefungen",
                                          "Kurslisten1",
                                          "SchrSetzen0",
                                          "SchrAufsicht0",
                                          "SchrAufsichtz",
                                          "schrDruck0",
                                          "-",
                                          "M_Pruefung",
                                          "Kopplung0",
                                          "mSEKIGruppen",
                                          "mndlAusschuss0",
                                          "mndlAufsicht0",
                                          "mndlAufsichtz",
                                          "mndlSetzen0",
                                          "mndlDruck0",
                                          "-",
                                          "DatenPruef0"};
    QTest::newRow("PL") << 3 << "PrsentationsleistungenMenu"
                        << "Präsentationsleistungen"
                        << QStringList{
                               "PLEinrichten", "-",          "PLDaten",          "-",
                               "PLPruefungen", "-",          "PLPruefung",       "PLGruppen",
                               "PLAusschuss",  "PLAufsicht", "PLRaumkopplungen", "-",
                               "PLPrSetzen",   "-",          "PLDrucken"};
    QTest::newRow("Bearbeiten") << 4 << "EditMenu"
                                << "&Bearbeiten"
                                << QStringList{"EditUndo",  "-",         "EditCut", "EditCopy",
                                               "EditPaste", "EditClear", "-",       "EditSelectAll",
                                               "Fenster"};
    QTest::newRow("Einstellungen")
        << 5 << "Schrift"
        << "Einstellungen ..." << QStringList{"SchriftFonts",   "FontGroesse", "Linienbreite",
                                              "DruckPageSetup", "-",           "BildschSpeichern",
                                              "BildschDruck",   "-",           "UpdateSuche"};
    QTest::newRow("Hilfe") << 6 << "HilfeMenu"
                           << "Hilfe"
                           << QStringList{"HilfeAnleitung", "HilfenachUpdatesuchen", "Neues", "-",
                                          "HilfeKalender"};
}

void TestMenuModel::menusAndItemsInOrder() {
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    // Checked first, because at(position) below requires an index within the list.
    QCOMPARE(menus::menuBar().size(), 7);
    const menus::Menu& m = menus::menuBar().at(position);
    QCOMPARE(m.name, name);
    QCOMPARE(m.text, text);
    // Separators are turned into "-" here since they carry names of their own, which the expected
    // lists do not show.
    QStringList got;
    for (const menus::MenuItem& item : m.items)
        got << (item.kind == menus::ItemKind::Separator ? QStringLiteral("-") : item.name);
    QCOMPARE(got, items);
    for (const menus::MenuItem& item : m.items)
        if (item.kind == menus::ItemKind::Separator) QCOMPARE(item.text, QStringLiteral("-"));
}

// Items are looked up by name, so two names that differ only in case would be a clash. Each name
// goes into a set in lower case and is counted as well; a duplicate makes the set smaller than the
// count.
void TestMenuModel::namesAreUniqueIgnoringCase() {
    QSet<QString> names;
    int count = 0;
    for (const menus::Menu& m : menus::menuBar()) {
        names << m.name.toLower();
        ++count;
        for (const menus::MenuItem& item : m.items) {
            // Separators are included, so their names must be unique too.
            names << item.name.toLower();
            ++count;
        }
    }
    // The three submenu families are not part of menuBar() and are added by hand, as their names
    // share the same space.
    for (const char* family : {"FontsFont", "FSize", "LBreite"}) {
        names << QString::fromLatin1(family).toLower();
        ++count;
    }
    // The sum is 7 menus, 94 items with separators (12 + 22 + 22 + 15 + 9 + 9 + 5) and 3 families.
    // A new menu item raises it by one.
    QCOMPARE(count, 104);
    QCOMPARE(names.size(), count);

    // Twins of like purpose keep their own texts.
    QCOMPARE(menus::findItem("Kurslisten")->text, QStringLiteral("Kurse/Schüler"));
    QCOMPARE(menus::findItem("Kurslisten1")->text, QStringLiteral("Kurse / Schüler"));
    QCOMPARE(menus::findItem("schrDruck0")->text,
             QStringLiteral("Drucken (schriftliche Prüfungen)"));
    // Unlike the pairs above, these two share one text; the expected value is read from the model
    // so that both may change together.
    QCOMPARE(menus::findItem("SchrAufsicht10")->text, menus::findItem("SchrAufsicht1")->text);
    QCOMPARE(menus::findItem("AppleAboutVeltrano")->text, QStringLiteral("Über \"Quintara\""));
    QCOMPARE(menus::findItem("FileQuit")->kind, menus::ItemKind::Quit);
    // Empty in the table because the text depends on a setting and is supplied while the program
    // runs.
    QVERIFY(menus::findItem("UpdateSuche")->text.isEmpty());
}

// Collects every shortcut and picture that is set and compares the whole maps. That finds one too
// many as well as one missing, which a check of single items would not.
void TestMenuModel::shortcutsAndPictures() {
    QHash<QString, QKeySequence> shortcuts;
    QHash<QString, QString> pictures;
    for (const menus::Menu& m : menus::menuBar()) {
        for (const menus::MenuItem& item : m.items) {
            // Entries without a shortcut are skipped, so EditClear must not appear in the result.
            if (!item.shortcut.isEmpty()) shortcuts.insert(item.name, item.shortcut);
            if (!item.picture.isEmpty()) pictures.insert(item.name, item.picture);
        }
    }
    const QHash<QString, QKeySequence> expectedKeys = {
        {"FileQuit", QKeySequence("Ctrl+Q")},  {"EditUndo", QKeySequence("Ctrl+Z")},
        {"EditCut", QKeySequence("Ctrl+X")},   {"EditCopy", QKeySequence("Ctrl+C")},
        {"EditPaste", QKeySequence("Ctrl+V")}, {"EditSelectAll", QKeySequence("Ctrl+A")},
        {"Fenster", QKeySequence("Ctrl+W")},
    };
    QCOMPARE(shortcuts, expectedKeys);
    // The same picture marks the same kind of task in different menus: "muendl" belongs to the
    // oral exam item of all three.
    const QHash<QString, QString> expectedPictures = {
        {"Pruefungen", "Schueler"},  {"Pruefungen0", "Schueler"},  {"PLPruefungen", "Schueler"},
        {"Abi_sPruefung", "Bemerk"}, {"S_Pruefungen", "Bemerk"},   {"Abi_mPruefung", "muendl"},
        {"M_Pruefung", "muendl"},    {"PLPruefung", "muendl"},     {"schrDruck", "printMini"},
        {"mndlDruck", "printMini"},  {"schrDruck0", "printMini"},  {"mndlDruck0", "printMini"},
        {"PLDrucken", "printMini"},  {"HilfeAnleitung", "Frage2"}, {"HilfeKalender", "Kalender"},
    };
    QCOMPARE(pictures, expectedPictures);
}

// The three teacher items depend on the kind in different ways: all are on for Abi, Lehrereinsatz
// is off for SEKI, and only mLhrSperren0 remains for PrL.
void TestMenuModel::enablingByKind_data() {
    QTest::addColumn<bool>("abi");
    QTest::addColumn<bool>("seki");
    QTest::addColumn<bool>("pl");
    QTest::addColumn<QStringList>("enabled");  // of the kind-dependent items
    const QStringList teacherAll = {"mLhrSperren", "mLhrSperren0", "Lehrereinsatz"};
    QTest::newRow("none") << false << false << false << QStringList();
    QTest::newRow("Abi") << true << false << false << abiItems + teacherAll;
    QTest::newRow("SEKI") << false << true << false
                          << sekiItems + QStringList{"mLhrSperren", "mLhrSperren0"};
    QTest::newRow("PrL") << false << false << true << plItems + QStringList{"mLhrSperren0"};
}

void TestMenuModel::enablingByKind() {
    QFETCH(bool, abi);
    QFETCH(bool, seki);
    QFETCH(bool, pl);
    QFETCH(QStringList, enabled);

    // Gathered from the model and not from the lists above, so an item newly marked as
    // kind-dependent fails the comparison until it is listed.
    QStringList dependent;
    for (const menus::Menu& m : menus::menuBar())
        for (const menus::MenuItem& item : m.items)
            if (menus::isKindDependent(item.name)) dependent << item.name;
    const QStringList all = abiItems + sekiItems + plItems +
                            QStringList{"mLhrSperren", "mLhrSperren0", "Lehrereinsatz"};
    // Compared as sets, because the menus and the lists are in different orders.
    QCOMPARE(QSet<QString>(dependent.begin(), dependent.end()),
             QSet<QString>(all.begin(), all.end()));
    // Checks both directions: in the PrL row mLhrSperren0 must be enabled and Lehrereinsatz must
    // not. The item name is passed along so that a failure says which one it was.
    for (const QString& name : dependent)
        QVERIFY2(menus::isEnabled(name, abi, seki, pl) == enabled.contains(name), qPrintable(name));
    // The rest is never disabled: the first item of each exam menu among them.
    for (const menus::Menu& m : menus::menuBar())
        for (const menus::MenuItem& item : m.items)
            if (!dependent.contains(item.name))
                QVERIFY2(menus::isEnabled(item.name, abi, seki, pl), qPrintable(item.name));
}

void TestMenuModel::submenusFilledAndChosen() {
    TestProgram program;
    // Written to the file first, so that size 11 serves as the known old value when the later
    // checks ask whether something was saved.
    g.FontName = QStringLiteral("Arial");
    g.FontSize = 11;
    globalsModule::Prefspeichern();
    // Before they are filled, the submenus hold a single entry each; fillSubmenus must replace it
    // and not append to it.
    QCOMPARE(menus::submenuEntries("LBreite"), QStringList{"0"});
    QCOMPARE(menus::submenuEntries("FSize"), QStringList{"9"});
    QCOMPARE(menus::submenuEntries("FontsFont"), QStringList{"Font"});

    menus::fillSubmenus();
    QCOMPARE(menus::submenuEntries("LBreite"), (QStringList{"0", "1"}));
    QCOMPARE(menus::submenuEntries("FSize"), (QStringList{"9", "10", "11", "12", "14", "24"}));
    const QStringList fonts = QFontDatabase::families();
    // A system may report no fonts at all. Then there is no list to compare with, and the test
    // goes on with whatever entry the submenu has.
    if (!fonts.isEmpty()) QCOMPARE(menus::submenuEntries("FontsFont"), fonts);

    // Font and size stay out of the file until it is next written.
    const QString font = menus::submenuEntries("FontsFont").last();
    // The choice is made by position, and the last entry sits at size minus one. This works for a
    // single entry as well.
    menus::chooseFont(int(menus::submenuEntries("FontsFont").size()) - 1);
    // Position 5 in 9, 10, 11, 12, 14, 24 is the size 24; the argument is not the size itself.
    menus::chooseSize(5);
    QCOMPARE(g.FontName, font);
    QCOMPARE(g.FontSize, 24);
    QCOMPARE(globalsModule::menuText("SchriftFonts"), font);
    QCOMPARE(globalsModule::menuText("FontGroesse"), QStringLiteral("Größe 24"));
    // g and the menu text already say 24, while the file still has the 11 saved at the start.
    QVERIFY(prefsText().contains("#Size 11"));

    // Unlike font and size, the line width is saved at once. Since the whole file is written, the
    // font and the size 24 chosen before go to disk with it.
    menus::chooseLineWidth(1);
    QCOMPARE(g.PenW, 1);
    QCOMPARE(globalsModule::menuText("Linienbreite"), QStringLiteral("Linienbreite 1"));
    QVERIFY(prefsText().contains("#PenW 1"));
    QVERIFY(prefsText().contains("#Size 24"));
    QVERIFY(prefsText().contains("#Font " + font));

    // Goes back to the first entry to show that zero is stored as a real value and not left out of
    // the file.
    menus::chooseLineWidth(0);
    QCOMPARE(g.PenW, 0);
    QCOMPARE(globalsModule::menuText("Linienbreite"), QStringLiteral("Linienbreite 0"));
    QVERIFY(prefsText().contains("#PenW 0"));
}

// Flag, menu text and file must change together. Two toggles are made so that both directions are
// checked and the start state comes back.
void TestMenuModel::updateCheckToggle() {
    TestProgram program;
    globalsModule::setMenuText("UpdateSuche", "Beim Start nach Update suchen");
    g.updatesuchen = true;
    menus::toggleUpdateCheck();
    QVERIFY(!g.updatesuchen);
    QCOMPARE(globalsModule::menuText("UpdateSuche"), QStringLiteral("keine Updatesuche"));
    // The file is written by the toggle itself; the test does not save in between.
    QVERIFY(prefsText().contains("#Update nein"));
    menus::toggleUpdateCheck();
    QVERIFY(g.updatesuchen);
    QCOMPARE(globalsModule::menuText("UpdateSuche"),
             QStringLiteral("Beim Start nach Update suchen"));
    QVERIFY(prefsText().contains("#Update ja"));
}

void TestMenuModel::contextListsAndLookup() {
    TestProgram program;
    for (bool oral : {false, true}) {
        const QList<menus::ContextEntry>& list = menus::contextEntries(oral);
        QCOMPARE(list.size(), oral ? 15 : 11);
        QSet<QString> texts;
        // The last three positions are the exceptions. In the written list of 11 entries, 0 to 7
        // close the front window and 8 to 10 do not; in the oral list of 15 the exceptions are 12
        // to 14.
        for (qsizetype p = 0; p < list.size(); ++p) {
            QVERIFY(!list[p].text.isEmpty());
            texts << list[p].text.toLower();
            // Only the snapshot, update check and manual leave the window in front open.
            QCOMPARE(list[p].closesFront, p < list.size() - 3);
        }
        // The lookup goes by text and ignores case, so two equal texts in one list would make the
        // second entry unreachable.
        QCOMPARE(texts.size(), list.size());
    }

    // Filled before the lookups that follow, which search these texts.
    menus::fillContextTexts(true);
    // Mixed case with umlauts on purpose: "Ü" and "Ä" must match their small forms too, not just
    // the plain letters.
    QCOMPARE(menus::contextPosition("prüfungsAUSSCHÜSSE", true), 6);
    QCOMPARE(menus::contextPosition("Fenster schließen", true), 0);
    // An unknown text gives -1, which callers must check before they use the result as an index.
    QCOMPARE(menus::contextPosition("unbekannt", true), -1);
    // The written list searches its own positions only, even when later ones are filled.
    QCOMPARE(menus::contextPosition("Drucken mündliche Prüfungen", false), -1);
    menus::fillContextTexts(false);
    // The same lookup in the written list, after its own texts have been filled in. Position 5
    // again counts from zero.
    QCOMPARE(menus::contextPosition("KURSE SETZEN", false), 5);
    // Two neighbouring entries lead to the same window, so the window alone does not identify an
    // entry.
    QCOMPARE(menus::contextEntries(false)[3].window, menus::contextEntries(false)[4].window);
}

QTEST_MAIN(TestMenuModel)
#include "tst_menumodel.moc"
