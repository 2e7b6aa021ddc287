#pragma once

// The page and type the printout tests, the benches and the pictures print with: A4 portrait
// without margins, DejaVu Sans (installed on every build machine), lines one point wide.

#include "shell/globalsModule.h"

#include <QString>

inline const QString kA4 = QStringLiteral(
    "Paper=A4;Width=595;Height=842;Orientation=Portrait;MarginLeft=0;MarginTop=0;MarginRight=0;"
    "MarginBottom=0");

// The type of the preferences for a print: name and size, lines one point wide.
inline void printType(qint64 size = 10, const QString& name = QStringLiteral("DejaVu Sans")) {
    globalsModule::g.FontName = name;
    globalsModule::g.FontSize = size;
    globalsModule::g.PenW = 1;
}

// A4 without margins and DejaVu Sans 10.
inline void printOnA4() {
    globalsModule::g.gThePrintSettings = kA4;
    printType();
}
