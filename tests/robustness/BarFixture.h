#pragma once

#include "Ado.h"
#include "MessageBoxRecorder.h"
#include "Query.h"
#include "ScopedEnvironment.h"
#include "VBFlexGrid.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// A query bar on a real SQLite file whose table and columns carry CJK and emoji names, bound to a
// recordset grid, with every message box recorded instead of shown.
class BarFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Init on the base statement of the fixture's table, export allowed.
    void InitBar();
    // ExecQuery; the record count of the new result, or -1 when the run raised no QueryExecuted.
    qint64 Run();
    // A field list's item chosen by its text.
    void Choose(const char* list, const QString& item);
    void SetEditor(const char* editor, const QString& text);
    QString Caption();
    // The prompt of the only box shown since the last call, or "" with a test failure.
    QString OnlyBox();

    template <typename T> T* Child(const char* name)
    {
        return bar.findChild<T*>(QString::fromLatin1(name));
    }

    QTemporaryDir temp;
    QString database;
    ado::ConnectionPtr connection;
    Query bar;
    VBFlexGrid grid;
    MessageBoxRecorder recorder;
    std::vector<messagebox::Request>& boxes = recorder.boxes;
    // The trash goes into the temporary folder while the test runs.
    std::optional<ScopedEnvironment> dataHome;
    ado::RecordsetPtr lastResult;
};

// The fixture's table: "订单😀" with the columns 名称, 数量, 日期, 已付 and "备注😀".
QString TableName();
// A value of the 名称 column that holds quotes, "]", "--", CJK, emoji and then a NUL.
QString HostileName();
