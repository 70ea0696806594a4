// The control's interface reached by name at run time, as a host that knows only the names does.
#include "Fixtures.h"
#include "LateBinding.h"
#include "MessageBoxRecorder.h"
#include "Query.h"
#include "VBFlexGrid.h"

#include <QMetaMethod>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using runtime::CallByName;
using runtime::GetByName;
using runtime::SetByName;

namespace {

// Starts at methodOffset so that methods inherited from the Qt base classes stay out. Qt lists a
// method with default arguments once for each argument that can be left out, so equal neighbours
// are folded into one name; a repeat further away would show up twice.
QStringList Names(const QMetaObject& meta, QMetaMethod::MethodType kind)
{
    QStringList names;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // Overloads and defaults of one member stand together.
        if (method.methodType() == kind && (names.isEmpty() || names.back() != QString::fromLatin1(method.name())))
            names << QString::fromLatin1(method.name());
    }
    return names;
}

// Qt's meta-object keeps members in the order of their declaration, so adding, renaming or moving
// a property, invokable method or signal in Query fails this test until the lists below are
// changed with it.
TEST(MembersByName, TheInterfaceListsEveryMemberInItsOrder)
{
    const QMetaObject& meta = Query::staticMetaObject;
    QStringList properties;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        properties << QString::fromLatin1(meta.property(i).name());
    EXPECT_EQ(properties.join(u' '),
              QStringLiteral("Export Query Clear TextField DateField NumberField BooleanField Text NumberFrom NumberEnd "
                             "DTPickerFrom DTPickerEnd BooleanChk AllowExport Path FieldRecordset Name Tag Parent "
                             "Container Left Top Width Height Visible ToolTipText HelpContextID WhatsThisHelpID "
                             "DragIcon DragMode hWndUserControl Font BackColor ForeColor Enabled OLEDropMode"));
    // The kind Method covers invokable methods but not slots, so a member turned into a slot would
    // vanish from this list.
    EXPECT_EQ(Names(meta, QMetaMethod::Method).join(u' '),
              QStringLiteral("Init ExecQuery Drag SetFocus ZOrder Refresh GetRightFileName RightFileName TrimFilename"));
    EXPECT_EQ(Names(meta, QMetaMethod::Signal).join(u' '), QStringLiteral("QueryExecuted QueryCleared"));
}

// Gives each test a fresh control, grid and two-record database. No Init is called here, so a test
// decides itself how many arguments the control gets.
class ByName : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir_.path() + QStringLiteral("/茶.db");
        fixtures::MakeSqliteDatabase(path, {QStringLiteral("CREATE TABLE 茶 (名称 TEXT, 价格 DOUBLE)"),
                                            QStringLiteral("INSERT INTO 茶 VALUES ('绿茶', 12.5), ('红茶', 30)")});
        cn_ = fixtures::OpenSqlite(path);
    }

    // Declared first and so destroyed last: the database file stays in place until the control and
    // the connection are gone.
    QTemporaryDir dir_;
    ado::ConnectionPtr cn_;
    Query query_;
    VBFlexGrid grid_;
    MessageBoxRecorder recorder_;
};

// Init takes any number of its arguments from the first on; the rest take their defaults.
TEST_F(ByName, InitTakesItsArgumentsAndDefaultsAndExecQueryRuns)
{
    const QString sql = QStringLiteral("SELECT * FROM 茶");
    EXPECT_TRUE(CallByName(&query_, "Init", {sql}).toBool());
    // ExecQuery returns true even though the missing connection stops it, so the recorded message
    // box is what tells the outcome.
    EXPECT_TRUE(CallByName(&query_, "ExecQuery").toBool());
    ASSERT_EQ(recorder_.boxes.size(), 1u);
    EXPECT_EQ(recorder_.boxes[0].prompt, QStringLiteral("请先设置数据库连接"));

    const QVariant cn = QVariant::fromValue(cn_);
    // Wrapped as a plain QObject pointer, so the call carries no grid class and Init has to
    // recognise the object by itself.
    const QVariant grid = QVariant::fromValue<QObject*>(&grid_);
    EXPECT_TRUE(CallByName(&query_, "Init", {sql, cn, grid, true, QStringLiteral("名称"), QStringLiteral("价格"),
                                             QString(), QString()}).toBool());
    EXPECT_EQ(query_.TextField()->Text(), QStringLiteral("名称"));
    EXPECT_EQ(query_.NumberField()->Text(), QStringLiteral("价格"));
    EXPECT_TRUE(CallByName(&query_, "ExecQuery").toBool());
    // Two records and the header row.
    EXPECT_EQ(grid_.Rows(), 3);
    EXPECT_TRUE(GetByName(&query_, "AllowExport").toBool());

    // Arguments left out go back to their defaults instead of keeping the values of the previous
    // Init: export is off again and the text field returns to the empty item at index 0.
    EXPECT_TRUE(CallByName(&query_, "Init", {sql, cn, grid}).toBool());
    EXPECT_FALSE(GetByName(&query_, "AllowExport").toBool());
    EXPECT_EQ(query_.TextField()->ListIndex(), 0);
}

TEST_F(ByName, FieldRecordsetIsReadAndSetByName)
{
    EXPECT_TRUE(CallByName(&query_, "Init", {QStringLiteral("SELECT * FROM 茶"), QVariant::fromValue(cn_)}).toBool());
    EXPECT_EQ(GetByName(&query_, "FieldRecordset").value<ado::RecordsetPtr>(), nullptr);
    // The condition 1=0 yields no records, only the column description, which is all the field
    // lists need. Its one text column and the empty item make the two entries expected below.
    const ado::RecordsetPtr fields = fixtures::OpenClient(cn_, QStringLiteral("SELECT 名称 FROM 茶 WHERE 1=0"));
    SetByName(&query_, "FieldRecordset", QVariant::fromValue(fields));
    EXPECT_EQ(GetByName(&query_, "FieldRecordset").value<ado::RecordsetPtr>(), fields);
    EXPECT_EQ(query_.TextField()->ListCount(), 2);
}

// The file-name members write their by-reference arguments back to the caller's list.
TEST_F(ByName, FileNameMembersWriteTheirByReferenceArgumentsBack)
{
    // A named list is needed to see what was written back; with a braced list, as in the first
    // TrimFilename call, only the return value can be checked.
    QVariantList name{QStringLiteral("[ORDERS]")};
    EXPECT_EQ(CallByName(&query_, "GetRightFileName", name).toString(), QStringLiteral("ORDERS"));
    EXPECT_EQ(name[0].toString(), QStringLiteral("ORDERS"));

    // Twelve characters against a limit of ten, so the text in the list is cut to its first ten.
    QVariantList cut{QString(12, u'a'), qint16(10)};
    EXPECT_TRUE(CallByName(&query_, "RightFileName", cut).toBool());
    EXPECT_EQ(cut[0].toString(), QString(10, u'a'));

    EXPECT_EQ(CallByName(&query_, "TrimFilename", {QStringLiteral("/a/b.c")}).toString(), QStringLiteral("b.c"));
    // With both flags set the extension leaves the returned name: "/a/b.c" is split into "/a/",
    // "b" and "c", where the call without flags returned "b.c". The path handed in stays as it
    // was.
    QVariantList split{QStringLiteral("/a/b.c"), true, true, QString(), QString()};
    EXPECT_EQ(CallByName(&query_, "TrimFilename", split).toString(), QStringLiteral("b"));
    EXPECT_EQ(split[3].toString(), QStringLiteral("/a/"));
    EXPECT_EQ(split[4].toString(), QStringLiteral("c"));
    EXPECT_EQ(split[0].toString(), QStringLiteral("/a/b.c"));
}

} // namespace
