/*
 * Names the numbers by which ADO tells column types, cursors, locks, object states and schema
 * requests apart. They travel as plain int, for example in FieldInfo::type and the arguments of
 * Recordset::Open, so the enumerators are unscoped and convert without a cast. VarTypeOf in
 * Recordset.cpp turns a column type into the variant type that holds its values.
 */
#pragma once

namespace ado {

enum DataTypeEnum : int {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adIDispatch = 9,
    adError = 10,
    adBoolean = 11,
    adVariant = 12,
    adIUnknown = 13,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adUnsignedSmallInt = 18,
    adUnsignedInt = 19,
    adBigInt = 20,
    adUnsignedBigInt = 21,
    adFileTime = 64,
    adGUID = 72,
    adBinary = 128,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adUserDefined = 132,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adChapter = 136,
    adPropVariant = 138,
    adVarNumeric = 139,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205,
    adArray = 0x2000,
};

enum CursorLocationEnum : int { adUseServer = 2, adUseClient = 3 };
// Recordset::Load turns adOpenUnspecified into adOpenForwardOnly, and likewise adLockUnspecified
// into adLockReadOnly.
enum CursorTypeEnum : int { adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockTypeEnum : int { adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum ObjectStateEnum : int { adStateClosed = 0, adStateOpen = 1 };
enum ParameterDirectionEnum : int { adParamInput = 1 };
// GetRows reads a negative count as the rest of the rows.
enum GetRowsOptionEnum : int { adGetRowsRest = -1 };
enum SchemaEnum : int { adSchemaTables = 20 };
enum { adCmdUnspecified = -1, adFldUnspecified = -1, adCriteriaKey = 0 };

} // namespace ado
