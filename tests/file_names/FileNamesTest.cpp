/*
 * Pins down how a file name is split into folder, base name and extension, how characters unfit
 * for a name are removed, and how a default name is cut to 255 bytes. Splitting and cleaning are
 * driven by tables whose rows each become a test of their own. The last test repeats a few cases
 * through Query to show that its members give the results of the free functions.
 */
#include "FileNames.h"
#include "Query.h"

#include <gtest/gtest.h>

using namespace querybar;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The input and both switches, followed by the three expected outputs. A part that is not removed
// is reported as empty: with removeExp off, file.txt keeps its extension and the extension output
// is "".
struct SplitCase {
    const char* label;
    QString fileName;
    bool removePath;
    bool removeExp;
    QString result;
    QString path;
    QString extension;
};

// googletest finds this overload through the argument's type and prints the label instead of the
// bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.label; }

class TrimFilenameCases : public testing::TestWithParam<SplitCase> {};

TEST_P(TrimFilenameCases, SplitsFolderNameAndExtension)
{
    const SplitCase& c = GetParam();
    // Stale values show that both outputs are always written.
    QString path = QStringLiteral("stale");
    QString extension = QStringLiteral("stale");
    EXPECT_EQ(TrimFilename(c.fileName, c.removePath, c.removeExp, &path, &extension), c.result);
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(extension, c.extension);
}

// The rows rely on the folder being taken off before the extension is looked for. a\b/c:d.e loses
// a\b/c: first, and the last dot of d.e then gives d and e. If the folder stays, the last dot of
// the whole text counts, even one inside a folder name.
const SplitCase kSplitCases[] = {
    {"drive path, folder removed", S("C:\\dir\\file.txt"), true, false, S("file.txt"), S("C:\\dir\\"), S("")},
    {"drive path, both removed", S("C:\\dir\\file.txt"), true, true, S("file"), S("C:\\dir\\"), S("txt")},
    {"colon ends the folder", S("C:file.txt"), true, true, S("file"), S("C:"), S("txt")},
    {"slash ends the folder", S("/home/u/report.xlsx"), true, true, S("report"), S("/home/u/"), S("xlsx")},
    {"last of the separators wins", S("a\\b/c:d.e"), true, true, S("d"), S("a\\b/c:"), S("e")},
    {"only dot at the start", S(".hidden"), true, true, S(""), S(""), S("hidden")},
    {"last dot starts the extension", S("a.b.c"), true, true, S("a.b"), S(""), S("c")},
    {"no dot", S("noext"), true, true, S("noext"), S(""), S("")},
    {"folder alone", S("dir\\"), true, true, S(""), S("dir\\"), S("")},
    {"dot in a folder counts when the folder stays", S("C:\\my.dir\\file"), false, true, S("C:\\my"), S(""),
     S("dir\\file")},
    {"dot in a folder does not count once it is removed", S("C:\\my.dir\\file"), true, true, S("file"),
     S("C:\\my.dir\\"), S("")},
    {"both switches off", S("C:\\dir\\file.txt"), false, false, S("C:\\dir\\file.txt"), S(""), S("")},
    {"empty name", S(""), true, true, S(""), S(""), S("")},
};

INSTANTIATE_TEST_SUITE_P(Names, TrimFilenameCases, testing::ValuesIn(kSplitCases));

TEST(TrimFilename, OutputsAreOptional)
{
    // By default the folder is removed and the extension kept, and both output pointers may be
    // left out.
    EXPECT_EQ(TrimFilename(QStringLiteral("C:\\dir\\file.txt")), QStringLiteral("file.txt"));
    EXPECT_EQ(TrimFilename(QStringLiteral("C:\\dir\\file.txt"), true, true), QStringLiteral("file"));
}

// changed is the expected return value of RightFileName: true when cleaning alters the text,
// including when the fallback name replaces it.
struct CleanCase {
    const char* label;
    QString fileName;
    qint16 maxNameLen;
    QString cleaned;
    bool changed;
};

void PrintTo(const CleanCase& c, std::ostream* os) { *os << c.label; }

class CleaningCases : public testing::TestWithParam<CleanCase> {};

TEST_P(CleaningCases, GetRightFileNameAndRightFileNameAgree)
{
    const CleanCase& c = GetParam();
    // Both functions rewrite their argument, so each works on its own copy. They differ in the
    // result: one returns the cleaned name, the other whether anything changed.
    QString byGet = c.fileName;
    EXPECT_EQ(GetRightFileName(byGet, c.maxNameLen), c.cleaned);
    EXPECT_EQ(byGet, c.cleaned);

    QString byRight = c.fileName;
    EXPECT_EQ(RightFileName(byRight, c.maxNameLen), c.changed);
    EXPECT_EQ(byRight, c.cleaned);
}

// Objects at namespace scope are initialized in the order they stand in the file, so these must
// come before the table that builds its rows from them.
const QString k150(150, u'a');
const QString k151(151, u'a');

// The limit applies to the base name, before invalid characters go: [ab]cd.txt with limit 3
// becomes [ab.txt and then ab.txt. Only a cut drops the folder; a shorter name keeps it and loses
// just the separators, so C:\dir\name.txt becomes Cdirname.txt. The limit counts UTF-16 units: the
// third unit of ab😀cd is half of the emoji, so the cut falls back to ab.
const CleanCase kCleanCases[] = {
    {"brackets of a table name go", S("[ORDERS]"), 150, S("ORDERS"), true},
    {"letters, digits, blanks and CJK stay", S("订单 2024 Orders"), 150, S("订单 2024 Orders"), false},
    {"empty text falls back", S(""), 150, S("无名称"), true},
    {"only invalid characters fall back", S("[]\\/:*?<>|\""), 150, S("无名称"), true},
    {"runs of invalid characters go, extension stays", S("a**b??c<>.txt"), 150, S("abc.txt"), true},
    {"drive path within the limit keeps its folder, without separators", S("C:\\dir\\name.txt"), 150,
     S("Cdirname.txt"), true},
    {"slash path within the limit", S("/tmp/out"), 150, S("tmpout"), true},
    {"long base name is cut, folder dropped, extension kept", S("C:\\dir\\") + k151 + S(".txt"), 150,
     k150 + S(".txt"), true},
    {"long base name without extension", k151, 150, k150, true},
    {"base name of exactly the limit is not cut", k150 + S(".txt"), 150, k150 + S(".txt"), false},
    {"limit of 0 means 150", k151, 0, k150, true},
    {"negative limit means 150", k151, -5, k150, true},
    {"small limit", S("abcdef.txt"), 3, S("abc.txt"), true},
    {"a cut never splits an emoji", S("ab😀cd"), 3, S("ab"), true},
    {"cut first, then invalid characters of the kept part go", S("[ab]cd.txt"), 3, S("ab.txt"), true},
    {"tab and line breaks go, blanks stay", S("a\tb\r\nc d"), 150, S("abc d"), true},
    {"control characters 1 and 31 go, DEL stays", QString(u'a') + QChar(1) + QChar(31) + QChar(127), 150,
     QString(u'a') + QChar(127), true},
    {"NUL stays", QString(u'a') + QChar(0) + QString(u'b'), 150, QString(u'a') + QChar(0) + QString(u'b'),
     false},
};

INSTANTIATE_TEST_SUITE_P(Names, CleaningCases, testing::ValuesIn(kCleanCases));

// The name part of a default file name is cut between whole characters until the whole name takes
// at most 255 bytes of UTF-8; a name within the limit stays whole.
TEST(FitFileNameBytes, CutsTheNamePartUntilTheWholeNameFits)
{
    const QString prefix = QStringLiteral("2024-03-05-14-07_");
    const QString suffix = QStringLiteral(".xlsx");
    // The prefix has 17 characters and the suffix 5. Both are plain ASCII, so their lengths in
    // characters are also their lengths in bytes.
    const qsizetype room = 255 - prefix.size() - suffix.size(); // 233 bytes
    // One emoji is two QChars and 4 bytes of UTF-8. 58 of them take 232 bytes and fit, while 59
    // take 236.
    const QString emoji = QStringLiteral("😀");
    struct Case { const char* label; QString name; QString fitted; };
    // The cut must count bytes, not characters. 80 CJK characters need 240 bytes, and 77 need 231.
    // In the row with the wide character, 232 letters leave a single byte free, too little for its
    // 3 bytes, so it is dropped whole.
    const Case cases[] = {
        {"short name whole", QStringLiteral("ORDERS"), QStringLiteral("ORDERS")},
        {"exactly the room", QString(room, u'a'), QString(room, u'a')},
        {"one byte over", QString(room + 1, u'a'), QString(room, u'a')},
        {"80 CJK characters", QString(80, u'订'), QString(77, u'订')},
        {"no half of a pair", emoji.repeated(59), emoji.repeated(58)},
        {"a wide character that does not fit is left out", QString(room - 1, u'a') + u'订', QString(room - 1, u'a')},
        {"empty", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString fitted = FitFileNameBytes(prefix, c.name, suffix);
        EXPECT_EQ(fitted, c.fitted);
        EXPECT_LE((prefix + fitted + suffix).toUtf8().size(), 255);
    }
}

TEST(QueryFileNameMembers, DelegateToTheFreeFunctions)
{
    // No Init is called, so these members must work on a control without a connection or a query.
    Query query;
    QString path;
    QString extension;
    EXPECT_EQ(query.TrimFilename(QStringLiteral("/a/b.c"), true, true, path, extension), QStringLiteral("b"));
    EXPECT_EQ(path, QStringLiteral("/a/"));
    EXPECT_EQ(extension, QStringLiteral("c"));

    QString name = QStringLiteral("[ORDERS]");
    EXPECT_EQ(query.GetRightFileName(name), QStringLiteral("ORDERS"));
    EXPECT_EQ(name, QStringLiteral("ORDERS"));
    // Cleaning a name that is already clean changes nothing, so the second pass returns false.
    EXPECT_FALSE(query.RightFileName(name));
    name = QStringLiteral("a*");
    EXPECT_TRUE(query.RightFileName(name, 10));
    EXPECT_EQ(name, QStringLiteral("a"));
}

} // namespace
