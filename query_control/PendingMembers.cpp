// Temporary: members not written yet. Each is removed when its real definition lands.
#include "Query.h"

void Query::CreateChildren() {}
void Query::UserControl_Initialize() {}
void Query::cboDateOperator_Click() {}
void Query::cboNumberOperator_Click() {}
void Query::cboBooleanField_Click() {}
void Query::txtNumberFrom_LostFocus() {}
void Query::txtNumberEnd_LostFocus() {}
void Query::btnExport_Click() {}
QString Query::TrimFilename(const QString&, bool, bool, QString*, QString*) const { return {}; }
QString Query::GetRightFileName(QString&, qint16) const { return {}; }
bool Query::RightFileName(QString&, qint16) const { return false; }
#include "FillFlexGrid.h"
#include "MsgBoxTimeout.h"
#include "TableNames.h"
QStringList GetTableNames(const QString&) { return {}; }
int MsgBoxTimeout(const QString&, int, const QString&, int, int, QWidget*) { return 0; }
bool FillFlexGrid(QObject*, const ado::RecordsetPtr&) { return true; }
