#include "NamedParameters.h"

#include "Error.h"
#include "OleDate.h"

namespace querybar {

using runtime::Variant;

namespace {

bool IsNameUnit(char16_t c)
{
    // The test looks at single UTF-16 units, so an ideograph outside the basic plane, stored as
    // two surrogates, ends a name.
    return (c >= 0x4E00 && c <= 0x9FA5) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Where the name that follows the "@" at position at ends: the longest run of name characters.
qsizetype NameEnd(const QString& text, qsizetype at)
{
    // With no name character after the "@" the result is at + 1, which gives an empty name.
    qsizetype end = at + 1;
    while (end < text.size() && IsNameUnit(text[end].unicode()))
        ++end;
    return end;
}

} // namespace

bool IsParameterNameChar(const QString& text)
{
    // Without this test the loop below would run zero times and the empty text would pass.
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!IsNameUnit(c.unicode()))
            return false;
    return true;
}

runtime::OrderedDictionary GetParameterNames(const QString& strSQL)
{
    runtime::OrderedDictionary names;
    // A search is made only while at least two characters remain from the search position.
    qsizetype p = 0;
    while (p + 1 < strSQL.size()) {
        const qsizetype at = strSQL.indexOf(u'@', p);
        if (at < 0)
            break;
        p = NameEnd(strSQL, at);
        // In "a=@x1 AND" at is 2 and p is 5, so mid(3, 2) yields "x1".
        const QString name = strSQL.mid(at + 1, p - at - 1);
        if (!names.Exists(name))
            names.Add(name, Variant(name));
    }
    return names;
}

QString ReplaceNamedParameters(const QString& strSQL)
{
    QString text = strSQL;
    // The same scan as GetParameterNames, over the text as rewritten so far, so that the n-th "?"
    // stands where the n-th named parameter stood.
    qsizetype p = 0;
    while (p + 1 < text.size()) {
        const qsizetype at = text.indexOf(u'@', p);
        if (at < 0)
            break;
        text.replace(at, NameEnd(text, at) - at, u'?');
        // The text has just shrunk, so the scan resumes directly behind the "?"; the old end of
        // the name would lie too far on.
        p = at + 1;
    }
    return text;
}

ado::Parameter ParameterFor(const QString& name, const Variant& value)
{
    // Types without a case in the switch keep these starting values: the Variant's own type code
    // and size 0.
    ado::Parameter p{name, value.Type(), ado::adParamInput, 0, value};
    switch (value.Type()) {
    case runtime::vbInteger: p.Type = ado::adInteger; break;
    case runtime::vbLong: p.Type = ado::adBigInt; break;
    case runtime::vbSingle: case runtime::vbDouble: p.Type = ado::adDouble; break;
    case runtime::vbCurrency: p.Type = ado::adCurrency; break;
    case runtime::vbDate:
        p.Type = ado::adDate;
        p.Value = Variant(runtime::FormatOleDate(value.DateValue()));
        break;
    case runtime::vbString:
        // Texts up to 4096 characters share one declared size of 4096; a text of 5000 becomes
        // adLongVarChar with size 5000.
        if (value.Text().size() <= 4096) {
            p.Type = ado::adVarChar;
            p.Size = 4096;
        } else {
            p.Type = ado::adLongVarChar;
            p.Size = value.Text().size();
        }
        break;
    case runtime::vbBoolean: p.Type = ado::adBoolean; break;
    default: break;
    }
    return p;
}

ado::RecordsetPtr GetRsByName(const ado::ConnectionPtr& cnn, const QString& strSQL,
                              const runtime::OrderedDictionary* queryParams)
{
    auto rs = std::make_shared<ado::Recordset>();
    auto cmd = std::make_shared<ado::Command>();
    cmd->SetActiveConnection(cnn);

    // Only a null pointer selects the unchanged statement. An empty dictionary still takes the
    // other branch, where a named parameter ends in the missing-parameter error.
    if (!queryParams) {
        rs->SetCursorLocation(ado::adUseClient);
        rs->Open(strSQL, cnn, ado::adOpenStatic, ado::adLockBatchOptimistic, ado::adCmdUnspecified);
    } else {
        const runtime::OrderedDictionary names = GetParameterNames(strSQL);
        cmd->SetCommandText(ReplaceNamedParameters(strSQL));
        for (const QString& name : names.Keys()) {
            // Raised before Open(), so the statement has not run when a value is missing. Entries
            // of queryParams that the statement does not name are ignored.
            if (!queryParams->Exists(name))
                throw runtime::Error(kMissingParameterError, QStringLiteral("缺少参数: ") + name,
                                     QStringLiteral("GetRsByName"));
            const ado::Parameter p = ParameterFor(name, queryParams->Item(name));
            cmd->Parameters().Append(cmd->CreateParameter(p.Name, p.Type, p.Direction, p.Size, p.Value));
        }
        // ADO takes the cursor location into account only when it is set before Open().
        rs->SetCursorLocation(ado::adUseClient);
        // The connection argument stays null because the command already carries the connection.
        rs->Open(cmd, nullptr, ado::adOpenStatic, ado::adLockBatchOptimistic, ado::adCmdUnspecified);
    }
    // Batch updates then locate their rows by the key columns alone, without comparing old values
    // of other columns.
    rs->Properties().Item(QStringLiteral("Update Criteria")).Value = Variant(qint32(ado::adCriteriaKey));
    cmd->SetActiveConnection(nullptr);
    return rs;
}

} // namespace querybar
