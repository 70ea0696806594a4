#pragma once

#include "Query.h"

#include <QStringList>
#include <gtest/gtest.h>

// Drives a query control as a person would: finds its children by name, picks list items, runs the
// query, and records the events the control raises.
class QueryDriver {
public:
    explicit QueryDriver(Query& query) : query_(query)
    {
        QObject::connect(&query_, &Query::QueryExecuted, &context_, [this](ado::RecordsetPtr& rs) {
            events.append(QStringLiteral("executed"));
            last = rs;
        });
        QObject::connect(&query_, &Query::QueryCleared, &context_, [this] { events.append(QStringLiteral("cleared")); });
    }

    template <typename T> T* Child(const char* name) const { return query_.findChild<T*>(QString::fromLatin1(name)); }
    ComboBoxW* List(const char* name) const { return Child<ComboBoxW>(name); }

    // Runs the query; the record count of the result it raised, or -1 when it raised none.
    qint64 Run()
    {
        events.clear();
        last.reset();
        query_.ExecQuery();
        return last ? last->RecordCount() : -1;
    }

    // Selects the item of the list whose text is item.
    void Select(const char* list, const QString& item)
    {
        ComboBoxW* box = List(list);
        const int index = box->FindItem(item);
        ASSERT_GE(index, 0) << list << ": " << item.toStdString();
        box->SetListIndex(index);
    }

    QStringList events;
    ado::RecordsetPtr last;

private:
    Query& query_;
    QObject context_;
};
