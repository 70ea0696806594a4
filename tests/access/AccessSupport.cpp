#include "AccessSupport.h"

#include <QStringList>

using namespace ado;

namespace access_tests {

ConnectionPtr OpenJet(const QString& path, const QString& provider)
{
    auto cn = std::make_shared<Connection>();
    cn->Open(QStringLiteral("Provider=") + provider + QStringLiteral(";Data Source=") + path);
    return cn;
}

RecordsetPtr OpenClient(const ConnectionPtr& cn, const QString& sql)
{
    auto rs = std::make_shared<Recordset>();
    rs->SetCursorLocation(adUseClient);
    rs->Open(sql, cn, adOpenStatic, adLockBatchOptimistic, adCmdUnspecified);
    return rs;
}

RecordsetPtr OpenCommand(const ConnectionPtr& cn, const QString& sql, const std::vector<Parameter>& parameters)
{
    auto cmd = std::make_shared<Command>();
    cmd->SetActiveConnection(cn);
    cmd->SetCommandText(sql);
    for (const Parameter& p : parameters)
        cmd->Parameters().Append(cmd->CreateParameter(p.Name, p.Type, p.Direction, p.Size, p.Value));
    auto rs = std::make_shared<Recordset>();
    rs->SetCursorLocation(adUseClient);
    rs->Open(cmd, nullptr, adOpenStatic, adLockBatchOptimistic, adCmdUnspecified);
    return rs;
}

QStringList SchemaNames(const ConnectionPtr& cn, const QString& type)
{
    const RecordsetPtr rs = cn->OpenSchema(adSchemaTables, {runtime::Variant(), runtime::Variant(), runtime::Variant(),
                                                            runtime::Variant(type)});
    QStringList names;
    for (; !rs->Eof(); rs->MoveNext())
        names << rs->Fields().Item(QStringLiteral("TABLE_NAME")).Value().ToString();
    return names;
}

} // namespace access_tests
