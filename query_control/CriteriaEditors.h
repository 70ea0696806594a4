#pragma once

#include "Ado.h"
#include "QueryComposition.h"

#include <QObject>
#include <QString>

class CheckBoxW;
class ComboBoxW;
class CommandButtonW;
class DTPicker;
class LabelW;
class QWidget;
class TextBoxW;

namespace querybar {

// The field a list selects after it is filled, when the result has a column of that name.
struct DefaultFields {
    QString text, date, number, boolean;
};

// The criteria editors of the bar: creates the twenty children on the bar at their design places,
// handles the operator lists, the yes/no list and the number boxes, and hands out what they hold.
// The three buttons only raise requests; the bar decides what a request does.
class CriteriaEditors : public QObject {
    Q_OBJECT

public:
    // The children are the bar's own: they live and die with it.
    explicit CriteriaEditors(QWidget* bar);

    CriteriaInputs Inputs() const;

    // Empties every editor and puts each list back to its first choice; a failing step is skipped.
    void Reset();

    // Sorts rs's columns into the four field lists by kind (a text column that its table declares
    // as a date goes to the date list), enables each row that has a column and selects the default.
    void FillFieldLists(const ado::RecordsetPtr& rs, const ado::ConnectionPtr& cnn, const QString& tableName,
                        const DefaultFields& defaults);

    // The count of a run; the export button is enabled for a non-empty result that may be exported.
    void ShowCount(qint64 count, bool allowExport);
    // A failed run: the count shows the failure and a box shows the error and the statement.
    void ShowError(qint32 number, const QString& description, const QString& statement);

    CommandButtonW* QueryButton() const { return btnQuery; }
    CommandButtonW* ExportButton() const { return btnExport; }
    CommandButtonW* ClearButton() const { return btnClear; }
    ComboBoxW* TextField() const { return cboTextField; }
    ComboBoxW* DateField() const { return cboDateField; }
    ComboBoxW* NumberField() const { return cboNumberField; }
    ComboBoxW* BooleanField() const { return cboBooleanField; }
    TextBoxW* Text() const { return txtText; }
    TextBoxW* NumberFrom() const { return txtNumberFrom; }
    TextBoxW* NumberEnd() const { return txtNumberEnd; }
    DTPicker* DTPickerFrom() const { return dtpDTPickerFrom; }
    DTPicker* DTPickerEnd() const { return dtpDTPickerEnd; }
    CheckBoxW* BooleanChk() const { return chkBoolean; }

Q_SIGNALS:
    void QueryRequested();
    void ClearRequested();
    void ExportRequested();

private:
    void CreateChildren(QWidget* bar);
    void Initialize();
    void cboDateOperator_Click();
    void cboNumberOperator_Click();
    void cboBooleanField_Click();

    ComboBoxW* cboTextField = nullptr;
    ComboBoxW* cboTextOperator = nullptr;
    TextBoxW* txtText = nullptr;
    ComboBoxW* cboNumberField = nullptr;
    ComboBoxW* cboNumberOperator = nullptr;
    TextBoxW* txtNumberFrom = nullptr;
    LabelW* NumberTo_LabelW = nullptr;
    TextBoxW* txtNumberEnd = nullptr;
    CommandButtonW* btnQuery = nullptr;
    ComboBoxW* cboDateField = nullptr;
    ComboBoxW* cboDateOperator = nullptr;
    DTPicker* dtpDTPickerFrom = nullptr;
    LabelW* DateTo_LabelW = nullptr;
    DTPicker* dtpDTPickerEnd = nullptr;
    ComboBoxW* cboBooleanField = nullptr;
    ComboBoxW* cmbBooleanOperator = nullptr;
    CheckBoxW* chkBoolean = nullptr;
    LabelW* CountRst_LabelW = nullptr;
    CommandButtonW* btnExport = nullptr;
    CommandButtonW* btnClear = nullptr;
};

} // namespace querybar
