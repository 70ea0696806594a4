// Opening an Access file from a damaged copy of a real one and reading every table: the only thing
// that may come out is a runtime::Error with a description, and the untouched copy always opens.
// Input: one byte choosing the file and whether to cut it, the cut length (4 bytes) when cutting,
// then patches of 4 bytes offset, 1 byte length and that many bytes to write.
#include "FuzzText.h"
#include "access/AccessProvider.h"
#include "Error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

namespace {

QByteArray ReadFixture(const char* name)
{
    QFile file(QStringLiteral(QUERYBAR_ACCESS_DATA "/") + QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The smallest file most of the time: every run loads the whole copy.
const QByteArray& Fixture(uint8_t choice)
{
    static const QByteArray small = ReadFixture("DateTestDatabase.mdb");
    static const QByteArray nwind = ReadFixture("nwind.mdb");
    static const QByteArray calculated = ReadFixture("calcFieldTestV2010.accdb");
    static const QByteArray extendedDates = ReadFixture("extDateTestV2019.accdb");
    switch (choice) {
    case 0x0F: return nwind;
    case 0x0E: return calculated;
    case 0x0D: return extendedDates;
    default: return small;
    }
}

QByteArray Damaged(FuzzedDataProvider& input, bool& untouched)
{
    const uint8_t mode = input.ConsumeIntegral<uint8_t>();
    QByteArray bytes = Fixture(mode & 0x0F);
    untouched = true;
    if (bytes.isEmpty())
        return bytes;
    if (mode & 0x10) {
        bytes.truncate(qsizetype(input.ConsumeIntegral<uint32_t>() % uint32_t(bytes.size())));
        untouched = false;
    }
    while (input.remaining_bytes() > 5 && !bytes.isEmpty()) {
        const qsizetype at = qsizetype(input.ConsumeIntegral<uint32_t>() % uint32_t(bytes.size()));
        const std::string patch = input.ConsumeBytesAsString(input.ConsumeIntegral<uint8_t>());
        const qsizetype length = std::min(qsizetype(patch.size()), bytes.size() - at);
        if (bytes.mid(at, length) != QByteArray(patch.data(), length))
            untouched = false;
        bytes.replace(at, length, patch.data(), length);
    }
    return bytes;
}

void OpenAndReadAll(const QString& path)
{
    const std::unique_ptr<ado::Provider> provider = ado::access::Open(path);
    // Saved queries are left out: some of them cannot run outside their forms, damaged or not.
    for (const ado::SchemaTable& table : provider->Tables()) {
        if (table.type != u"TABLE")
            continue;
        QString name = table.name;
        name.replace(u']', QStringLiteral("]]"));
        provider->Execute(QStringLiteral("SELECT * FROM [") + name + u']', {});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    static int copies = 0;
    FuzzedDataProvider input(data, size);
    bool untouched = true;
    const QByteArray bytes = Damaged(input, untouched);
    if (bytes.isEmpty() || !folder.isValid())
        return 0;

    // A new name each time, since the provider keeps what it loaded per path, size and time.
    const QString path = folder.filePath(QStringLiteral("copy%1.mdb").arg(++copies));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    const QString label = QStringLiteral("copy %1 of %2 bytes").arg(copies).arg(bytes.size());
    try {
        OpenAndReadAll(path);
    } catch (const runtime::Error& e) {
        FUZZ_CHECK(!untouched, label + QStringLiteral(": ") + e.Description());
        FUZZ_CHECK(!e.Description().isEmpty(), label);
    } catch (...) {
        fuzz::Fail("only runtime::Error leaves the provider", label);
    }
    QFile::remove(path);
    return 0;
}
