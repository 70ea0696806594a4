/*
 * Feeds the values of a recordset, row by row, into one Checksum and prints it on a verifying run.
 * The variant's type picks the Checksum method, so a whole number delivered as a double hashes
 * differently from the same number delivered as an integer.
 */
#include "RecordsetChecksum.h"

#include "OleDate.h"

namespace bench {

void AddValue(Checksum& sum, const runtime::Variant& value)
{
    QByteArray text;
    switch (value.Type()) {
    case runtime::vbEmpty:
    case runtime::vbNull: sum.Null(); return;
    case runtime::vbBoolean: sum.Integer(value.ToBool() ? 1 : 0); return;
    case runtime::vbByte:
    case runtime::vbInteger:
    case runtime::vbLong:
    case runtime::vbLongLong: sum.Integer(value.ToInt64()); return;
    case runtime::vbSingle:
    case runtime::vbDouble: sum.Real(value.ToDouble()); return;
    case runtime::vbDate: text = runtime::FormatOleDate(value.DateValue()).toUtf8(); break;
    default: text = value.ToString().toUtf8(); break;
    }
    sum.Text(text.constData(), size_t(text.size()));
}

void PrintChecksumIfVerifying(const ado::Recordset& rs)
{
    // Leaves before reading a value, so timed runs do not pay for the checksum.
    if (!Verifying())
        return;
    Checksum sum;
    const qsizetype fields = qsizetype(rs.FieldInfos().size());
    for (qint64 r = 0; r < rs.RecordCount(); ++r) {
        for (qsizetype f = 0; f < fields; ++f)
            AddValue(sum, rs.ValueAt(r, f));
        sum.EndRow();
    }
    sum.Print();
}

} // namespace bench
