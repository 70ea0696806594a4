// Temporary: members not written yet. Each is removed when its real definition lands.
#include "Query.h"

void Query::CreateChildren() {}
void Query::UserControl_Initialize() {}
void Query::cboDateOperator_Click() {}
void Query::cboNumberOperator_Click() {}
void Query::cboBooleanField_Click() {}
void Query::txtNumberFrom_LostFocus() {}
void Query::txtNumberEnd_LostFocus() {}
#include "MsgBoxTimeout.h"
int MsgBoxTimeout(const QString&, int, const QString&, int, int, QWidget*) { return 0; }
