/*
 * Builds the errors of the Access provider, with one shared source name and the path or query name
 * set into the message. The functions return the error instead of raising it, so the caller has to
 * write the throw itself.
 */
#include "AccessErrors.h"

namespace ado::access {
namespace {

// Built on the first call and kept until the program ends, so the reference stays valid.
const QString& Source()
{
    static const QString source = QStringLiteral("Microsoft JET Database Engine");
    return source;
}

} // namespace

// CreateProvider raises the same wording for a missing file, so a change here belongs there too.
runtime::Error MissingFile(const QString& path)
{
    return runtime::Error(runtime::err::ProviderFailure,
                          QStringLiteral("Could not find file '") + path + QStringLiteral("'."), Source());
}

runtime::Error UnrecognizedFormat(const QString& path)
{
    return runtime::Error(runtime::err::ProviderFailure,
                          QStringLiteral("Unrecognized database format '") + path
                              + QStringLiteral("': the file is neither an Access nor an SQLite database."),
                          Source());
}

// The detail should come without a final period, since one is added.
runtime::Error DamagedFile(const QString& path, const QString& detail)
{
    return runtime::Error(runtime::err::ProviderFailure,
                          QStringLiteral("The database '") + path + QStringLiteral("' is damaged: ") + detail
                              + u'.',
                          Source());
}

runtime::Error QueryCannotRun(const QString& name, const QString& reason, bool needsParameters)
{
    // The error number lets a caller tell a query that lacks parameter values from one that cannot
    // run for another reason.
    return runtime::Error(needsParameters ? runtime::err::MissingParameterValue : runtime::err::CommandError,
                          QStringLiteral("The saved query '") + name + QStringLiteral("' cannot run here: ")
                              + reason + u'.',
                          Source());
}

} // namespace ado::access
