// The named-parameter scan against a second, simpler scanner: ReplaceNamedParameters puts one "?"
// exactly where each named parameter stood, and GetParameterNames lists the distinct names in order
// of first appearance.
#include "FuzzText.h"
#include "NamedParameters.h"

#include <QSet>

using namespace querybar;

namespace {

struct Occurrence {
    qsizetype at = 0;     // the "@"
    qsizetype length = 0; // "@" and name
};

bool IsNameUnit(char16_t c)
{
    static const QString ascii = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_");
    return ascii.contains(QChar(c)) || (c >= 0x4E00 && c <= 0x9FA5) || (c >= 0x3400 && c <= 0x4DBF)
        || (c >= 0xF900 && c <= 0xFAFF);
}

// A forward walk: an "@" opens a name when at least two characters remained from where the search
// for it began (the end of the previous name, or the start).
std::vector<Occurrence> Scan(const QString& text)
{
    std::vector<Occurrence> found;
    qsizetype searchFrom = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'@')
            continue;
        if (text.size() - searchFrom < 2)
            break;
        qsizetype length = 1;
        while (i + length < text.size() && IsNameUnit(text[i + length].unicode()))
            ++length;
        found.push_back({i, length});
        i += length - 1;
        searchFrom = i + 1;
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = fuzz::TextFromBytes(data, size);
    const std::vector<Occurrence> occurrences = Scan(sql);

    QString expected;
    QStringList distinct;
    qsizetype copied = 0;
    for (const Occurrence& o : occurrences) {
        expected += QStringView(sql).mid(copied, o.at - copied);
        expected += u'?';
        copied = o.at + o.length;
        const QString name = sql.mid(o.at + 1, o.length - 1);
        if (!distinct.contains(name))
            distinct.append(name);
    }
    expected += QStringView(sql).mid(copied);

    const QString replaced = ReplaceNamedParameters(sql);
    FUZZ_CHECK(replaced.count(u'?') - sql.count(u'?') == qsizetype(occurrences.size()), sql);
    FUZZ_CHECK(replaced == expected, sql);

    const QStringList keys = GetParameterNames(sql).Keys();
    FUZZ_CHECK(QSet<QString>(keys.begin(), keys.end()).size() == keys.size(), sql);
    FUZZ_CHECK(keys == distinct, sql);
    for (const QString& key : keys)
        FUZZ_CHECK(key.isEmpty() || IsParameterNameChar(key), sql);
    return 0;
}
