/*
 * Exports the query bar's result through its button and checks both the box it reports with and
 * the files on disk. A run has to come before the export; SetPath then chooses the target, and
 * without it the file lands in the Files folder under the program's path. Boxes pile up in boxes_,
 * so they are cleared before the next press is counted.
 */
#include "BarFixture.h"

#include "Application.h"
#include "XlsxReadBack.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

namespace {

// A failed ASSERT leaves only this helper and not the calling test, so callers check for a box or
// a file afterwards.
void PressExport(Query& bar)
{
    auto* button = bar.findChild<CommandButtonW*>(QStringLiteral("btnExport"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
}

QStringList Workbooks(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
}

} // namespace

TEST_F(BarFixture, AnEmojiTableNameGivesTheDefaultFileAndEveryValueReadsBack)
{
    InitBar();
    ASSERT_EQ(Run(), 4);
    PressExport(query_);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].prompt.startsWith(QStringLiteral("成功导出到："))) << boxes_[0].prompt.toStdString();

    const QString folder = runtime::AppPath() + QStringLiteral("/Files");
    const QStringList files = Workbooks(folder);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].endsWith(QStringLiteral("_订单😀.xlsx"))) << files[0].toStdString();

    const QJsonObject cells = readback::ReadWorkbook(folder + u'/' + files[0])[u"cells"].toObject();
    EXPECT_EQ(cells[u"E1"].toObject()[u"value"].toString(), QStringLiteral("备注😀"));
    QStringList names;
    // Row 1 holds the column names, so the four records fill rows 2 to 5 in the order they were
    // inserted.
    for (int row = 2; row <= 5; ++row)
        names.append(cells[QStringLiteral("A%1").arg(row)].toObject()[u"value"].toString());
    // A workbook's XML cannot hold NUL; everything else of the value arrives.
    const QString withoutNul = QString(HostileName()).remove(QChar(0));
    EXPECT_EQ(names, (QStringList{QStringLiteral("绿茶"), QStringLiteral("红茶"), QStringLiteral("咖啡"), withoutNul}));
}

TEST_F(BarFixture, TargetsThatCannotBeWrittenAreReportedAndAnEarlierFileStays)
{
    InitBar();
    ASSERT_EQ(Run(), 4);
    const QString good = temp.filePath(QStringLiteral("out/结果.xlsx"));
    query_.SetPath(good);
    PressExport(query_);
    ASSERT_TRUE(QFile::exists(good));
    boxes_.clear();
    const qint64 goodSize = QFileInfo(good).size();

    // A single file name of 100,000 characters is far beyond what common file systems accept.
    QString longName = temp.filePath(QString(100000, u'长')) + QStringLiteral(".xlsx");
    const QString targets[] = {
        QStringLiteral("/proc/book.xlsx"),                   // a file system nobody may write, root included
        QStringLiteral("/proc/新建文件夹/book.xlsx"),        // and a folder that cannot be made there
        temp.filePath(QStringLiteral("out")),               // the folder itself
        temp.filePath(QStringLiteral("a")) + QChar(0) + QStringLiteral("b.xlsx"),
        longName,
    };
    for (const QString& target : targets) {
        SCOPED_TRACE(target.left(60).toStdString());
        query_.SetPath(target);
        PressExport(query_);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].flags, 16);
        // The prompt must repeat the target in full, NUL and long name included; only the text
        // printed on failure is cut to 200 units.
        EXPECT_TRUE(boxes_[0].prompt.startsWith(QStringLiteral("导出Excel失败：") + target)) << boxes_[0].prompt.left(200).toStdString();
        boxes_.clear();
        // A failed export must leave the bar able to query, and this run must not add a box of its
        // own.
        EXPECT_EQ(Run(), 4);
    }
    // An unchanged size and a single workbook in the folder show that no failed export touched the
    // earlier file or left a partial one beside it. Workbooks looks only at the folder itself, not
    // below it.
    EXPECT_EQ(QFileInfo(good).size(), goodSize);
    EXPECT_EQ(Workbooks(temp.filePath(QStringLiteral("out"))), QStringList{QStringLiteral("结果.xlsx")});
    EXPECT_EQ(Workbooks(temp.path()), QStringList());

    query_.SetPath(good);
    PressExport(query_);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].prompt.startsWith(QStringLiteral("成功导出到：")));
}
