#include "Ado.h"
#include "Fixtures.h"
#include "access/AccessProvider.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Found by fuzzing: six bytes written into the definition page of a table made the table scan
// give up after libmdb had read the definition, and the definition was never freed. The failure
// must be a clear error, and under the sanitizer build nothing may leak.
TEST(DamagedAccessFile, ATableDefinitionThatCannotBeReadIsReportedAndFreed)
{
    const QString source = fixtures::AccessTestFile(QStringLiteral("DateTestDatabase.mdb"));
    QFile original(source);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    bytes.replace(16433, 6, QByteArray("\x00\x00\x08\x00\x00\x04", 6));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("damaged.mdb"));
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    ASSERT_EQ(copy.write(bytes), bytes.size());
    copy.close();

    try {
        const std::unique_ptr<ado::Provider> provider = ado::access::Open(path);
        for (const ado::SchemaTable& table : provider->Tables())
            if (table.type == u"TABLE")
                provider->Execute(QStringLiteral("SELECT * FROM [") + table.name + u']', {});
        ADD_FAILURE() << "the damaged file opened";
    } catch (const runtime::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("' is damaged: "))) << e.what();
    }
}
