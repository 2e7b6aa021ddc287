#include "written/SubjectCombinations.h"

#include "printing/PageFlow.h"
#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace written {

namespace {

const QString kSeparator = QStringLiteral(", ");

class Search {
  public:
    Search(const SubjectMatrix& m, const std::function<bool()>& abort, Combinations& out)
        : m_(m), abort_(abort), out_(out) {}

    bool stopped() const { return stopped_; }
    bool poll() {
        if (!stopped_ && abort_ && abort_()) stopped_ = true;
        return stopped_;
    }

    // Level j of a search of size k; the levels up to polled poll at each pass.
    void level(int j, int k, int polled, QStringList& list) {
        const qint64 from = chosen_.empty() ? 1 : chosen_.back() + 1;
        for (qint64 x = from; x <= m_.n() - (k - j); ++x) {
            if (j <= polled && poll()) return;
            if (stopped_) return;
            if (!admits(x)) continue;
            chosen_.push_back(x);
            if (j == k) {
                QStringList codes;
                for (qint64 i : chosen_) codes << m_.subjects.value(i);
                list << codes.join(kSeparator);
                out_.found = true;
            } else {
                level(j + 1, k, polled, list);
            }
            chosen_.pop_back();
            if (stopped_) return;
        }
    }

  private:
    bool admits(qint64 x) const {
        if (m_.at(x, x) <= 1) return false;
        for (qint64 y : chosen_)
            if (m_.at(y, x) != 0) return false;
        return true;
    }

    const SubjectMatrix& m_;
    const std::function<bool()>& abort_;
    Combinations& out_;
    std::vector<qint64> chosen_;
    bool stopped_ = false;
};

// Line layout of the printout: line z stands at z * h + 40; the date line from x 400, whose
// end is the right-most place the printout is laid out at (the lines run on to the page's
// edge).
constexpr int kTop = 40;
constexpr int kDateX = 400;
constexpr qint64 kLastLine = 60;

QString dateLine(const QDate& date) {
    return QStringLiteral("(Stand: ") + date.toString(QStringLiteral("dd.MM.yyyy")) +
           QLatin1Char(')');
}

double headSize() {
    return double(globalsModule::g.FontSize) * Drucken::print.factor;
}

class Printout {
  public:
    Printout(QPainter*& g, int pageWidth, int pageHeight)
        : f_(g, pageWidth, pageHeight, pageHeight - kTop, kTop), right_(f_.pageRight(30)) {}

    void head(const QDate& date) {
        f_.start(headSize());
        f_.text(kDateX, 35, dateLine(date));
        // Truncated; the guard keeps a size that a device's resolution turned into 9.999... whole.
        h_ = qint64(Drucken::textSize(f_.g()) + 4 + 1e-6);
        f_.cell(30, right_, y(2), QStringLiteral("Fächerkombinationen ohne Überschneidungen"));
        f_.cell(30, right_, y(3),
                QStringLiteral("(Es werden nur Kombinationen angezeigt, die nicht schon in "
                               "vorhergehenden Kombinationen enthalten sind)."));
        z_ = 4;
    }

    void section(const QString& title, const QStringList& entries) {
        z_ += 1;
        fit();
        underline(true);
        f_.cell(40, right_, y(z_), title);
        underline(false);
        z_ += 2;
        for (const QString& entry : entries) {
            if (entry.isEmpty()) continue;
            fit();
            f_.cell(40, right_, y(z_), entry);
            z_ += 1;
            if (z_ > kLastLine) nextPage();
        }
    }

  private:
    int y(qint64 line) const { return int(line * h_ + kTop); }
    // No line below the page: a line that would pass it goes to the next page first.
    void fit() {
        if (y(z_) > f_.end()) nextPage();
    }
    void nextPage() {
        z_ = 2;
        if (!f_.newPage()) return;  // the printer stopped: the flow draws nothing more
    }
    void underline(bool on) {
        QFont f = f_.g()->font();
        f.setUnderline(on);
        f_.g()->setFont(f);
    }

    printing::PageFlow f_;
    int right_;
    qint64 h_ = 0;
    qint64 z_ = 2;
};

// The course keys of a student among KursNummer1 to KursNummer3, each once.
QList<qint64> examCourses(const db::Query& q) {
    QList<qint64> keys;
    for (const char* column : {"KursNummer1", "KursNummer2", "KursNummer3"}) {
        const QString name = QString::fromLatin1(column);
        if (q.isNull(name)) continue;
        const qint64 key = q.integer(name);
        if (!keys.contains(key)) keys << key;
    }
    return keys;
}

}  // namespace

std::optional<SubjectMatrix> BerechneMatrix(const QString& year, const QStringList& codes,
                                            const MatrixOptions& options) {
    const qint64 n = codes.size();
    SubjectMatrix matrix;
    matrix.subjects = QStringList{QString()} + codes + QStringList{QString()};
    matrix.cells = QList<QList<qint64>>(n + 2, QList<qint64>(n + 2, 0));

    // Both reads in one reading unit, so that courses and students agree.
    db::UnitOfWork read(globalsModule::g.PruefungDB, db::Access::Read);
    // Not a StudentRow: the search counts the course keys of the year group it is given.
    struct Student {
        qint64 number;
        QList<qint64> courses;
    };
    QList<Student> students;
    db::Query sq = read.select(QStringLiteral("SELECT SchNummer, KursNummer1, KursNummer2, "
                                              "KursNummer3 FROM Schueler WHERE Jahrgang = ?"),
                               {year});
    while (sq.next()) students.append({sq.integer(QStringLiteral("SchNummer")), examCourses(sq)});

    QString courseSql =
        QStringLiteral("SELECT KursNummer, FachKuerzel FROM Kurse WHERE Jahrgang = ?");
    QVariantList values{year};
    if (options.unplacedOnly) courseSql += QStringLiteral(" AND (Tag IS NULL OR Tag = '')");
    if (!options.leftOutDay.isEmpty()) {
        courseSql += QStringLiteral(" AND Tag <> ?");
        values << options.leftOutDay;
    }
    // The subjects each course key counts for, once per course row and per index of its code.
    QHash<QString, QList<qint64>> indexesOf;
    for (qint64 i = 1; i <= n; ++i) indexesOf[codes[i - 1]] << i;
    QHash<qint64, QList<qint64>> subjectsOf;
    db::Query cq = read.select(courseSql, values);
    while (cq.next()) {
        const auto it = indexesOf.constFind(cq.text(QStringLiteral("FachKuerzel")));
        if (it != indexesOf.constEnd()) subjectsOf[cq.integer(QStringLiteral("KursNummer"))] << *it;
    }
    if (!read.commit()) return std::nullopt;
    if (n == 0 || students.isEmpty()) return matrix;

    // Entries per student number and subject; (j, k) sums the products over the numbers.
    std::map<qint64, std::map<qint64, qint64>> entries;
    for (const Student& s : students)
        for (qint64 key : s.courses)
            for (qint64 subject : subjectsOf.value(key)) ++entries[s.number][subject];
    for (const auto& [number, counts] : entries)
        for (const auto& [j, a] : counts)
            for (const auto& [k, b] : counts) matrix.cells[j][k] += j == k ? a : a * b;
    for (qint64 i = 1; i <= n; ++i)
        if (matrix.cells[i][i] == 0) matrix.subjects[i].clear();
    return matrix;
}

Combinations searchCombinations(const SubjectMatrix& matrix, const std::function<bool()>& abort) {
    Combinations out;
    Search search(matrix, abort, out);
    constexpr std::array<int, 4> sizes{6, 5, 4, 3};
    for (size_t s = 0; s < sizes.size(); ++s) {
        search.level(1, sizes[s], sizes[s] >= 5 ? 2 : 1, out.lists[s]);
        if (search.stopped() || (s + 1 < sizes.size() && search.poll())) break;
    }
    return out;
}

namespace {

// The combinations of one list as sets of case-folded codes: each entry's codes as sorted ids,
// each id once (an empty entry has none), and a key per set that equal sets share.
struct CodeSets {
    std::vector<int> ids;
    std::vector<size_t> start{0};  // entry i has ids[start[i]] up to ids[start[i + 1]]
    std::vector<quint64> key;

    size_t size() const { return key.size(); }
    const int* begin(size_t i) const { return ids.data() + start[i]; }
    const int* end(size_t i) const { return ids.data() + start[i + 1]; }
    int count(size_t i) const { return int(start[i + 1] - start[i]); }
};

// A random word per code id: a set's key is the exclusive or of its codes' words, so that the
// keys of a set's subsets come out of its own one code at a time.
quint64 word(int id) {
    quint64 x = quint64(id) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

class Codes {
  public:
    CodeSets of(const QStringList& list) {
        CodeSets sets;
        for (const QString& combination : list) {
            const size_t from = sets.ids.size();
            if (!combination.isEmpty())
                for (const QStringView code : QStringView(combination).split(kSeparator))
                    sets.ids.push_back(id(code));
            std::sort(sets.ids.begin() + qsizetype(from), sets.ids.end());
            sets.ids.erase(std::unique(sets.ids.begin() + qsizetype(from), sets.ids.end()),
                           sets.ids.end());
            quint64 key = 0;
            for (size_t i = from; i < sets.ids.size(); ++i) key ^= words_[size_t(sets.ids[i])];
            sets.start.push_back(sets.ids.size());
            sets.key.push_back(key);
        }
        return sets;
    }

    const std::vector<quint64>& words() const { return words_; }

  private:
    // The texts are looked up as they stand first; only a new text is folded. The views point
    // into the lists, which stay as they are until the pruning is done.
    int id(QStringView code) {
        const auto known = texts_.constFind(code);
        if (known != texts_.constEnd()) return *known;
        const QString folded = code.toString().toCaseFolded();
        auto it = folded_.constFind(folded);
        if (it == folded_.constEnd()) {
            it = folded_.insert(folded, int(folded_.size()));
            words_.push_back(word(*it));
        }
        texts_.insert(code, *it);
        return *it;
    }

    QHash<QStringView, int> texts_;
    QHash<QString, int> folded_;
    std::vector<quint64> words_;
};

// Calls visit with the key of every subset of m of the ids from `from` on, xor'ed into key.
template <typename Visit>
void subsetKeys(const int* from, const int* end, int m, quint64 key,
                const std::vector<quint64>& words, Visit&& visit) {
    if (m == 0) {
        visit(key);
        return;
    }
    for (const int* at = from; at + m <= end; ++at)
        subsetKeys(at + 1, end, m - 1, key ^ words[size_t(*at)], words, visit);
}

// The number of subsets of m of n things, or more than cap once it passes cap.
qint64 subsetCount(int n, int m, qint64 cap) {
    qint64 count = 1;
    for (int i = 1; i <= m; ++i) {
        count = count * (n - m + i) / i;
        if (count > cap) return cap + 1;
    }
    return count;
}

using Lists = std::array<QStringList*, 4>;     // six, five, four, three
using Sets = std::array<CodeSets, 4>;          // their code sets
constexpr size_t kSmallerLists[] = {1, 2, 3};  // the lists whose entries may go

// The entries of the smaller lists that are not empty, each found or not yet, and an index of
// them by key: the entries that share a key are chained, from the one added last.
class Sought {
  public:
    struct Entry {
        size_t list, entry;
        bool found = false;
    };

    Sought(const Lists& lists, const Sets& sets) {
        for (const size_t l : kSmallerLists)
            for (size_t e = 0; e < sets[l].size(); ++e) {
                if (lists[l]->at(qsizetype(e)).isEmpty()) continue;
                const auto first = firstWithKey_.constFind(sets[l].key[e]);
                nextWithKey_.push_back(first != firstWithKey_.constEnd() ? *first : SIZE_MAX);
                firstWithKey_.insert(sets[l].key[e], entries.size());
                entries.push_back({l, e});
            }
    }

    // Calls visit with the index of every entry of that key.
    template <typename Visit>
    void withKey(quint64 key, Visit&& visit) const {
        const auto first = firstWithKey_.constFind(key);
        if (first == firstWithKey_.constEnd()) return;
        for (size_t i = *first; i != SIZE_MAX; i = nextWithKey_[i]) visit(i);
    }

    std::vector<Entry> entries;

  private:
    QHash<quint64, size_t> firstWithKey_;
    std::vector<size_t> nextWithKey_;
};

// Marks found each sought entry of a list smaller than the list `large` whose codes all stand
// in one of its entries. Per entry of the larger list (n codes) and per size m of what is still
// to find, the cheaper way: the keys of its C(n, m) subsets looked up in the index, or, where
// fewer entries of size m are still to find, each of those tested against it.
void findWithin(size_t large, const Sets& sets, const std::vector<quint64>& words, Sought& sought) {
    // The entries still to find, by their number of codes, and how many of each are left.
    std::map<int, std::vector<size_t>> open;
    for (size_t i = 0; i < sought.entries.size(); ++i) {
        const Sought::Entry& s = sought.entries[i];
        if (s.list > large && !s.found) open[sets[s.list].count(s.entry)].push_back(i);
    }
    std::map<int, qint64> left;
    for (const auto& [m, indexes] : open) left[m] = qint64(indexes.size());

    const CodeSets& larger = sets[large];
    for (size_t e = 0; e < larger.size(); ++e) {
        const int n = larger.count(e);
        for (auto& [m, waiting] : left) {
            if (waiting == 0 || m > n) continue;
            // A key can come by chance: the codes themselves decide.
            const auto take = [&](size_t i) {
                Sought::Entry& s = sought.entries[i];
                const CodeSets& own = sets[s.list];
                if (s.found || s.list <= large || own.count(s.entry) != m ||
                    !std::includes(larger.begin(e), larger.end(e), own.begin(s.entry),
                                   own.end(s.entry)))
                    return;
                s.found = true;
                --waiting;
            };
            if (subsetCount(n, m, waiting) <= waiting)
                subsetKeys(larger.begin(e), larger.end(e), m, 0, words,
                           [&](quint64 key) { sought.withKey(key, take); });
            else
                for (const size_t i : open[m]) take(i);
        }
    }
}

}  // namespace

// A combination is a set of case-folded codes with a key, the exclusive or of its codes' words:
// equal sets share a key, and the keys of a set's subsets come out of the set one code at a
// time. So a larger combination finds the smaller ones within it by the keys of its subsets,
// or, where few are left to find, tests them one by one.
void Bereinige(QStringList& six, QStringList& five, QStringList& four, QStringList& three) {
    const Lists lists{&six, &five, &four, &three};
    Codes codes;
    Sets sets;
    for (size_t l = 0; l < lists.size(); ++l) sets[l] = codes.of(*lists[l]);
    Sought sought(lists, sets);
    // Each list compares with the larger lists as handed in: the entries go only at the end.
    for (size_t large = 0; large + 1 < lists.size(); ++large)
        findWithin(large, sets, codes.words(), sought);
    for (const Sought::Entry& s : sought.entries)
        if (s.found) (*lists[s.list])[qsizetype(s.entry)].clear();
}

void drawCombinations(QPainter*& g, int pageWidth, int pageHeight, const Combinations& found,
                      const QDate& date) {
    Printout printout(g, pageWidth, pageHeight);
    printout.head(date);
    if (!found.found) return;
    const std::array<QString, 4> titles{
        QStringLiteral("Sechserkombinationen:"), QStringLiteral("Fünferkombinationen:"),
        QStringLiteral("Viererkombinationen:"), QStringLiteral("Dreierkombinationen:")};
    for (size_t s = 0; s < titles.size(); ++s)
        if (!found.lists[s].isEmpty()) printout.section(titles[s], found.lists[s]);
}

Drucken::Document combinationsPrintout(const Combinations& found, const QDate& date) {
    return Drucken::Document(
        [found, date](QPainter*& g, int pageWidth, int pageHeight) {
            drawCombinations(g, pageWidth, pageHeight, found, date);
        },
        {kDateX + int(std::ceil(Drucken::measuredWidth(dateLine(date), headSize())))});
}

Drucken::Prepared combinations(const CombinationRequest& request) {
    const QDate date = QDate::currentDate();
    const auto matrix = BerechneMatrix(request.year, request.codes, request.options);
    if (!matrix) return std::nullopt;
    Combinations found = searchCombinations(*matrix, request.abort);
    auto& l = found.lists;
    Bereinige(l[0], l[1], l[2], l[3]);
    if (!found.found) Dialogs::message(QStringLiteral("Keine Kombinationen gefunden!"));
    return combinationsPrintout(found, date);
}

}  // namespace written
