/*
 * Serves a two-dimensional variant array from a column store that is either its own or shared with
 * other holders. Reads go through StoreIndex, which undoes a transposition and adds the record
 * offset. Set calls Detach first, so a write lands in cells that no other array sees.
 */
#include "Array2D.h"

namespace ado {

Array2D::Array2D(qsizetype count1, qsizetype count2) : count1_(count1), count2_(count2)
{
    auto store = std::make_shared<RecordStore>(count1);
    for (qsizetype r = 0; r < count2; ++r) {
        for (qsizetype c = 0; c < count1; ++c)
            store->Column(c).Append(runtime::Variant());
        store->CommitRow();
    }
    own_ = store;
    store_ = store;
}

Array2D Array2D::OverRecords(std::shared_ptr<const RecordStore> store, qsizetype firstRecord,
                             qsizetype recordCount)
{
    Array2D array;
    array.count1_ = store->ColumnCount();
    array.count2_ = recordCount;
    array.firstRecord_ = firstRecord;
    array.store_ = std::move(store);
    return array;
}

std::pair<qsizetype, qsizetype> Array2D::StoreIndex(qsizetype index1, qsizetype index2) const
{
    // With firstRecord_ 5, the element (1, 2) is column 1, row 7; after transposing, (2, 1)
    // reaches the same cell.
    return transposed_ ? std::pair{index2, firstRecord_ + index1} : std::pair{index1, firstRecord_ + index2};
}

runtime::Variant Array2D::At(qsizetype index1, qsizetype index2) const
{
    const auto [column, row] = StoreIndex(index1, index2);
    return store_->Column(column).At(row);
}

bool Array2D::IsNullAt(qsizetype index1, qsizetype index2) const
{
    const auto [column, row] = StoreIndex(index1, index2);
    return store_->Column(column).IsNullAt(row);
}

void Array2D::Detach()
{
    if (own_ && own_.use_count() == 2)
        return; // own_ and store_ are the only holders
    // The store keeps its columns as fields whichever way the indices are swapped, so a transposed
    // array has its field count in count2_.
    const qsizetype columns = transposed_ ? count2_ : count1_;
    const qsizetype rows = transposed_ ? count1_ : count2_;
    auto copy = std::make_shared<RecordStore>(columns);
    for (qsizetype r = 0; r < rows; ++r) {
        for (qsizetype c = 0; c < columns; ++c)
            copy->Column(c).Append(store_->Column(c).At(firstRecord_ + r));
        copy->CommitRow();
    }
    own_ = copy;
    store_ = copy;
    firstRecord_ = 0;
}

void Array2D::Set(qsizetype index1, qsizetype index2, const runtime::Variant& value)
{
    Detach();
    // This has to follow Detach, which resets firstRecord_ to 0 and would make an earlier row
    // number wrong.
    const auto [column, row] = StoreIndex(index1, index2);
    own_->Column(column).Set(row, value);
}

Array2D Array2D::Transposed() const
{
    Array2D array = *this;
    std::swap(array.count1_, array.count2_);
    array.transposed_ = !transposed_;
    // Without own_, the first Set on the result is forced to copy the cells.
    array.own_.reset();
    return array;
}

} // namespace ado
