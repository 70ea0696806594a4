#pragma once

#include "Ado.h"
#include "Fixtures.h"
#include "LabelW.h"
#include "MessageBoxRecorder.h"
#include "Query.h"
#include "QueryDriver.h"
#include "VBFlexGrid.h"

#include <QStringView>
#include <gtest/gtest.h>
#include <vector>

// A query control above a recordset grid, driven as a person would, with every message box
// recorded. The fixture of a backend only opens cn_.
class QueryRunFixture : public ::testing::Test {
protected:
    template <typename T> T* Child(const char* name) const { return driver_.Child<T>(name); }
    ComboBoxW* List(const char* name) const { return driver_.List(name); }
    QString Caption() const { return Child<LabelW>("CountRst_LabelW")->Caption(); }
    qint64 Run() { return driver_.Run(); }
    void Select(const char* list, QStringView item) { driver_.Select(list, item.toString()); }

    // One number criterion on the bar over all of source finds the records that the same condition
    // finds in plain SQL, and shows no message.
    void ExpectNumberCriterionFindsWhatSqlFinds(const QString& source, const QString& column, const QString& op,
                                                const QString& value)
    {
        const qint64 expected = fixtures::OpenClient(cn_, QStringLiteral("SELECT * FROM [") + source + QStringLiteral("] WHERE [")
                                                              + column + QStringLiteral("] ") + op + u' ' + value)
                                    ->RecordCount();
        ASSERT_GT(expected, 0);
        ASSERT_TRUE(query_.Init(QStringLiteral("SELECT * From  [") + source + u']', cn_, &grid_));
        Select("cboNumberField", column);
        Select("cboNumberOperator", op);
        Child<TextBoxW>("txtNumberFrom")->SetText(value);
        EXPECT_EQ(Run(), expected);
        EXPECT_TRUE(boxes_.empty());
    }

    ado::ConnectionPtr cn_;
    Query query_;
    QueryDriver driver_{query_};
    VBFlexGrid grid_;
    MessageBoxRecorder recorder_;
    std::vector<messagebox::Request>& boxes_ = recorder_.boxes;
    QStringList& events_ = driver_.events;
    ado::RecordsetPtr& last_ = driver_.last;
};
