#pragma once

#include "QueryRunFixture.h"
#include "ScopedEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// A query bar on a real SQLite file whose table and columns carry CJK and emoji names, bound to a
// recordset grid, with every message box recorded instead of shown; the program's folder and the
// trash in a temporary folder.
class BarFixture : public QueryRunFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Init on the base statement of the fixture's table, export allowed.
    void InitBar();
    void SetEditor(const char* editor, const QString& text);
    // The prompt of the only box shown since the last call, or "" with a test failure.
    QString OnlyBox();

    QTemporaryDir temp;
    QString database;
    // The trash goes into the temporary folder while the test runs.
    std::optional<ScopedEnvironment> dataHome;
};

// The fixture's table: "订单😀" with the columns 名称, 数量, 日期, 已付 and "备注😀".
QString TableName();
// A value of the 名称 column that holds quotes, "]", "--", CJK, emoji and then a NUL.
QString HostileName();
