#!/usr/bin/env bash
# Checks tests/check_core_includes.cmake on trees of its own, written here at test time so that
# neither the build nor the checks of the real tree ever see them. A tree of the places allowed
# to use what it guards passes; the same tree with every guarded name on a line of its own
# fails, and each such line is reported by its file, line and reason, and nothing else is: a
# tree that only had to fail as a whole would still fail with a name taken out of a pattern.
#   check_boundaries.sh CMAKE CHECK_SCRIPT WORK_FOLDER
# A fixture line that must be reported carries "// reported: KEY..." (after "//", so the check
# does not read it; written right after a name, it leaves the name at the end of the line the
# check reads). The keys name the check's reasons.
set -euo pipefail
cmake=$1 check=$2 work=$3

declare -A reason=(
  [window]="core includes a window header"
  [ui-header]="core includes a ui/ header"
  [dialog]="dialog class outside shell/ui/QtDialogs"
  [file-model]="file model or type reader outside shell/ui/QtDialogs"
  [image-reader]="image reader outside shell/ui/QtDialogs and the logo"
  [sql]="SQL text in a ui/ file"
)

put() {
  mkdir -p "$(dirname "$1")"
  cat >"$1"
}

# The entries the check reports for a tree, "rel:line: reason" one a line, sorted. CMake wraps
# a message's lines at spaces and parts them by blank lines, so an entry is joined back first.
reported() {
  awk 'BEGIN { RS = "" } { gsub(/\n */, " "); sub(/^ */, ""); print }' <<<"$1" |
    sed -n 's/^\([^ :]*:[0-9]*: [^:]*\): .*$/\1/p' | sort
}

# The entries the marks of a tree ask for; a key the check has no reason for is reported
# unasked, so the comparison fails on it.
expected() {
  (cd "$1" && grep -rn --include='*.cpp' --include='*.h' '// reported: ' .) |
    while IFS=: read -r file line text; do
      for key in ${text##*// reported: }; do
        echo "${file#./}:$line: ${reason[$key]:-unknown key $key}"
      done
    done | sort
}

rm -rf "$work"
clean=$work/clean broken=$work/broken

# --- The allowed places, names in comments and longer identifiers.
put "$clean/shell/ui/QtDialogs.cpp" <<'EOF'
#include "shell/ui/QtDialogs.h"
#include <QtWidgets>
#include <QtPrintSupport>
#include <QMessageBox>
#include <QImageReader>

void show() {
    QMessageBox::information(nullptr, "T", "x");
    QFileDialog::getOpenFileName(nullptr);
    QInputDialog::getText(nullptr, "T", "x");
    QPrintDialog print(&printer);
    QPageSetupDialog setup(&printer);
    QPrintPreviewDialog preview(&printer);
    QColorDialog::getColor();
    QFontDialog::getFont(&ok);
    QErrorMessage::qtHandler();
    QFileSystemModel files;
    auto* names = new QCompleter(&files);
    QAbstractFileIconProvider plain;
    QFileIconProvider icons;
    QMimeDatabase types;
    QImageReader reader(path);
    QMovie movie(path);
}
EOF
put "$clean/shell/ui/QtDialogs.h" <<'EOF'
#include <QDialog>
class QFileSystemModel;
void keep(QMessageBox& box, QCompleter* names, QMovie* movie);
EOF
put "$clean/shell/Drucken.cpp" <<'EOF'
#include <QImageReader>
#include <QPainter>
QImage readLogo(QImageReader& reader);
QMovie* animated();
EOF
put "$clean/written/ui/Fenster.cpp" <<'EOF'
#include "written/ui/Fenster.h"
#include "ui/Tafel.h"
#include <QtWidgets>
#include <QtPrintSupport/QPrinter>
#include <QWidget>
#include <QPrinter>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QLabel>
#include <QMenu>
void fill() { list->setHeaderLabels({"Kurs", "Raum"}); }
EOF
put "$clean/written/Abfrage.cpp" <<'EOF'
#include <QtGui>
#include <QGuiApplication>
#include <QPageLayout>
#include "written/Abfrage.h"
int count = 0;  // a QCompleter or QFileDialog would read the files it lists
// #include <QWidget>
// QMessageBox::information(nullptr, "T", "x");
struct MyQCompleterish {};
using QMessageBoxes = int;
int QMovieFrames = 0;
int XQFileSystemModel = 0;
int QMimeDatabaseLike = 0;
void run() {
    db.exec("SELECT Kurs FROM Kurse WHERE Nr = ?");
    db.exec("DELETE FROM Kurse");
    db.exec("COMMIT");
}
EOF

out=$("$cmake" -DSRC="$clean" -P "$check" 2>&1) || {
  echo "a tree of allowed uses failed the check:" >&2
  echo "$out" >&2
  exit 1
}

# --- Every guarded name, each on a line of its own; blank lines and ";[]" keep the count honest.
cp -r "$clean" "$broken"
put "$broken/scheduling/Dialoge.cpp" <<'EOF'
int spare[2] = {1, 2}; int more;

void ask() {
    QMessageBox::information(nullptr, "T", "x");  // reported: dialog
    QFileDialog::getOpenFileName(nullptr);  // reported: dialog

    QInputDialog::getText(nullptr, "T", "x");  // reported: dialog
    QPrintDialog print(&printer);  // reported: dialog
    QPageSetupDialog setup(&printer);  // reported: dialog
    QPrintPreviewDialog preview(&printer);  // reported: dialog
    QColorDialog::getColor();  // reported: dialog
    QFontDialog::getFont(&ok);  // reported: dialog
    QErrorMessage::qtHandler();  // reported: dialog
}
class Wahl : public QFileDialog// reported: dialog
{};
EOF
put "$broken/imports/Dateiwahl.cpp" <<'EOF'
QFileSystemModel files;  // reported: file-model
auto* names = new QCompleter(&files);  // reported: file-model
QAbstractFileIconProvider plain;  // reported: file-model
QFileIconProvider icons;  // reported: file-model
QMimeDatabase types;  // reported: file-model
class Dateien : public QFileSystemModel// reported: file-model
{};
EOF
put "$broken/printing/Bilder.cpp" <<'EOF'
QImageReader reader(path);  // reported: image-reader
QMovie movie(path);  // reported: image-reader
class Logo : public QMovie// reported: image-reader
{};
EOF
put "$broken/shell/Drucken.h" <<'EOF'
QImage readLogo(QImageReader& reader);  // reported: image-reader
EOF
put "$broken/widgets/gui/Kern.h" <<'EOF'
#include <QtWidgets>  // reported: window
#include <QtPrintSupport/QPrinterInfo>  // reported: window
#include <QWidget>  // reported: window
#include<QPrinter>  // reported: window
#include <QApplication>  // reported: window
#include	<QDialog>  // reported: window
#include <QMainWindow>  // reported: window
#include <QMessageBox>  // reported: window dialog
#include <QPushButton>  // reported: window
#include <QLabel>  // reported: window
#include <QMenu>  // reported: window
#include "shell/ui/QtDialogs.h"  // reported: ui-header
#include "ui/Tafel.h"  // reported: ui-header
EOF
put "$broken/shell/ui/Startfenster.cpp" <<'EOF'
#include <QMainWindow>
void about() { QMessageBox::about(this, "T", "x"); }  // reported: dialog
EOF
put "$broken/written/ui/QtDialogs.cpp" <<'EOF'
QFileDialog chooser;  // reported: dialog
QCompleter names;  // reported: file-model
QImageReader reader(path);  // reported: image-reader
EOF
put "$broken/written/ui/Liste.cpp" <<'EOF'
void fill() {
    db.exec("SELECT Kurs FROM Kurse");  // reported: sql
    db.exec("INSERT INTO Kurse VALUES (?)");  // reported: sql
    db.exec("INSERT OR REPLACE INTO Kurse VALUES (?)");  // reported: sql
    db.exec("DELETE FROM Kurse");  // reported: sql
    db.exec("UPDATE Kurse SET Raum = ?");  // reported: sql
    db.exec("CREATE TABLE t (a)");  // reported: sql
    db.exec("CREATE INDEX qx_a ON t (a)");  // reported: sql
    db.exec("DROP TABLE t");  // reported: sql
    db.exec("ALTER TABLE t ADD b");  // reported: sql
    db.exec("PRAGMA table_info(t)");  // reported: sql
    db.exec("BEGIN IMMEDIATE");  // reported: sql
    db.exec("COMMIT");  // reported: sql
    db.exec("ROLLBACK");  // reported: sql
}
EOF

if out=$("$cmake" -DSRC="$broken" -P "$check" 2>&1); then
  echo "a tree with every guarded name passed the check" >&2
  exit 1
fi
if ! difference=$(diff <(expected "$broken") <(reported "$out")); then
  echo "the check reported other lines than the marked ones (< not reported, > reported):" >&2
  echo "$difference" >&2
  exit 1
fi
