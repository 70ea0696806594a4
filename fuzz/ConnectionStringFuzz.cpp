// The connection-string parser on any text: every key it keeps is trimmed and holds neither "=" nor
// ";", and a value written with Quote comes back unchanged whatever it holds and whatever stands
// around it.
#include "ConnectionString.h"
#include "FuzzText.h"

#include <fuzzer/FuzzedDataProvider.h>

using ado::ConnectionString;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString text = fuzz::TextFromBytes(input.ConsumeRandomLengthString(256));

    const ConnectionString parsed(text);
    for (const auto& pair : parsed.Pairs()) {
        const QString& key = pair.first;
        FUZZ_CHECK(!key.isEmpty() && key == key.trimmed(), text);
        FUZZ_CHECK(!key.contains(u'=') && !key.contains(u';'), text);
    }

    const QString value = fuzz::TextFromBytes(input.ConsumeRemainingBytesAsString());
    const QString quoted = ConnectionString::Quote(value);
    FUZZ_CHECK(ConnectionString(QStringLiteral("Data Source=") + quoted).Value(QStringLiteral("data source")) == value,
               value);
    const ConnectionString embedded(QStringLiteral("Provider=X; Password = ") + quoted + QStringLiteral(";User ID=u"));
    FUZZ_CHECK(embedded.Pairs().size() == 3, value);
    FUZZ_CHECK(embedded.Value(QStringLiteral("Password")) == value, value);
    FUZZ_CHECK(embedded.Value(QStringLiteral("User ID")) == u"u", value);
    return 0;
}
