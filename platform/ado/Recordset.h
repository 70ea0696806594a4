#pragma once

#include "Array2D.h"
#include "Command.h"
#include "Connection.h"
#include "DataTypes.h"
#include "Provider.h"
#include "Variant.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace ado {

class Recordset;

// One column of a recordset, read and written at the current record.
class Field {
public:
    QString Name() const;
    int Type() const;
    qint64 DefinedSize() const;
    runtime::Variant Value() const;
    void SetValue(const runtime::Variant& value);

private:
    friend class FieldCollection;
    Field(Recordset* recordset, qsizetype index) : recordset_(recordset), index_(index) {}
    Recordset* recordset_;
    qsizetype index_;
};

class FieldCollection {
public:
    qsizetype Count() const;
    Field Item(qsizetype index) const;
    // Raises 3265 (adErrItemNotFound) for a name that is no column; names compare ignoring case.
    Field Item(const QString& name) const;
    // Adds a column to a recordset that is not open yet.
    void Append(const QString& name, int type, qint64 definedSize = 0, int attributes = adFldUnspecified);

private:
    friend class Recordset;
    explicit FieldCollection(Recordset* recordset) : recordset_(recordset) {}
    Recordset* recordset_;
};

class PropertyCollection {
public:
    struct Property {
        runtime::Variant Value;
    };
    // Raises 3265 for a property that the recordset does not have.
    Property& Item(const QString& name);

private:
    friend class Recordset;
    QHash<QString, Property> items_;
};

// A client-side recordset: all rows in memory, an exact RecordCount, usable without its connection.
class Recordset {
public:
    Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    int CursorLocation() const { return cursorLocation_; }
    void SetCursorLocation(int location) { cursorLocation_ = location; }
    int CursorType() const { return cursorType_; }
    int LockType() const { return lockType_; }

    void Open(const QString& source, const ConnectionPtr& activeConnection, int cursorType = -1,
              int lockType = -1, int options = -1);
    void Open(const CommandPtr& source, const ConnectionPtr& activeConnection = nullptr, int cursorType = -1,
              int lockType = -1, int options = -1);
    // With no source: an empty in-memory recordset over the appended fields.
    void Open();
    void Close();
    int State() const { return open_ ? adStateOpen : adStateClosed; }

    qint64 RecordCount() const;
    bool Bof() const;
    bool Eof() const;
    void MoveFirst();
    void MoveNext();
    void MoveLast();

    FieldCollection& Fields() { return fields_; }
    const FieldCollection& Fields() const { return fields_; }

    void AddNew();
    void Update();

    // Rows from the current one, at most `rows` of them (adGetRowsRest for all), as [field, record].
    Array2D GetRows(qint64 rows = adGetRowsRest);

    // A client-side copy of the fields and records, tied to no connection, at its first record. The
    // two share their records until either changes them (a change copies them first), so changing
    // one never changes the other.
    std::shared_ptr<Recordset> DisconnectedCopy() const;

    const ConnectionPtr& ActiveConnection() const { return connection_; }
    void SetActiveConnection(ConnectionPtr connection) { connection_ = std::move(connection); }

    PropertyCollection& Properties() { return properties_; }

    // Direct reads for views and writers that walk every cell.
    const std::vector<FieldInfo>& FieldInfos() const { return fieldInfos_; }
    runtime::Variant ValueAt(qint64 record, qsizetype field) const;
    bool IsNullAt(qint64 record, qsizetype field) const;
    std::shared_ptr<const RecordStore> Store() const { return store_; }

private:
    friend class Field;
    friend class FieldCollection;

    void Load(ResultData&& data, int cursorType, int lockType);
    void RequireOpen() const;
    void RequireCurrentRecord() const;
    RecordStore& WritableStore();

    FieldCollection fields_;
    PropertyCollection properties_;
    std::vector<FieldInfo> fieldInfos_;
    std::shared_ptr<RecordStore> store_;
    ConnectionPtr connection_;
    qint64 position_ = 0;
    int cursorLocation_ = adUseServer;
    int cursorType_ = adOpenForwardOnly;
    int lockType_ = adLockReadOnly;
    bool open_ = false;
};

// Closes a recordset when it is there and open; a recordset for one step ends so.
void CloseIfOpen(const RecordsetPtr& rs);

} // namespace ado

#include <QMetaType>
Q_DECLARE_METATYPE(ado::RecordsetPtr)
