// File-name cleaning on any text and any length limit: the split gives back the whole name, the
// cleaned name is never empty and holds no character a file name cannot, a name without folder
// part keeps its base name within the limit, and RightFileName says False exactly when the name
// came back unchanged.
#include "FileNames.h"
#include "FuzzText.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace querybar;

namespace {

bool IsInvalid(QChar c)
{
    return (c.unicode() >= 1 && c.unicode() <= 31) || QStringView(u"[]\\/:*?<>|\"").contains(c);
}

bool HasFolderPart(const QString& name)
{
    return name.contains(u':') || name.contains(u'\\') || name.contains(u'/');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const qint16 limit = input.ConsumeIntegral<qint16>();
    const QString original = fuzz::TextFromBytes(input.ConsumeRemainingBytesAsString());

    QString folder = QStringLiteral("unset"), extension = QStringLiteral("unset");
    const QString base = TrimFilename(original, true, true, &folder, &extension);
    const bool hasExtension = original.mid(folder.size()).contains(u'.');
    FUZZ_CHECK(folder + base + (hasExtension ? u'.' + extension : QString()) == original, original);
    FUZZ_CHECK(!extension.contains(u'.') && !HasFolderPart(base) && !HasFolderPart(extension), original);

    QString unsplit = original;
    FUZZ_CHECK(TrimFilename(unsplit, false, false, &folder, &extension) == original, original);
    FUZZ_CHECK(folder.isEmpty() && extension.isEmpty() && unsplit == original, original);

    QString cleaned = original;
    const QString returned = GetRightFileName(cleaned, limit);
    FUZZ_CHECK(returned == cleaned, original);
    FUZZ_CHECK(!cleaned.isEmpty(), original);
    FUZZ_CHECK(std::none_of(cleaned.begin(), cleaned.end(), IsInvalid), original);
    // The fall-back name is fixed and may be longer than a tiny limit.
    if (!HasFolderPart(original) && cleaned != QStringLiteral("无名称"))
        FUZZ_CHECK(TrimFilename(cleaned, true, true).size() <= (limit < 1 ? 150 : limit), original);

    QString again = original;
    const bool changed = RightFileName(again, limit);
    FUZZ_CHECK(again == cleaned, original);
    FUZZ_CHECK(changed == (cleaned != original), original);
    return 0;
}
