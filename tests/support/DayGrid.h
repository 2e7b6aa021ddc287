#pragma once

// Sets the oral day of the current year group: day start, day end and grid, and the day grid
// built from them by the slot conversions (as the settings loader does).

#include "scheduling/DatumZeit.h"
#include "shell/globalsModule.h"

inline void setDayGrid(const QString& start, const QString& end, qint64 grid) {
    auto& g = globalsModule::g;
    g.mBeginn = start;
    g.mEnde = end;
    g.Raster = grid;
    g.mZeitenAnz = DatumZeit::ZeitnachNr(end) - 1;
    g.mZeiten.clear();
    for (qint64 i = 0; i <= g.mZeitenAnz; ++i) g.mZeiten << DatumZeit::NrnachZeit(i + 1);
}
