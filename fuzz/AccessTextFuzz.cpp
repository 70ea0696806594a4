// Text as Access files treat it, on any input. LIKE and "=" under the files' collation give what
// SQLite's own LIKE and "=" give on the case-folded texts; "&" rewriting leaves text without "&" as
// it is and, done twice, changes nothing more than done once.
#include "FuzzText.h"
#include "access/Concatenation.h"
#include "access/TextComparison.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

namespace {

sqlite3* Open(bool accessText)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (accessText)
        ado::access::RegisterTextComparison(db);
    return db;
}

// The one integer a statement gives for its texts, -1 for Null and -2 for an error.
int Evaluate(sqlite3* db, const char* sql, const std::vector<QString>& texts)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return -2;
    for (size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text16(stmt, int(i + 1), texts[i].isEmpty() ? static_cast<const void*>(u"") : texts[i].utf16(),
                            int(texts[i].size() * 2), SQLITE_TRANSIENT);
    int result = -2;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        result = sqlite3_column_type(stmt, 0) == SQLITE_NULL ? -1 : sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return result;
}

// Text as the files hold it: no NUL, which ends SQLite's LIKE early, and no lone surrogate, which
// SQLite pairs with whatever follows. U+FFFE and U+FFFF become U+FFFD here, as SQLite's own LIKE
// reads them, so that it can stand as the reference.
QString Stored(const QString& text)
{
    QString stored = QString::fromUtf8(text.toUtf8());
    stored.remove(QChar(0));
    stored.replace(QChar(0xFFFE), QChar::ReplacementCharacter);
    stored.replace(QChar(0xFFFF), QChar::ReplacementCharacter);
    return stored;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sqlite3* const access = Open(true);
    static sqlite3* const plain = Open(false);
    FuzzedDataProvider input(data, size);
    const bool escaped = input.ConsumeBool();
    const QString pattern = Stored(fuzz::TextFromBytes(input.ConsumeRandomLengthString(64)));
    const QString text = Stored(fuzz::TextFromBytes(input.ConsumeRandomLengthString(64)));
    const QString label = pattern + QStringLiteral(" | ") + text;

    // A letter as the escape would fold; "!" does not.
    const char* like = escaped ? "SELECT ?2 LIKE ?1 ESCAPE '!'" : "SELECT ?2 LIKE ?1";
    FUZZ_CHECK(Evaluate(access, like, {pattern, text}) == Evaluate(plain, like, {pattern.toCaseFolded(), text.toCaseFolded()}),
               label);
    const QString equal = QStringLiteral("SELECT ?1 = ?2 COLLATE ") + QLatin1StringView(ado::access::kTextCollation);
    FUZZ_CHECK(Evaluate(access, equal.toUtf8().constData(), {pattern, text})
                   == Evaluate(plain, "SELECT ?1 = ?2", {pattern.toCaseFolded(), text.toCaseFolded()}),
               label);

    const QString sql = fuzz::TextFromBytes(input.ConsumeRemainingBytesAsString());
    const QString once = ado::access::RewriteConcatenation(sql);
    if (!sql.contains(u'&'))
        FUZZ_CHECK(once == sql, sql);
    FUZZ_CHECK(ado::access::RewriteConcatenation(once) == once, sql);
    return 0;
}
