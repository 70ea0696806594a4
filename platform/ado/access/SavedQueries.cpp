/*
 * Rebuilds the SQL text of an Access file's saved queries from a table that stores each query as
 * many small rows. ReadSavedQueries groups those rows by object id, then walks the catalog and
 * hands a query's rows to Rebuild, which sorts them into clauses and joins the pieces into one
 * statement. Crosstabs are first turned into plain grouped columns, and unions take a short path
 * of their own. A query that can't be expressed stays in the result with its problem text set and
 * no SQL.
 */
#include "SavedQueries.h"

#include "sqlite/SqliteCalls.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <mdbtools.h>

namespace ado::access {
namespace {

// What each row of a query's definition holds, by its Attribute.
enum Attribute {
    // The row's Flag holds a QueryType value.
    kQueryType = 1,
    kParameter = 2,
    // Flag holds the Options bits, and Name1 the count that follows TOP.
    kOptions = 3,
    kExternalDatabase = 4,
    // Name1 is the table and Name2 its alias, or Expression holds a sub-query; in a union,
    // Expression is one whole member select.
    kSource = 5,
    kColumn = 6,
    // Name1 and Name2 name the two sides, Expression is the ON condition and Flag a JoinType.
    kJoin = 7,
    kWhere = 8,
    kGroupBy = 9,
    kHaving = 10,
    // Name1 is "D" for a descending key.
    kOrderBy = 11,
};

// Rebuild treats a type not listed here as an action query.
enum QueryType { kSelect = 1, kCrosstab = 6, kUnion = 9 };

// Bits that combine in one Flag: 48 is kTop with kPercent.
enum Options { kAllFields = 1, kDistinct = 2, kDistinctRow = 8, kTop = 16, kPercent = 32 };

// FromClause writes a flag other than kLeft or kRight as an inner join.
enum JoinType { kInner = 1, kLeft = 2, kRight = 3 };

// One definition row. What the names, expression and flag mean depends on the attribute, so read
// them only after switching on it.
struct Row {
    int attribute = 0;
    QString name1;
    QString name2;
    QString expression;
    qint64 flag = 0;
};

QString Text(sqlite3_stmt* stmt, int column)
{
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt, column));
    // SQL NULL becomes a null QString, which the isEmpty() tests further on treat like empty text.
    // The byte count is halved because fromUtf16 wants UTF-16 units.
    return text ? QString::fromUtf16(text, sqlite3_column_bytes16(stmt, column) / 2) : QString();
}

QString Bracketed(const QString& name)
{
    return u'[' + name + u']';
}

// "[T]" or "[T] AS [alias]", or a sub-query with its alias.
QString SourceText(const Row& source)
{
    // The expression is tested first because a sub-query is recognised by it alone, whatever name1
    // holds.
    if (!source.expression.isEmpty())
        return u'(' + source.expression + QStringLiteral(") AS ") + Bracketed(source.name2);
    if (source.name2.isEmpty())
        return Bracketed(source.name1);
    return Bracketed(source.name1) + QStringLiteral(" AS ") + Bracketed(source.name2);
}

// The FROM clause: joined tables chain onto the group that already holds one of their sides; tables
// in no join stand alone, separated by commas. A join between two tables already in one group
// becomes a condition of the WHERE clause.
QString FromClause(const std::vector<Row>& sources, const std::vector<Row>& joins, QStringList& extraConditions)
{
    // A piece of the FROM clause joined so far, with the names under which its tables can be
    // found.
    struct Group {
        QString text;
        QStringList names;
    };
    std::vector<Group> groups;
    // An alias replaces the table's own name, so a join on an aliased table is matched by the
    // alias.
    const auto nameOf = [](const Row& s) { return s.name2.isEmpty() ? s.name1 : s.name2; };
    for (const Row& source : sources)
        groups.push_back({SourceText(source), {nameOf(source)}});
    const auto find = [&](const QString& name) -> int {
        for (size_t g = 0; g < groups.size(); ++g)
            if (groups[g].names.contains(name, Qt::CaseInsensitive))
                return int(g);
        return -1;
    };
    for (const Row& join : joins) {
        const int left = find(join.name1);
        const int right = find(join.name2);
        // A side that matches no source can't be placed in a JOIN, so its condition is kept for
        // the WHERE clause instead of being lost.
        if (left < 0 || right < 0) {
            extraConditions << u'(' + join.expression + u')';
            continue;
        }
        if (left == right) {
            extraConditions << u'(' + join.expression + u')';
            continue;
        }
        const QString keyword = join.flag == kLeft ? QStringLiteral(" LEFT JOIN ")
                              : join.flag == kRight ? QStringLiteral(" RIGHT JOIN ")
                                                    : QStringLiteral(" INNER JOIN ");
        // The left side's group absorbs the right side's, so the keyword keeps its direction. With
        // A-B and C-D already joined, a join B-C gives "[A] ... [B] ON ab INNER JOIN ([C] ... [D]
        // ON cd) ON bc".
        Group& a = groups[size_t(left)];
        Group& b = groups[size_t(right)];
        const QString rightText = b.names.size() > 1 ? u'(' + b.text + u')' : b.text;
        a.text = a.text + keyword + rightText + QStringLiteral(" ON ") + join.expression;
        a.names += b.names;
        // Must come last: erasing shifts the elements behind it, so a and b may no longer refer to
        // the same groups. Indexes shift too, which is why each join looks up its sides afresh.
        groups.erase(groups.begin() + right);
    }
    QStringList parts;
    for (const Group& group : groups)
        parts << group.text;
    return parts.join(QStringLiteral(", "));
}

// Select columns pass withAliases as true to get "expr AS [name]"; GROUP BY passes false, as it
// takes bare expressions.
QString ListOf(const std::vector<Row>& rows, bool withAliases)
{
    QStringList items;
    for (const Row& row : rows) {
        QString item = row.expression;
        if (withAliases && !row.name1.isEmpty())
            item += QStringLiteral(" AS ") + Bracketed(row.name1);
        items << item;
    }
    return items.join(QStringLiteral(", "));
}

QString OrderByClause(const std::vector<Row>& rows)
{
    QStringList items;
    for (const Row& row : rows)
        items << row.expression + (row.name1.compare(u"D", Qt::CaseInsensitive) == 0 ? QStringLiteral(" DESC") : QString());
    return items.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
}

// Splits a list at its top-level commas, keeping quoted texts whole.
QStringList SplitList(const QString& list)
{
    QStringList items;
    QString current;
    // A comma splits only at depth 0 and outside quotes: "a,b", F(1,2) gives two items. A doubled
    // quote inside a text closes and at once reopens it, so the commas after it stay protected.
    int depth = 0;
    QChar quote;
    for (const QChar c : list) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            items << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    items << current.trimmed();
    return items;
}

// A crosstab's columns as a plain grouped select: the row headings, then one column per heading of
// its In list, each aggregating only the rows of that heading. Headings that depend on the data
// (no In list) have no counterpart.
bool CrosstabColumns(std::vector<Row>& columns, std::vector<Row>& groupBy, QString& problem)
{
    // Separates the pivot expression from its fixed headings: [Qtr] In ("Q1","Q2") captures [Qtr]
    // and "Q1","Q2".
    static const QRegularExpression pivotShape(QStringLiteral("^(.*)\\s+In\\s*\\((.*)\\)\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::DotMatchesEverythingOption);
    // Takes the aggregate apart, Sum([Amount]) into Sum and [Amount], so that a condition can be
    // put around the argument.
    static const QRegularExpression valueShape(QStringLiteral("^\\s*(\\w+)\\s*\\((.*)\\)\\s*$"),
                                               QRegularExpression::DotMatchesEverythingOption);
    enum { kValue = 0, kColumnHeading = 1, kRowHeading = 2 };
    std::vector<Row> rowHeadings;
    QString pivot, function, argument;
    QStringList headings;
    // The caller's columns and groupBy change only after all checks pass; on a false return both
    // are as they were and problem says why.
    for (const Row& column : columns) {
        if (column.flag == kRowHeading) {
            rowHeadings.push_back(column);
        } else if (column.flag == kColumnHeading) {
            const auto m = pivotShape.match(column.expression);
            if (!m.hasMatch()) {
                problem = QStringLiteral("its column headings depend on the data");
                return false;
            }
            pivot = m.captured(1);
            headings = SplitList(m.captured(2));
        } else {
            const auto m = valueShape.match(column.expression);
            if (!m.hasMatch()) {
                problem = QStringLiteral("its value is not an aggregate");
                return false;
            }
            function = m.captured(1);
            argument = m.captured(2);
        }
    }
    if (pivot.isEmpty() || function.isEmpty()) {
        problem = QStringLiteral("its crosstab definition is incomplete");
        return false;
    }
    std::vector<Row> plain = rowHeadings;
    for (const QString& heading : headings) {
        QString name = heading;
        // Quotes are dropped only for the column's name; the comparison below uses the heading as
        // written, so a text stays a text literal.
        if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\''))
            name = name.mid(1, name.size() - 2);
        // For heading "Q1" the example becomes Sum(IIf(([Qtr]) = "Q1", [Amount], Null)) AS [Q1].
        // Rows of other headings yield Null, which the usual aggregates skip.
        plain.push_back({kColumn, name, QString(),
                         function + QStringLiteral("(IIf((") + pivot + QStringLiteral(") = ") + heading + QStringLiteral(", ")
                             + argument + QStringLiteral(", Null))"),
                         0});
    }
    columns = std::move(plain);
    // Grouping by the pivot as well would give a separate row per heading value instead of one row
    // per set of row headings.
    std::erase_if(groupBy, [](const Row& row) { return row.flag == kColumnHeading; });
    return true;
}

// Fills in the query from its rows: first sorts them by attribute, then rules out what can't be
// rebuilt, then writes the clauses in SQL order. On an early return with a problem, sql is not
// set.
void Rebuild(SavedQuery& query, const std::vector<Row>& rows)
{
    // A definition without a type row counts as a select.
    int type = kSelect;
    qint64 options = 0;
    QString top;
    std::vector<Row> sources, columns, joins, groupBy, orderBy;
    QStringList where, having;
    for (const Row& row : rows) {
        switch (row.attribute) {
        case kQueryType: type = int(row.flag); break;
        case kParameter: query.hasParameters = true; break;
        case kOptions: options = row.flag; top = row.name1; break;
        case kExternalDatabase: query.problem = QStringLiteral("it reads another database"); break;
        case kSource: sources.push_back(row); break;
        case kColumn: columns.push_back(row); break;
        case kJoin: joins.push_back(row); break;
        case kWhere: where << row.expression; break;
        case kGroupBy: groupBy.push_back(row); break;
        case kHaving: having << row.expression; break;
        case kOrderBy: orderBy.push_back(row); break;
        default: break;
        }
    }
    query.returnsRows = type == kSelect || type == kUnion || type == kCrosstab;
    // Tested before the other problems, so an action query that also reads another database is
    // reported as an action query.
    if (!query.returnsRows) {
        query.problem = QStringLiteral("it is an action query");
        return;
    }
    if (!query.problem.isEmpty())
        return;
    if (type == kCrosstab && !CrosstabColumns(columns, groupBy, query.problem))
        return;

    if (type == kUnion) {
        QStringList parts;
        for (const Row& source : sources)
            parts << source.expression.trimmed();
        // Without the distinct bit duplicates are kept, hence UNION ALL. The ordering follows the
        // last member and applies to the whole union.
        query.sql = parts.join((options & kDistinct) ? QStringLiteral(" UNION ") : QStringLiteral(" UNION ALL "))
                  + OrderByClause(orderBy);
        return;
    }

    QString sql = QStringLiteral("SELECT ");
    if (options & kDistinct)
        sql += QStringLiteral("DISTINCT ");
    // Options 48 with Name1 "10" gives "TOP 10 PERCENT "; the percent bit means nothing without
    // kTop.
    if (options & kTop) {
        sql += QStringLiteral("TOP ") + top + u' ';
        if (options & kPercent)
            sql += QStringLiteral("PERCENT ");
    }
    QString list = ListOf(columns, true);
    // The star goes before the explicit columns, so both may appear: "*, expr AS [x]".
    if (options & kAllFields)
        list = list.isEmpty() ? QStringLiteral("*") : QStringLiteral("*, ") + list;
    sql += list;
    if (!sources.empty()) {
        QStringList joinConditions;
        // Has to run before the WHERE clause is written, because it fills joinConditions with the
        // joins it could not place.
        sql += QStringLiteral(" FROM ") + FromClause(sources, joins, joinConditions);
        where = joinConditions + where;
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!groupBy.empty())
        sql += QStringLiteral(" GROUP BY ") + ListOf(groupBy, false);
    if (!having.isEmpty())
        sql += QStringLiteral(" HAVING ") + having.join(QStringLiteral(" AND "));
    query.sql = sql + OrderByClause(orderBy);
}

} // namespace

// Returns the queries in catalog order, including those with a problem, so a caller must look at
// problem before using sql.
std::vector<SavedQuery> ReadSavedQueries(sqlite3* db, const QString& rowsTable, const std::vector<CatalogObject>& catalog)
{
    // Rows of one query may lie anywhere in the table; within an attribute their order is the file's.
    const sqlite::Statement stmt = sqlite::Prepare(db, QStringLiteral("SELECT ObjectId, Attribute, Name1, Name2, Expression, Flag FROM ")
                                           + rowsTable + QStringLiteral(" ORDER BY ObjectId, Attribute, rowid"));
    QHash<qint64, std::vector<Row>> byObject;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        // Catalog ids keep only the low 24 bits, so the same mask is needed here for the lookup to
        // match: 0x0300002A becomes 0x2A.
        const qint64 id = sqlite3_column_int64(stmt.get(), 0) & 0x00ffffff;
        byObject[id].push_back({sqlite3_column_int(stmt.get(), 1), Text(stmt.get(), 2), Text(stmt.get(), 3),
                                Text(stmt.get(), 4), sqlite3_column_int64(stmt.get(), 5)});
    }
    std::vector<SavedQuery> queries;
    for (const CatalogObject& object : catalog) {
        // Objects whose name starts with a tilde are left out of the list.
        if (object.type != MDB_QUERY || object.name.startsWith(u'~'))
            continue;
        SavedQuery query;
        query.name = object.name;
        const auto rows = byObject.constFind(object.id);
        if (rows == byObject.constEnd())
            query.problem = QStringLiteral("its definition is missing");
        else
            Rebuild(query, *rows);
        queries.push_back(std::move(query));
    }
    return queries;
}

} // namespace ado::access
