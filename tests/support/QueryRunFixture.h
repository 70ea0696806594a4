#pragma once

#include "Ado.h"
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

    ado::ConnectionPtr cn_;
    Query query_;
    QueryDriver driver_{query_};
    VBFlexGrid grid_;
    MessageBoxRecorder recorder_;
    std::vector<messagebox::Request>& boxes_ = recorder_.boxes;
    QStringList& events_ = driver_.events;
    ado::RecordsetPtr& last_ = driver_.last;
};
