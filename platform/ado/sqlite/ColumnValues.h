#pragma once

#include "Provider.h"
#include "RecordStore.h"

#include <QtGlobal>
#include <limits>

struct sqlite3_stmt;

namespace ado::sqlite {

// How a number stored in a date column is read.
enum class DateNumbers {
    // As SQLite's date functions read it: a REAL is a Julian day number, an INTEGER Unix time.
    SqliteFunctions,
    // Days since 1899-12-30, the form that the loader of Access files writes.
    OleDays,
};

// Reads one result column's cells, each as the value the database holds (SQLite keeps any kind of
// value in any column), and works out the type the column reports: its declared type where that
// holds every value exactly, else the one kind that holds them all, else text written exactly.
class ColumnReader {
public:
    // declaredType: the ADO type of the declared column, adEmpty for an expression.
    ColumnReader(int declaredType, DateNumbers dates);

    void Append(ColumnCells& cells, sqlite3_stmt* stmt, int column);

    // True when cells were read as dates or yes/no values beside others that are neither: the
    // column then reports text, and its cells must be read again as an expression's.
    bool NeedsRereading() const { return interpreted_ && misfit_; }

    // Gives the field the type it reports once all rows are read, changing cells that must follow
    // it. An expression without values keeps adEmpty: no type can be known from them.
    void Finish(FieldInfo& field, ColumnCells& cells) const;

private:
    enum class Reader { Text, Integer, Single, Double, Currency, Decimal, Date, Boolean, Bytes, Untyped };

    void Note(int storage, sqlite3_stmt* stmt, int column);
    void AppendMisfit(ColumnCells& cells, sqlite3_stmt* stmt, int column, int storage);
    int ResolvedType() const;

    int declaredType_;
    Reader reader_;
    DateNumbers dates_;
    // What the column's cells hold, by SQLite storage class, and whether the declared type failed one.
    bool integers_ = false;
    bool reals_ = false;
    bool texts_ = false;
    bool blobs_ = false;
    bool misfit_ = false;
    // Cells read as dates or yes/no values, which only text can hold beside values of other kinds.
    bool interpreted_ = false;
    // An expression's texts that are all dates in the ISO form make a date column.
    bool textsAreDates_ = true;
    qint64 minInteger_ = std::numeric_limits<qint64>::max();
    qint64 maxInteger_ = std::numeric_limits<qint64>::min();
};

} // namespace ado::sqlite
