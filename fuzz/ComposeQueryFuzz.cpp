// The filtered statement from random field names, operators and values. Values never reach the
// statement's text: composed twice, with the fuzzer's values and with others that leave the same
// criteria set, the statement is the same, and a mark carried only by the values never shows in it.
// Every value is in queryParams under the name the statement uses for it.
#include "FuzzText.h"
#include "Blanks.h"
#include "NamedParameters.h"
#include "Numbers.h"
#include "QueryComposition.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>

using namespace querybar;

namespace {

// A private-use character that only the values carry.
constexpr char16_t kValueMark = 0xE000;

QString Text(FuzzedDataProvider& input)
{
    QString text = fuzz::TextFromBytes(input.ConsumeRandomLengthString(64));
    text.remove(QChar(kValueMark));
    return text;
}

CriteriaInputs Criteria(FuzzedDataProvider& input)
{
    CriteriaInputs c;
    c.textFieldIndex = input.ConsumeIntegralInRange(-1, 3);
    c.textField = Text(input);
    c.textOperator = Text(input);
    c.text = Text(input);
    c.dateFieldIndex = input.ConsumeIntegralInRange(-1, 3);
    c.dateField = Text(input);
    c.dateOperator = input.ConsumeBool() ? QStringLiteral("BETWEEN") : Text(input);
    c.dateFrom = input.ConsumeFloatingPoint<double>();
    c.dateTo = input.ConsumeFloatingPoint<double>();
    c.numberFieldIndex = input.ConsumeIntegralInRange(-1, 3);
    c.numberField = Text(input);
    c.numberOperator = input.ConsumeBool() ? QStringLiteral("BETWEEN") : Text(input);
    c.numberFrom = Text(input);
    c.numberTo = Text(input);
    c.booleanFieldIndex = input.ConsumeIntegralInRange(-1, 3);
    c.booleanField = Text(input);
    c.booleanOperator = Text(input);
    c.ticked = input.ConsumeBool();
    return c;
}

// Other values that leave the same criteria set: a text that is still blank or not, numbers that
// still pass the numeric test or not, other dates.
CriteriaInputs OtherValues(CriteriaInputs c)
{
    if (!TrimBlanks(c.text).isEmpty())
        c.text = QChar(kValueMark) + c.text + QChar(kValueMark);
    c.numberFrom = IsNumericText(c.numberFrom) ? QStringLiteral("7") : QString();
    c.numberTo = IsNumericText(c.numberTo) ? QStringLiteral("-3.5") : QString();
    c.dateFrom = c.dateFrom + 1.5;
    c.dateTo = c.dateTo - 2.25;
    return c;
}

bool SameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

double ExpectedNumber(const QString& text)
{
    return IsNumericText(text) ? LeadingNumber(text) : 0.0;
}

// Each kind has a prefix of its own, so a name is only ever set apart from the base statement's.
QString NameOf(const char16_t* prefix, const QString& field, const QString& base)
{
    return ParameterName(QString::fromUtf16(prefix), field, runtime::OrderedDictionary(), GetParameterNames(base));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString base = Text(input);
    const CriteriaInputs first = Criteria(input);
    const CriteriaInputs second = OtherValues(first);

    const ComposedQuery a = ComposeQuery(base, first);
    const ComposedQuery b = ComposeQuery(base, second);
    const QString& sql = b.statement;

    FUZZ_CHECK(a.statement == b.statement, sql);
    FUZZ_CHECK(!sql.contains(QChar(kValueMark)), sql);
    FUZZ_CHECK(sql.startsWith(base), sql);
    FUZZ_CHECK(a.queryParams.Keys() == b.queryParams.Keys(), sql);

    const runtime::OrderedDictionary& params = b.queryParams;
    const bool textSet = second.textFieldIndex > 0 && !TrimBlanks(second.text).isEmpty();
    const QString textKey = NameOf(u"p_", second.textField, base);
    FUZZ_CHECK(params.Exists(textKey) == textSet, sql);
    if (textSet) {
        const bool like = second.textOperator == u"LIKE" || second.textOperator == u"NOT LIKE";
        const QString bound = like ? QString(u'%' + second.text + u'%') : second.text;
        FUZZ_CHECK(params.Item(textKey).Text() == bound, sql);
    }

    const QString numberKey = NameOf(u"nFrom_", second.numberField, base);
    if (params.Exists(numberKey)) {
        FUZZ_CHECK(SameNumber(params.Item(numberKey).ToDouble(), ExpectedNumber(second.numberFrom)), sql);
        FUZZ_CHECK(SameNumber(a.queryParams.Item(numberKey).ToDouble(), ExpectedNumber(first.numberFrom)), sql);
    }
    const QString dateKey = NameOf(u"dFrom_", second.dateField, base);
    FUZZ_CHECK(params.Exists(dateKey) == (second.dateFieldIndex > 0), sql);
    if (params.Exists(dateKey))
        FUZZ_CHECK(SameNumber(params.Item(dateKey).DateValue(), second.dateFrom), sql);

    // With no "@" in the base statement, the fields or the operators, the statement names exactly
    // the bound parameters, in the order they were added.
    bool plainNames = !base.contains(u'@');
    const auto checkName = [&](int index, const QString& field, const QString& op) {
        if (index > 0)
            plainNames = plainNames && !field.contains(u'@') && !op.contains(u'@');
    };
    checkName(second.textFieldIndex, second.textField, second.textOperator);
    checkName(second.dateFieldIndex, second.dateField, second.dateOperator);
    checkName(second.numberFieldIndex, second.numberField, second.numberOperator);
    checkName(second.booleanFieldIndex, second.booleanField, second.booleanOperator);
    if (plainNames)
        FUZZ_CHECK(GetParameterNames(sql).Keys() == params.Keys(), sql);
    return 0;
}
