/*
 * Loads the interface's pictures on demand and keeps each one in a static slot inside its
 * accessor. An accessor passes its slot to load(), which returns the cached picture or reads the
 * file and notes the slot in a shared list. reset() goes through that list, since the slots cannot
 * be reached from outside their accessors.
 */
#include "widgets/Pictures.h"

#include "shell/TextFile.h"
#include "shell/globalsModule.h"

#include <QDir>
#include <QList>
#include <memory>

namespace Pictures {

namespace {

// Ties a file name to the picture made from it. The slot owns the picture; callers get a plain
// pointer that they must not delete.
struct Slot {
    const char* file;
    std::unique_ptr<Picture> picture;
};

// Holds the slots that have a picture at present. The pointers stay valid because every slot is a
// static variable of its accessor.
QList<Slot*>& loadedSlots() {
    static QList<Slot*> loaded;
    return loaded;
}

Picture* load(Slot& slot) {
    // The early return also keeps the list free of duplicates: a slot is added just when its
    // picture is created, and reset() empties both together.
    if (slot.picture) return slot.picture.get();
    // Through the program's file reader, like every file it reads.
    QByteArray bytes;
    // The path is built from the program's folder, not the working directory, so it does not
    // matter where the program was started from. For Frage2 it ends in resources/Frage2.png.
    if (TextFile::readBoundedBytes(
            QDir(globalsModule::programFolder())
                .filePath(QStringLiteral("resources/") + QLatin1String(slot.file)),
            bytes) != TextFile::ReadResult::Ok)
        return nullptr;
    const QImage image = QImage::fromData(bytes);
    // The file was read but is no image Qt can decode. As the slot stays empty, the next call
    // reads the file again, and callers have to be ready for nullptr.
    if (image.isNull()) return nullptr;
    slot.picture = std::make_unique<Picture>(image);
    loadedSlots().append(&slot);
    return slot.picture.get();
}

}  // namespace

// The pattern for all accessors below: the static slot is set up at the first call and keeps its
// picture between calls. A new picture needs an accessor like this one and its declaration in the
// header.
Picture* Frage2() {
    static Slot slot{"Frage2.png", nullptr};
    return load(slot);
}

Picture* Kalender() {
    static Slot slot{"Kalender.png", nullptr};
    return load(slot);
}

Picture* Schueler() {
    static Slot slot{"Schueler.png", nullptr};
    return load(slot);
}

Picture* Quintara() {
    static Slot slot{"Quintara.png", nullptr};
    return load(slot);
}

Picture* Bemerk() {
    static Slot slot{"Bemerk.png", nullptr};
    return load(slot);
}

Picture* muendl() {
    static Slot slot{"muendl.png", nullptr};
    return load(slot);
}

Picture* printMini() {
    static Slot slot{"printMini.png", nullptr};
    return load(slot);
}

// This picture and the next are TIFF files, which Qt decodes through an image format plugin;
// without that plugin load() returns nullptr for them.
Picture* ArrowButtonR() {
    static Slot slot{"ArrowButtonR.tiff", nullptr};
    return load(slot);
}

Picture* ArrowButtonL() {
    static Slot slot{"ArrowButtonL.tiff", nullptr};
    return load(slot);
}

Picture* DataIn() {
    static Slot slot{"DataIn.png", nullptr};
    return load(slot);
}

Picture* DataDelete() {
    static Slot slot{"DataDelete.png", nullptr};
    return load(slot);
}

Picture* ArrowButtonRR() {
    static Slot slot{"ArrowButtonRR.png", nullptr};
    return load(slot);
}

Picture* ArrowButtonLL() {
    static Slot slot{"ArrowButtonLL.png", nullptr};
    return load(slot);
}

Picture* PfeilLi() {
    static Slot slot{"PfeilLi.png", nullptr};
    return load(slot);
}

Picture* ArrowButtonLmin() {
    static Slot slot{"ArrowButtonLmin.png", nullptr};
    return load(slot);
}

Picture* ArrowButtonRmin() {
    static Slot slot{"ArrowButtonRmin.png", nullptr};
    return load(slot);
}

Picture* ArrowButtonOmin() {
    static Slot slot{"ArrowButtonOmin.png", nullptr};
    return load(slot);
}

Picture* txtin() {
    static Slot slot{"txtin.png", nullptr};
    return load(slot);
}

// The file name has no digit here, nor for Screen1 and Exit1, so it cannot be derived from the
// function's name.
Picture* Shared1() {
    static Slot slot{"Shared.png", nullptr};
    return load(slot);
}

Picture* Irot() {
    static Slot slot{"Irot.png", nullptr};
    return load(slot);
}

Picture* rosa() {
    static Slot slot{"rosa.png", nullptr};
    return load(slot);
}

Picture* rose() {
    static Slot slot{"rose.png", nullptr};
    return load(slot);
}

Picture* gelb() {
    static Slot slot{"gelb.png", nullptr};
    return load(slot);
}

Picture* gruen() {
    static Slot slot{"gruen.png", nullptr};
    return load(slot);
}

Picture* Screen1() {
    static Slot slot{"Screen.png", nullptr};
    return load(slot);
}

// The file name starts with a small letter, unlike the function; on a case-sensitive file system
// the two spellings are different files.
Picture* Print() {
    static Slot slot{"print.png", nullptr};
    return load(slot);
}

Picture* ausgang1() {
    static Slot slot{"ausgang1.png", nullptr};
    return load(slot);
}

Picture* ausgangW() {
    static Slot slot{"ausgangW.png", nullptr};
    return load(slot);
}

Picture* InfominiRot() {
    static Slot slot{"InfominiRot.png", nullptr};
    return load(slot);
}

Picture* loesch() {
    static Slot slot{"loesch.png", nullptr};
    return load(slot);
}

Picture* txtout() {
    static Slot slot{"txtout.png", nullptr};
    return load(slot);
}

Picture* plus2mini() {
    static Slot slot{"plus2mini.png", nullptr};
    return load(slot);
}

Picture* minus2mini() {
    static Slot slot{"minus2mini.png", nullptr};
    return load(slot);
}

Picture* InfominiRot2() {
    static Slot slot{"InfominiRot2.png", nullptr};
    return load(slot);
}

Picture* txtoutPref() {
    static Slot slot{"txtoutPref.png", nullptr};
    return load(slot);
}

Picture* Alertmini() {
    static Slot slot{"Alertmini.png", nullptr};
    return load(slot);
}

Picture* close() {
    static Slot slot{"close.png", nullptr};
    return load(slot);
}

Picture* Exit1() {
    static Slot slot{"Exit.png", nullptr};
    return load(slot);
}

Picture* DataDel() {
    static Slot slot{"DataDel.png", nullptr};
    return load(slot);
}

Picture* ButtonQuadr() {
    static Slot slot{"ButtonQuadr.png", nullptr};
    return load(slot);
}

Picture* ButtonQuadrChecked() {
    static Slot slot{"ButtonQuadrChecked.png", nullptr};
    return load(slot);
}

Picture* round2() {
    static Slot slot{"round2.png", nullptr};
    return load(slot);
}

Picture* round1() {
    static Slot slot{"round1.png", nullptr};
    return load(slot);
}

// Deletes the picture objects, so pointers handed out earlier become invalid. The slots themselves
// remain, and the next call of an accessor loads its file again and puts the slot back on the
// list. The pictures have to go before the list is cleared, as the list is the way to find them.
void reset() {
    for (Slot* slot : loadedSlots()) slot->picture.reset();
    loadedSlots().clear();
}

}  // namespace Pictures
