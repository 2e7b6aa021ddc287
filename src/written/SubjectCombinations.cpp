#include "written/SubjectCombinations.h"

#include <QHash>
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

}  // namespace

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

void Bereinige(QStringList& six, QStringList& five, QStringList& four, QStringList& three) {
    Codes codes;
    const auto sets = [&codes](const QStringList& list) {
        QList<CodeSet> out;
        for (const QString& c : list) out << codes.of(c);
        return out;
    };
    // Every pass compares with the larger lists as handed in.
    const QList<CodeSet> sixSets = sets(six), fiveSets = sets(five), fourSets = sets(four);
    const auto prune = [&codes](QStringList& smaller, const QList<const QList<CodeSet>*>& larger) {
        for (QString& entry : smaller) {
            if (entry.isEmpty()) continue;
            const CodeSet mine = codes.of(entry);
            bool contained = false;
            for (const QList<CodeSet>* list : larger) {
                for (const CodeSet& other : *list)
                    if (!other.empty() && within(mine, other)) {
                        contained = true;
                        break;
                    }
                if (contained) break;
            }
            if (contained) entry.clear();
        }
    };
    prune(three, {&fourSets, &fiveSets, &sixSets});
    prune(four, {&fiveSets, &sixSets});
    prune(five, {&sixSets});
}

}  // namespace written
