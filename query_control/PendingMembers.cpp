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
bool Query::Init(const QString&, ado::ConnectionPtr, QObject*, bool, const QString&, const QString&, const QString&,
                 const QString&) { return true; }
bool Query::ExecQuery() { return true; }
void Query::SetFieldRecordset(ado::RecordsetPtr) {}
void Query::btnQuery_Click() {}
void Query::btnClear_Click() {}
void Query::RunQuery() {}
QString Query::BuildTextCondition(const QString&, const QString&, const QString&, runtime::OrderedDictionary&) const { return {}; }
QString Query::BuildDateCondition(const QString&, const QString&, double, double, runtime::OrderedDictionary&) const { return {}; }
QString Query::BuildNumberCondition(const QString&, const QString&, const QString&, const QString&, runtime::OrderedDictionary&) const { return {}; }
QString Query::BuildBooleanCondition(const QString&, QString, bool, runtime::OrderedDictionary&) const { return {}; }
bool Query::FillFieldLists(const ado::RecordsetPtr&, const QString&, const QString&, const QString&, const QString&) { return true; }
