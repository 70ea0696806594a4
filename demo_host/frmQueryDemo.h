#pragma once

#include "Ado.h"

#include <QString>
#include <QWidget>

class ComboBoxW;
class LabelW;
class ListBoxW;
class Query;
class TextBoxW;
class VBFlexGrid;

// The program's window: opens the local database or the remote server, lists its tables and views,
// and hands the one chosen to the query bar above the grid. The start-up road (Load) runs inside the
// constructor, so the first table is in the grid before the window is first shown.
class frmQueryDemo : public QWidget {
    Q_OBJECT
public:
    explicit frmQueryDemo(QWidget* parent = nullptr);
    ~frmQueryDemo() override;

    // 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;
    // The client area in pixels.
    int ScaleWidth() const { return width(); }
    int ScaleHeight() const { return height(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void Form_Load();
    void Form_Resize();
    void DBType_ComboBoxW_Click();
    void Table_ListBoxW_Click();
    void View_ListBoxW_Click();
    // The body that the two list handlers share.
    void ShowChosenName(ListBoxW* chosen, ListBoxW* other, bool allowExport);

    ado::ConnectionPtr GetAccessCn() const;
    // Opens the local database, or tells the user why it cannot and gives none.
    ado::ConnectionPtr OpenLocalOrReport() const;
    QString GetSQLServerIP() const;
    ado::ConnectionPtr GetSQLServerCn() const;
    void LoadTableList(const ado::ConnectionPtr& cn, QObject* list, bool clearFirst) const;
    void LoadViewList(const ado::ConnectionPtr& cn, QObject* list, bool clearFirst) const;

    Query* Query1 = nullptr;
    VBFlexGrid* grdList = nullptr;
    ListBoxW* Table_ListBoxW = nullptr;
    ListBoxW* View_ListBoxW = nullptr;
    LabelW* Table_LabelW = nullptr;
    LabelW* View_LabelW = nullptr;
    ComboBoxW* DBType_ComboBoxW = nullptr;
    LabelW* LabelW1 = nullptr;
    TextBoxW* txtNotes = nullptr;

    ado::ConnectionPtr Cn;
    QString ServerIP;
};
