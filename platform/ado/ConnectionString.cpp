/*
 * Splits a connection string into key and value pairs, and quotes values so that they survive the
 * split. The constructor walks the text once with i as its cursor and rejects nothing. Lookups
 * search the pairs in their original order, so the first of several equal keys wins.
 */
#include "ConnectionString.h"

namespace ado {

ConnectionString::ConnectionString(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && (text[i] == u';' || text[i].isSpace()))
            ++i;
        if (i >= n)
            break;
        const qsizetype keyStart = i;
        // A key that meets ";" or the end before any "=" is kept with an empty value.
        while (i < n && text[i] != u'=' && text[i] != u';')
            ++i;
        const QString key = text.mid(keyStart, i - keyStart).trimmed();
        QString value;
        if (i < n && text[i] == u'=') {
            ++i;
            while (i < n && text[i] == u' ')
                ++i;
            if (i < n && (text[i] == u'\'' || text[i] == u'"')) {
                const QChar quote = text[i++];
                while (i < n) {
                    if (text[i] == quote) {
                        // A doubled quote must be tested before a closing one: 'it''s' gives it's.
                        // Without a closing quote the value runs to the end of the text, ";"
                        // included.
                        if (i + 1 < n && text[i + 1] == quote) {
                            value += quote;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    value += text[i++];
                }
                // Whatever stands between the closing quote and the next ";" is dropped.
                while (i < n && text[i] != u';')
                    ++i;
            } else {
                const qsizetype valueStart = i;
                while (i < n && text[i] != u';')
                    ++i;
                value = text.mid(valueStart, i - valueStart).trimmed();
            }
        }
        if (!key.isEmpty())
            pairs_.emplace_back(key, value);
    }
}

QString ConnectionString::Value(const QString& name) const
{
    for (const auto& [key, value] : pairs_)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool ConnectionString::Has(const QString& name) const
{
    for (const auto& pair : pairs_)
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString ConnectionString::Quote(const QString& value)
{
    QString doubled = value;
    // Double quotes can stay as they are, because only the kind of quote that opened a value can
    // close it.
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

} // namespace ado
