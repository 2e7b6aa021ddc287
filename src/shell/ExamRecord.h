#pragma once

// One record of the table Pruefungen, as the oral windows and the printouts read it.
//
// A record is a single exam (PruefArt 1), a presentation exam (2), or part of a group exam (3)
// or an exam sequence (4): its header (GruppNr 0, no student, the members' numbers in
// PruefNrSch1 to PruefNrSch5) or one of its members (GruppNr the header's number). The kind
// predicates below are the one place that says so.

#include "shell/RowIdentity.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace db {
class Query;
}

namespace globalsModule {

struct ExamRecord {
    qint64 number = 0;  // PruefNummer
    qint64 kind = 0;    // PruefArt: 1 single, 2 presentation, 3 group, 4 sequence
    qint64 group = 0;   // GruppNr: the header's number for a member
    qint64 student = 0;
    qint64 prf = 0;
    qint64 examLength = 0;    // PLaenge, grid units
    qint64 deliberation = 0;  // BLaenge, grid units
    qint64 count = 0;         // PAnzSch
    QString subject;
    QString ref;
    QString korref;
    QString vors;
    QString day;
    QString time;
    QString room;
    QString prepRoom;
    QString yearGroup;
    std::array<qint64, 5> members{};  // PruefNrSch1 to PruefNrSch5
    qint64 rowid = 0;
    // What tells it apart for the user besides its number; read only where a query selects
    // examIdentity().columns() too.
    db::Identity identity;

    bool placed() const { return !day.isEmpty() && !time.isEmpty() && !room.isEmpty(); }

    // What PruefArt says by itself, for a reader that holds a kind without a record (a board
    // that draws only headers, a save that reads only the kind, the editor's kind buttons).
    static bool isSingleKind(qint64 kind) { return kind == 1; }
    static bool isPresentationKind(qint64 kind) { return kind == 2; }
    static bool isGroupKind(qint64 kind) { return kind == 3; }
    static bool isSequenceKind(qint64 kind) { return kind == 4; }

    bool isSingle() const { return isSingleKind(kind); }
    bool isPresentation() const { return isPresentationKind(kind); }
    bool isGroupHeader() const { return isGroupKind(kind) && group == 0; }
    bool isGroupMember() const { return isGroupKind(kind) && group > 0; }
    bool isSequenceHeader() const { return isSequenceKind(kind) && group == 0; }
    bool isSequenceMember() const { return isSequenceKind(kind) && group > 0; }
    // A header or a member of a group exam or sequence.
    bool inGroupOrSequence() const {
        return group != 0 || isGroupKind(kind) || isSequenceKind(kind);
    }
    // Single and presentation exams and sequence members: one examinee of their own.
    bool isOneStudent() const { return isSingle() || isPresentation() || isSequenceMember(); }
    // One duty of its examiners: a record of an examinee of its own (a sequence's members
    // each), a group exam once (its header).
    bool isDuty() const { return kind < 3 || isGroupHeader() || isSequenceMember(); }
    // The same as a condition of a statement on Pruefungen.
    static QString dutyCondition();
    // The members a group header names: PAnzSch, within the five member columns.
    int memberCount() const { return int(std::clamp<qint64>(count, 0, 5)); }
    // A row of a room plan or a protocol sheet of its own: a record with a subject, but for a
    // sequence's header and a group's members.
    bool isListed() const { return !subject.isEmpty() && !isSequenceHeader() && !isGroupMember(); }

    // The parts of a record a reader may take: a reader that needs a few of them names those,
    // and its records keep the rest as made. Members are the five member columns.
    enum class Column {
        RowId,
        Number,
        Kind,
        Group,
        Student,
        Prf,
        ExamLength,
        Deliberation,
        Count,
        Subject,
        Ref,
        Korref,
        Vors,
        Day,
        Time,
        Room,
        PrepRoom,
        Members,
        YearGroup,
    };
    using Columns = QList<Column>;
    static const Columns& allColumns();

    // The columns a query selects for a record (the rowid among them), first in its select
    // list, and the record of its current row: every column, or those wanted, in that order.
    static QString columns();
    static ExamRecord of(const db::Query& row);
    static QString columns(const Columns& wanted);
    static ExamRecord of(const db::Query& row, const Columns& wanted);
};

// The records of the current connection that where selects (with its values), in the order
// given, with the columns wanted. Nothing after a failed read (reported once).
[[nodiscard]] std::optional<QList<ExamRecord>> readExamRecords(
    const QString& where, const QVariantList& values,
    const QString& order = QStringLiteral("rowid"),
    const ExamRecord::Columns& wanted = ExamRecord::allColumns());
// The same records handed to visit one by one as they are read, in stored order, for a reader
// of a thousand records that keeps only what it takes from each. False after a failed read
// (reported once, or by the unit it joins).
[[nodiscard]] bool visitExamRecords(const QString& where, const QVariantList& values,
                                    const ExamRecord::Columns& wanted,
                                    const std::function<void(const ExamRecord&)>& visit);

}  // namespace globalsModule
