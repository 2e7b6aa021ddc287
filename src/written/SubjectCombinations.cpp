#include "written/SubjectCombinations.h"

#include "printing/PageFlow.h"
#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QPainter>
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

// A combination as the set of its case-folded codes, one bit per code of the lists.
using CodeSet = std::vector<quint64>;

class Codes {
  public:
    CodeSet of(const QString& combination) {
        CodeSet set;
        if (combination.isEmpty()) return set;
        for (const QString& code : combination.split(kSeparator)) {
            const QString folded = code.toCaseFolded();
            auto it = ids_.constFind(folded);
            if (it == ids_.constEnd()) it = ids_.insert(folded, int(ids_.size()));
            const size_t word = size_t(*it) / 64;
            if (set.size() <= word) set.resize(word + 1, 0);
            set[word] |= quint64(1) << (*it % 64);
        }
        return set;
    }

  private:
    QHash<QString, int> ids_;
};

bool within(const CodeSet& small, const CodeSet& large) {
    for (size_t w = 0; w < small.size(); ++w)
        if (small[w] & ~(w < large.size() ? large[w] : 0)) return false;
    return true;
}

// Line layout of the printout: line z stands at z * h + 40.
constexpr int kTop = 40;
constexpr qint64 kLastLine = 60;

class Printout {
  public:
    Printout(QPainter*& g, int pageWidth, int pageHeight)
        : f_(g, pageWidth, pageHeight, pageHeight - kTop, kTop), right_(pageWidth - 30) {}

    void head(const QDate& date) {
        f_.start(double(globalsModule::g.FontSize) * Drucken::print.factor);
        f_.text(400, 35,
                QStringLiteral("(Stand: ") + date.toString(QStringLiteral("dd.MM.yyyy")) +
                    QLatin1Char(')'));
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
    if (options.timedOnly) courseSql += QStringLiteral(" AND Zeit <> ''");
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

// A list of larger combinations with, per code, the positions of the sets holding it: a
// smaller set is looked for only among the sets that hold its rarest code.
class LargerList {
  public:
    LargerList(Codes& codes, const QStringList& list) {
        for (const QString& c : list) {
            const CodeSet set = codes.of(c);
            for (int id : idsOf(set)) holding_[id] << qsizetype(sets_.size());
            sets_ << set;
        }
    }

    bool contains(const CodeSet& smaller, const QList<int>& ids) const {
        const QList<qsizetype>* fewest = nullptr;
        for (int id : ids) {
            const auto it = holding_.constFind(id);
            if (it == holding_.constEnd()) return false;
            if (!fewest || it->size() < fewest->size()) fewest = &*it;
        }
        if (!fewest) return false;
        for (qsizetype at : *fewest)
            if (within(smaller, sets_[at])) return true;
        return false;
    }

    static QList<int> idsOf(const CodeSet& set) {
        QList<int> ids;
        for (size_t w = 0; w < set.size(); ++w)
            for (int bit = 0; bit < 64; ++bit)
                if (set[w] & (quint64(1) << bit)) ids << int(w * 64) + bit;
        return ids;
    }

  private:
    QList<CodeSet> sets_;
    QHash<int, QList<qsizetype>> holding_;
};

}  // namespace

void Bereinige(QStringList& six, QStringList& five, QStringList& four, QStringList& three) {
    Codes codes;
    // Every pass compares with the larger lists as handed in.
    const LargerList sixSets(codes, six), fiveSets(codes, five), fourSets(codes, four);
    const auto prune = [&codes](QStringList& smaller, const QList<const LargerList*>& larger) {
        for (QString& entry : smaller) {
            if (entry.isEmpty()) continue;
            const CodeSet mine = codes.of(entry);
            const QList<int> ids = LargerList::idsOf(mine);
            for (const LargerList* list : larger)
                if (list->contains(mine, ids)) {
                    entry.clear();
                    break;
                }
        }
    };
    prune(three, {&fourSets, &fiveSets, &sixSets});
    prune(four, {&fiveSets, &sixSets});
    prune(five, {&sixSets});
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

Drucken::Prepared combinations(const CombinationRequest& request) {
    const QDate date = QDate::currentDate();
    const auto matrix = BerechneMatrix(request.year, request.codes, request.options);
    if (!matrix) return std::nullopt;
    Combinations found = searchCombinations(*matrix, request.abort);
    auto& l = found.lists;
    Bereinige(l[0], l[1], l[2], l[3]);
    if (!found.found) Dialogs::message(QStringLiteral("Keine Kombinationen gefunden!"));
    return [found, date](QPainter*& g, int pageWidth, int pageHeight) {
        drawCombinations(g, pageWidth, pageHeight, found, date);
    };
}

}  // namespace written
