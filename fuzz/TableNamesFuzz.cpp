// Table names of any statement: nothing throws, every name is upper-case, a SELECT lists each name
// once, and an INSERT, UPDATE or DELETE names one table at the most.
#include "FuzzText.h"
#include "TableNames.h"

#include <QSet>

using namespace querybar;

namespace {

// The statement kind as GetTableNames decides it: tabs as blanks, blanks trimmed, upper-cased.
QString LeadingKeyword(const QString& statement)
{
    QString text = statement;
    text.replace(u'\t', u' ');
    text = SimpleUpperCase(text.trimmed());
    for (const QString& keyword : {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                   QStringLiteral("DELETE")})
        if (text.startsWith(keyword))
            return keyword;
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString statement = fuzz::TextFromBytes(data, size);
    QStringList names;
    try {
        names = GetTableNames(statement);
    } catch (...) {
        fuzz::Fail("GetTableNames throws nothing", statement);
    }

    for (const QString& name : names)
        FUZZ_CHECK(name == SimpleUpperCase(name), statement);

    const QString keyword = LeadingKeyword(statement);
    if (keyword.isEmpty())
        FUZZ_CHECK(names.isEmpty(), statement);
    else if (keyword == u"SELECT")
        FUZZ_CHECK(QSet<QString>(names.begin(), names.end()).size() == names.size(), statement);
    else
        FUZZ_CHECK(names.size() <= 1, statement);
    return 0;
}
