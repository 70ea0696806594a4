#pragma once

#include "MessageBoxRecorder.h"
#include "frmQueryDemo.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ComboBoxW;
class ListBoxW;
class Query;
class TextBoxW;
class VBFlexGrid;

// A temporary program folder holding copies of the sample databases, and every message box the
// window asks for, seen instead of shown.
class DemoFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString FilePath(const QString& name) const;
    // Replaces the rows of the address table in the folder's IP.mdb.
    void SetAddressRows(const QStringList& addresses) const;
    // Replaces the folder's Test.mdb by a database made of the statements.
    void ReplaceTestDatabase(const QStringList& statements) const;

    // The prompts of the boxes asked for since the test began or last forgot them.
    QStringList Messages() const { return recorder_.Prompts(); }
    void ForgetMessages() { recorder_.boxes.clear(); }

private:
    QTemporaryDir folder_;
    MessageBoxRecorder recorder_;
};

// The window's controls, found by name as a host's code would.
struct DemoControls {
    explicit DemoControls(frmQueryDemo& window);

    Query* query;
    VBFlexGrid* grid;
    ListBoxW* tables;
    ListBoxW* views;
    ComboBoxW* source;
    TextBoxW* notes;
    QWidget* exportButton;
    QWidget* tableLabel;
    QWidget* viewLabel;

    // Records in the grid (the fixed header row not counted).
    int GridRecords() const;
    // The text of a grid cell: row 0 is the header row, column 1 the first field.
    QString GridText(int row, int col) const;
};
