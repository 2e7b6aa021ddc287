#pragma once

// Surnames with letters beyond the German umlauts beside surnames of their base letters, for
// the tests of every list of names: each stands under its base letter, none after "Zorn".

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace accented {

// Surname and first name, in the order stored.
inline const QList<std::pair<QString, QString>> kStudents{
    {"Şahin", "Selin"}, {"Zorn", "Zoe"},  {"Émile", "Eric"},  {"Çelik", "Can"}, {"Åberg", "Anja"},
    {"Sander", "Sina"}, {"Ebert", "Eva"}, {"Cramer", "Carl"}, {"Abel", "Anton"}};

// The surnames in the order of names.
inline const QStringList kInOrder{"Abel",  "Åberg", "Çelik",  "Cramer", "Ebert",
                                  "Émile", "Şahin", "Sander", "Zorn"};

}  // namespace accented
