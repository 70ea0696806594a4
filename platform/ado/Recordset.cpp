/*
 * Implements a client-side cursor: a row position over a RecordStore that holds the whole result.
 * Each way of opening ends in Load, which takes over the fields and rows and resets the position.
 * Fields hold no data; they refer back to the recordset and read or write its current row. The
 * store may be shared with arrays from GetRows and with disconnected copies, so writes must go
 * through WritableStore, which makes a private copy first when needed.
 */
#include "Recordset.h"

#include "Error.h"

using runtime::Error;
using runtime::Variant;
namespace err = runtime::err;

namespace ado {
namespace {

// Being noreturn, it may end a method that has a result, as in the lookups by name.
[[noreturn]] void Raise(qint32 number, const QString& description)
{
    throw Error(number, description, QStringLiteral("ADODB.Recordset"));
}

// The variant type in which a column of an ADO type holds its values.
int VarTypeOf(int adoType)
{
    // An unsigned type takes a wider signed one where there is one: 40000 in an adUnsignedSmallInt
    // column exceeds the 16-bit maximum of 32767 and is held as vbLong. Types not listed are held
    // as text.
    switch (adoType) {
    case adSmallInt: case adTinyInt: return runtime::vbInteger;
    case adInteger: case adUnsignedSmallInt: return runtime::vbLong;
    case adBigInt: case adUnsignedInt: case adUnsignedBigInt: return runtime::vbLongLong;
    case adUnsignedTinyInt: return runtime::vbByte;
    case adSingle: return runtime::vbSingle;
    case adDouble: return runtime::vbDouble;
    case adCurrency: return runtime::vbCurrency;
    case adDate: case adDBDate: case adDBTime: case adDBTimeStamp: return runtime::vbDate;
    case adBoolean: return runtime::vbBoolean;
    case adDecimal: case adNumeric: case adVarNumeric: return runtime::vbDecimal;
    case adBinary: case adVarBinary: case adLongVarBinary: return runtime::vbByteArray;
    default: return runtime::vbString;
    }
}

// A value stored into a field takes the field's type, as a typed column converts it.
Variant CoerceToField(const Variant& value, int adoType)
{
    if (value.IsNull() || value.IsEmpty())
        return Variant::Null();
    // A variant field keeps each value with its own type.
    if (adoType == adVariant)
        return value;
    // The variant test has to come before this, since VarTypeOf knows no adVariant and would have
    // the value turned into text.
    const int target = VarTypeOf(adoType);
    if (value.Type() == target)
        return value;
    switch (target) {
    case runtime::vbInteger: return Variant(qint16(value.ToInt64()));
    case runtime::vbLong: return Variant(qint32(value.ToInt64()));
    case runtime::vbLongLong: return Variant(value.ToInt64());
    case runtime::vbByte: return Variant::Byte(quint8(value.ToInt64()));
    case runtime::vbSingle: return Variant(float(value.ToDouble()));
    case runtime::vbDouble: return Variant(value.ToDouble());
    case runtime::vbCurrency:
        // Currency is a count of ten-thousandths: 12.34567 becomes 123456.7, is rounded to 123457
        // and reads as 12.3457.
        return value.Type() == runtime::vbCurrency ? value : Variant::Currency(std::llround(value.ToDouble() * 10000.0));
    case runtime::vbDate: return Variant::Date(value.ToDouble());
    case runtime::vbBoolean: return Variant(value.ToBool());
    case runtime::vbDecimal: return Variant::Decimal(value.ToString());
    case runtime::vbByteArray: return Variant(value.ToBytes());
    default: return Variant(value.ToString());
    }
}

} // namespace

// Name, Type and DefinedSize need no open recordset, because Close keeps the field descriptions.
QString Field::Name() const
{
    return recordset_->fieldInfos_[size_t(index_)].name;
}

int Field::Type() const
{
    return recordset_->fieldInfos_[size_t(index_)].type;
}

qint64 Field::DefinedSize() const
{
    return recordset_->fieldInfos_[size_t(index_)].definedSize;
}

// The row is looked up at each call, so a Field kept across MoveNext gives the value of the new
// record.
Variant Field::Value() const
{
    recordset_->RequireCurrentRecord();
    return recordset_->store_->At(recordset_->position_, index_);
}

void Field::SetValue(const Variant& value)
{
    recordset_->RequireCurrentRecord();
    // The value is converted before Set runs, so a conversion that throws leaves the cell as it
    // was.
    recordset_->WritableStore().Column(index_).Set(recordset_->position_, CoerceToField(value, Type()));
}

qsizetype FieldCollection::Count() const
{
    return qsizetype(recordset_->fieldInfos_.size());
}

Field FieldCollection::Item(qsizetype index) const
{
    if (index < 0 || index >= Count())
        Raise(err::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return Field(recordset_, index);
}

Field FieldCollection::Item(const QString& name) const
{
    // The first match wins: of two columns with the same name, the second can be reached only by
    // index.
    const auto& infos = recordset_->fieldInfos_;
    for (size_t i = 0; i < infos.size(); ++i)
        if (infos[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return Field(recordset_, qsizetype(i));
    Raise(err::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
}

void FieldCollection::Append(const QString& name, int type, qint64 definedSize, int attributes)
{
    // The store gets its number of columns when the recordset opens, so a field added later would
    // have no cells.
    if (recordset_->open_)
        Raise(err::ObjectOpen, QStringLiteral("Operation is not allowed when the object is open."));
    recordset_->fieldInfos_.push_back({name, type, definedSize});
}

PropertyCollection::Property& PropertyCollection::Item(const QString& name)
{
    // Keys are compared one by one so that case is ignored. An unknown name raises an error and is
    // not added.
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    Raise(err::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
}

Recordset::Recordset() : fields_(this)
{
    properties_.items_.insert(QStringLiteral("Update Criteria"), {Variant(qint32(2))});
}

// Null rows, as passed by the Open without a source, become an empty store with one column for
// each field. The fields must be in place before that, since their count sizes the store. Position
// 0 is the first record, or BOF and EOF at once when there is none.
void Recordset::Load(ResultData&& data, int cursorType, int lockType)
{
    fieldInfos_ = std::move(data.fields);
    store_ = data.rows ? std::move(data.rows) : std::make_shared<RecordStore>(qsizetype(fieldInfos_.size()));
    position_ = 0;
    cursorType_ = cursorType == adOpenUnspecified ? adOpenForwardOnly : cursorType;
    lockType_ = lockType == adLockUnspecified ? adLockReadOnly : lockType;
    open_ = true;
}

void Recordset::Open(const QString& source, const ConnectionPtr& activeConnection, int cursorType, int lockType,
                     int options)
{
    if (open_)
        Raise(err::ObjectOpen, QStringLiteral("Operation is not allowed when the object is open."));
    if (!activeConnection)
        Raise(err::InvalidConnection, QStringLiteral("The connection cannot be used to perform this operation. It is either closed or invalid in this context."));
    // The statement runs before any member changes, so when it fails the recordset stays closed
    // with its earlier fields.
    ResultData data = activeConnection->OpenProvider().Execute(source, {});
    connection_ = activeConnection;
    Load(std::move(data), cursorType, lockType);
}

void Recordset::Open(const CommandPtr& source, const ConnectionPtr& activeConnection, int cursorType, int lockType,
                     int options)
{
    if (open_)
        Raise(err::ObjectOpen, QStringLiteral("Operation is not allowed when the object is open."));
    if (!source)
        Raise(err::InvalidArgument, QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another."));
    // A connection passed in takes precedence over the command's own.
    const ConnectionPtr connection = activeConnection ? activeConnection : source->ActiveConnection();
    if (!connection)
        Raise(err::InvalidConnection, QStringLiteral("The connection cannot be used to perform this operation. It is either closed or invalid in this context."));
    std::vector<BoundParameter> parameters;
    const ParameterCollection& given = source->Parameters();
    parameters.reserve(size_t(given.Count()));
    // The order of the collection is kept, because the provider binds parameters by position and
    // not by name.
    for (qsizetype i = 0; i < given.Count(); ++i) {
        const Parameter& p = *given.Item(i);
        parameters.push_back({p.Name, p.Type, p.Size, p.Value});
    }
    ResultData data = connection->OpenProvider().Execute(source->CommandText(), parameters);
    connection_ = connection;
    Load(std::move(data), cursorType, lockType);
}

void Recordset::Open()
{
    if (open_)
        Raise(err::ObjectOpen, QStringLiteral("Operation is not allowed when the object is open."));
    // Opens without a data source on the fields appended so far; they move into the ResultData and
    // Load moves them back.
    Load(ResultData{std::move(fieldInfos_), nullptr}, adOpenStatic, adLockBatchOptimistic);
}

// Shares the rows with this recordset, and cells are copied only when one of the two writes. The
// copy has no connection and starts at its first record, wherever this one stands.
std::shared_ptr<Recordset> Recordset::DisconnectedCopy() const
{
    RequireOpen();
    auto copy = std::make_shared<Recordset>();
    copy->SetCursorLocation(adUseClient);
    copy->Load(ResultData{fieldInfos_, store_}, adOpenStatic, adLockBatchOptimistic);
    return copy;
}

void Recordset::Close()
{
    RequireOpen();
    open_ = false;
    // Drops only this recordset's share of the rows; an array from GetRows or a disconnected copy
    // keeps them alive.
    store_.reset();
    connection_.reset();
    position_ = 0;
}

void Recordset::RequireOpen() const
{
    if (!open_)
        Raise(err::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

void Recordset::RequireCurrentRecord() const
{
    // Must come first, since a closed recordset has no store to ask for its row count.
    RequireOpen();
    if (position_ < 0 || position_ >= store_->RowCount())
        Raise(err::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record."));
}

// Copies the whole store when anyone else holds it, so that their view does not change. This can
// replace store_, so a reference to the store taken earlier must not be used afterwards.
RecordStore& Recordset::WritableStore()
{
    if (store_.use_count() > 1)
        store_ = std::make_shared<RecordStore>(*store_);
    return *store_;
}

qint64 Recordset::RecordCount() const
{
    RequireOpen();
    return store_->RowCount();
}

bool Recordset::Bof() const
{
    RequireOpen();
    // An empty recordset is at BOF and EOF together, whatever the position.
    return store_->RowCount() == 0 || position_ < 0;
}

bool Recordset::Eof() const
{
    RequireOpen();
    return store_->RowCount() == 0 || position_ >= store_->RowCount();
}

void Recordset::MoveFirst()
{
    RequireOpen();
    position_ = 0;
}

void Recordset::MoveLast()
{
    RequireOpen();
    // The lower bound keeps an empty recordset at 0 instead of -1.
    position_ = qMax<qint64>(0, store_->RowCount() - 1);
}

void Recordset::MoveNext()
{
    RequireOpen();
    if (Eof())
        Raise(err::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record."));
    // Stepping off the last record is allowed once: with 3 records the position goes from 2 to 3,
    // where Eof is true, and the next call raises an error.
    ++position_;
}

// The new row is in the store at once, Null in each field, and becomes the current record for the
// SetValue calls that follow.
void Recordset::AddNew()
{
    RequireOpen();
    WritableStore().AppendNullRow();
    position_ = store_->RowCount() - 1;
}

void Recordset::Update()
{
    // SetValue has already written each value into the store, so only the check for a current
    // record remains.
    RequireCurrentRecord();
}

// A negative count takes all remaining records, and one that is too large is cut to what is left:
// at position 4 of 10, GetRows(20) gives 6 records and leaves the position at 10, which is EOF.
// The array is a view of the shared store, and a later write to this recordset copies the store
// first, so the array keeps its values.
Array2D Recordset::GetRows(qint64 rows)
{
    RequireCurrentRecord();
    const qint64 available = store_->RowCount() - position_;
    const qint64 count = rows < 0 ? available : qMin(rows, available);
    Array2D array = Array2D::OverRecords(store_, position_, count);
    position_ += count;
    return array;
}

// Reads any record without moving the position. Nothing is checked here: the recordset must be
// open, and both indexes must be in range.
Variant Recordset::ValueAt(qint64 record, qsizetype field) const
{
    return store_->At(record, field);
}

// Looks only at the cell's tag, so no text is decoded; the same preconditions hold as for ValueAt.
bool Recordset::IsNullAt(qint64 record, qsizetype field) const
{
    return store_->Column(field).IsNullAt(record);
}

// Accepts a null or closed recordset, on which Close itself could not be called or would raise an
// error.
void CloseIfOpen(const RecordsetPtr& rs)
{
    if (rs && rs->State() == adStateOpen)
        rs->Close();
}

} // namespace ado
