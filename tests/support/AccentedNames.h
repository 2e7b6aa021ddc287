#pragma once

// Surnames with letters beyond the German umlauts beside surnames of their base letters, for
// the tests of every list of names: each stands under its base letter or the letters it is
// spelled as, none after "Zorn"; a surname typed with a blank first stands under its first
// letter.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace accented {

// Surname and first name, in the order stored.
inline const QList<std::pair<QString, QString>> kStudents{
    {"Şahin", "Selin"}, {"Zorn", "Zoe"},    {"Émile", "Eric"},      {"Çelik", "Can"},
    {"Åberg", "Anja"},  {"Ħili", "Hana"},   {"Sander", "Sina"},     {"Ebert", "Eva"},
    {"Ĳzerman", "Ida"}, {"Cramer", "Carl"}, {"Þórsdóttir", "Thea"}, {" Blank", "Bea"},
    {"Abel", "Anton"}};

// The surnames in the order of names.
inline const QStringList kInOrder{"Abel",   "Åberg",      " Blank", "Çelik",   "Cramer",
                                  "Ebert",  "Émile",      "Ħili",   "Ĳzerman", "Şahin",
                                  "Sander", "Þórsdóttir", "Zorn"};

}  // namespace accented
