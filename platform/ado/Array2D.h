#pragma once

#include "RecordStore.h"
#include "Variant.h"

#include <memory>

namespace ado {

// A two-dimensional array of variants with 0-based bounds. GetRows hands out a view over the
// recordset's own rows, indexed [field, record]; Transposed() swaps the indices without copying.
// Writing to a shared array first gives it cells of its own.
class Array2D {
public:
    // No elements: bounds 0 to -1 in both dimensions.
    Array2D() = default;
    // count1 by count2 elements, all Empty.
    Array2D(qsizetype count1, qsizetype count2);
    static Array2D OverRecords(std::shared_ptr<const RecordStore> store, qsizetype firstRecord,
                               qsizetype recordCount);

    qsizetype LBound(int dimension) const { return 0; }
    qsizetype UBound(int dimension) const { return (dimension == 1 ? count1_ : count2_) - 1; }
    qsizetype Count(int dimension) const { return dimension == 1 ? count1_ : count2_; }

    runtime::Variant At(qsizetype index1, qsizetype index2) const;
    bool IsNullAt(qsizetype index1, qsizetype index2) const;
    void Set(qsizetype index1, qsizetype index2, const runtime::Variant& value);

    Array2D Transposed() const;

private:
    // Cells are kept as [column = field index of the store][row = record offset].
    std::pair<qsizetype, qsizetype> StoreIndex(qsizetype index1, qsizetype index2) const;
    void Detach();

    std::shared_ptr<const RecordStore> store_;
    std::shared_ptr<RecordStore> own_;
    qsizetype firstRecord_ = 0;
    qsizetype count1_ = 0;
    qsizetype count2_ = 0;
    bool transposed_ = false;
};

} // namespace ado
