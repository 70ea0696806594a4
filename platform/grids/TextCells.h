#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

// The texts of a table of cells, kept compactly: 8 bytes a cell, the characters in large blocks
// shared by all cells (one byte each for a text within Latin-1, two otherwise). An empty cell holds
// nothing else. A replaced text leaves its old characters behind until they outweigh the live ones;
// then the blocks are rebuilt.
class TextCells {
public:
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    // Cells that remain keep their text; added cells are empty.
    void Resize(int rows, int cols);
    QString Text(int row, int col) const;
    void SetText(int row, int col, QStringView text);
    // Empties every cell.
    void Clear();

private:
    size_t Index(int row, int col) const { return size_t(row) * size_t(cols_) + size_t(col); }
    quint64 Store(QStringView text);
    QString Read(quint64 packed) const;
    void Forget(quint64 packed);
    void CompactIfWasteful();

    std::vector<quint64> cells_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0; // bytes used in the last block
    std::vector<QString> longTexts_;
    size_t liveBytes_ = 0;
    size_t wastedBytes_ = 0;
    int rows_ = 0;
    int cols_ = 0;
};
