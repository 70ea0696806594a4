// ExportToExcel of the 1,000,000-row, 10-column table against a plain libxlsxwriter program that
// writes the same values in constant-memory mode: once from values already in memory (the export
// alone), once straight from SQLite (opening the result and exporting it).
#include "Ado.h"
#include "BenchTable.h"
#include "Export.h"
#include "Measure.h"
#include "MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <vector>
#include <xlsxwriter.h>

namespace {

// On Linux ru_maxrss is in KiB, so 204,800 gives 200.0. It is the highest value since the process
// began and does not fall when memory is freed.
double PeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Messages go to standard error, because standard output carries the child's result line. A failed
// export throws, so RunChild prints no time for it.
void Export(const ado::RecordsetPtr& rs, const QString& target)
{
    messagebox::SetObserver([](const messagebox::Request& box) {
        std::fprintf(stderr, "message: %s\n", box.prompt.toUtf8().constData());
        return 1;
    });
    if (!ExportToExcel(rs, target))
        throw std::runtime_error("export failed");
}

// One record of the table as the reference holds it.
struct Row {
    sqlite3_int64 id, qty, score;
    double price, weight;
    std::string name, city;
    lxw_datetime born;
    bool active;
    // Empty stands for SQL NULL, which keeps it apart from an empty text.
    std::optional<std::string> note;
};

// Braced arguments are evaluated left to right, so the text is fetched before its byte count, and
// the count then belongs to the UTF-8 form. The column must not be NULL, since std::string cannot
// be built from a null pointer.
std::string Text(sqlite3_stmt* stmt, int column)
{
    return {reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)), size_t(sqlite3_column_bytes(stmt, column))};
}

// Expects the form the table stores: "2000-01-02 00:00:01" gives year 2000, month 1, day 2 and
// second 1.0. The struct starts zeroed, so a part that does not parse stays 0.
lxw_datetime DateTime(const char* text)
{
    lxw_datetime d{};
    std::sscanf(text, "%d-%d-%d %d:%d:%lf", &d.year, &d.month, &d.day, &d.hour, &d.min, &d.sec);
    return d;
}

// Reads by position, so the indexes follow the column order of the CREATE TABLE in
// EnsureBenchTable. Texts are copied, because SQLite's pointers are good only until the next step.
Row ReadRow(sqlite3_stmt* stmt)
{
    Row row;
    row.id = sqlite3_column_int64(stmt, 0);
    row.qty = sqlite3_column_int64(stmt, 1);
    row.price = sqlite3_column_double(stmt, 2);
    row.weight = sqlite3_column_double(stmt, 3);
    row.name = Text(stmt, 4);
    row.city = Text(stmt, 5);
    row.born = DateTime(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 6)));
    row.active = sqlite3_column_int(stmt, 7) != 0;
    row.score = sqlite3_column_int64(stmt, 8);
    // Only note is tested for NULL: the table's generator fills every other column and leaves note
    // out where id is a multiple of 3.
    if (sqlite3_column_type(stmt, 9) != SQLITE_NULL)
        row.note = Text(stmt, 9);
    return row;
}

// Walks the table's rows in order, handing each to the visitor.
template <typename Visit>
void ForEachRow(const QString& database, std::vector<std::string>& names, Visit visit)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM t", -1, &stmt, nullptr);
    // The names are complete before the first row is visited. Child relies on this when it creates
    // its writer inside the first visit.
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        names.emplace_back(sqlite3_column_name(stmt, c));
    while (sqlite3_step(stmt) == SQLITE_ROW)
        visit(ReadRow(stmt));
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// The plain program: the same cells, formats and constant-memory mode, without any object model.
class PlainWriter {
public:
    PlainWriter(const QString& target, const std::vector<std::string>& names)
    {
        // Temporary files go beside the target instead of into the system's default folder.
        folder_ = QFile::encodeName(QFileInfo(target).absolutePath());
        lxw_workbook_options options{};
        // In this mode a row is written out once a later one begins, so memory does not grow with
        // the row count. Rows must therefore be written from top to bottom.
        options.constant_memory = LXW_TRUE;
        options.tmpdir = folder_.data();
        book_ = workbook_new_opt(QFile::encodeName(target).constData(), &options);
        sheet_ = workbook_add_worksheet(book_, nullptr);
        lxw_format* header = workbook_add_format(book_);
        format_set_bold(header);
        format_set_pattern(header, LXW_PATTERN_SOLID);
        format_set_bg_color(header, 0xD9D9D9);
        // A date cell holds a plain number; without this format it would show as one.
        dateTime_ = workbook_add_format(book_);
        format_set_num_format(dateTime_, "yyyy-mm-dd hh:mm:ss");
        for (size_t c = 0; c < names.size(); ++c)
            worksheet_write_string(sheet_, 0, lxw_col_t(c), names[c].c_str(), header);
    }

    // Fills the row at next_ and moves down by one. The integers become doubles, as Excel's
    // numbers are, with no loss at the sizes this table holds.
    void Write(const Row& row)
    {
        worksheet_write_number(sheet_, next_, 0, double(row.id), nullptr);
        worksheet_write_number(sheet_, next_, 1, double(row.qty), nullptr);
        worksheet_write_number(sheet_, next_, 2, row.price, nullptr);
        worksheet_write_number(sheet_, next_, 3, row.weight, nullptr);
        worksheet_write_string(sheet_, next_, 4, row.name.c_str(), nullptr);
        worksheet_write_string(sheet_, next_, 5, row.city.c_str(), nullptr);
        // The library takes a non-const pointer and the row is const, hence the copy.
        lxw_datetime born = row.born;
        worksheet_write_datetime(sheet_, next_, 6, &born, dateTime_);
        worksheet_write_boolean(sheet_, next_, 7, row.active, nullptr);
        worksheet_write_number(sheet_, next_, 8, double(row.score), nullptr);
        // A NULL note writes no cell, yet the row still counts.
        if (row.note)
            worksheet_write_string(sheet_, next_, 9, row.note->c_str(), nullptr);
        ++next_;
    }

    // Call it once, after the last Write. It assembles the file and also frees the book with its
    // sheet and formats, so no Write may follow. It belongs inside the timed work, as much of the
    // saving happens here.
    void Close()
    {
        if (workbook_close(book_) != LXW_NO_ERROR)
            throw std::runtime_error("reference save failed");
    }

private:
    QByteArray folder_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    // Row 0 is the header. With 1,000,000 records the last row index is 1,000,000, which fits a
    // sheet's 1,048,576 rows.
    lxw_row_t next_ = 1;
};

// Runs one side of one comparison. For "memory" the rows are loaded before RunChild starts its
// clock; for "sqlite" the loading is part of the timed work. The peak RunChild prints covers the
// whole process in both cases, including what was loaded beforehand, which is why the peak before
// writing is printed too.
int Child(const QString& side, const QString& kind, const QString& database, const QString& target)
{
    // Removes the file of an earlier run, so the work starts without an existing target.
    QFile::remove(target);
    const bool fromMemory = kind == u"memory";
    if (side == u"ours") {
        if (!fromMemory)
            return bench::RunChild([&] { Export(bench::OpenBenchTable(database), target); });
        const ado::RecordsetPtr rs = bench::OpenBenchTable(database);
        std::fprintf(stderr, "ours: result held %.1f MiB, process peak before the export %.1f MiB\n",
                     double(rs->Store()->ByteSize()) / 1048576.0, PeakMiB());
        return bench::RunChild([&] { Export(rs, target); });
    }
    std::vector<std::string> names;
    if (!fromMemory) {
        return bench::RunChild([&] {
            // The header needs the column names, which are known only once ForEachRow has prepared
            // its statement. The writer is therefore created at the first row, and the Close below
            // needs the table to have at least one.
            std::optional<PlainWriter> writer;
            ForEachRow(database, names, [&](const Row& row) {
                if (!writer)
                    writer.emplace(target, names);
                writer->Write(row);
            });
            writer->Close();
        });
    }
    std::vector<Row> rows;
    // Reserving the full count avoids regrowth, which would briefly hold two buffers and raise the
    // measured peak.
    rows.reserve(1000000);
    ForEachRow(database, names, [&](const Row& row) { rows.push_back(row); });
    std::fprintf(stderr, "reference: values held, process peak before writing %.1f MiB\n", PeakMiB());
    return bench::RunChild([&] {
        PlainWriter writer(target, names);
        for (const Row& row : rows)
            writer.Write(row);
        writer.Close();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString database = QDir::tempPath() + QStringLiteral("/querybar-bench.db");
    const QString folder = QDir::tempPath() + QStringLiteral("/querybar-bench-export");
    QDir().mkpath(folder);
    // Side and kind form the name, such as "ours-memory.xlsx", so the four children write to
    // separate files.
    if (args.size() == 2)
        return Child(args[0], args[1], database, folder + u'/' + args[0] + u'-' + args[1] + QStringLiteral(".xlsx"));
    bench::EnsureBenchTable(database, 1000000);
    const struct {
        // kind goes to the child as its second argument; name is only the label in the report.
        const char16_t* kind;
        const char16_t* name;
    } comparisons[] = {{u"memory", u"ExportToExcel, result in memory"}, {u"sqlite", u"open result + ExportToExcel"}};
    for (const auto& c : comparisons) {
        const QString kind = QString::fromUtf16(c.kind);
        const bench::Sample ours = bench::Measure(app.applicationFilePath(), {QStringLiteral("ours"), kind});
        const bench::Sample reference = bench::Measure(app.applicationFilePath(), {QStringLiteral("reference"), kind});
        bench::Report(QString::fromUtf16(c.name), ours, reference);
    }
    return 0;
}
