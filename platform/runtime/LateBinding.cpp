/*
 * Reaches properties and methods of a QObject by name through its meta-object, and turns a null
 * object or a missing member into a runtime error. Property values are converted to the declared
 * type before they are written. Methods are reached in two ways: CallByName tries the overloads in
 * turn and converts the arguments, while IndexOfMethod finds one exact signature for callers that
 * then invoke by index.
 */
#include "LateBinding.h"

#include "Error.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <array>

namespace runtime {
namespace {

[[noreturn]] void NotSupported(const char* member)
{
    throw Error(438, QStringLiteral("Object doesn't support this property or method: ") + QString::fromLatin1(member));
}

void RequireObject(const QObject* object)
{
    if (!object)
        throw Error(err::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
}

} // namespace

QVariant GetByName(QObject* object, const char* property)
{
    RequireObject(object);
    const int index = object->metaObject()->indexOfProperty(property);
    if (index < 0)
        NotSupported(property);
    return object->metaObject()->property(index).read(object);
}

void SetByName(QObject* object, const char* property, const QVariant& value)
{
    RequireObject(object);
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(property);
    if (index < 0 || !meta->property(index).isWritable())
        NotSupported(property);
    QVariant converted = value;
    const QMetaType target = meta->property(index).metaType();
    // The conversion works on a copy and must succeed before the write: text "12" becomes 12 for
    // an int property, while "abc" raises 13.
    if (converted.metaType() != target && !converted.convert(target))
        throw Error(13, QStringLiteral("Type mismatch"));
    meta->property(index).write(object, converted);
}

namespace {

// A parameter declared as a non-const reference: the method may write to the argument.
bool IsByReference(const QMetaMethod& method, int p)
{
    const QByteArray type = method.parameterTypes().value(p);
    return type.endsWith('&') && !type.startsWith("const ");
}

// The type an argument is converted to; for a by-reference parameter, the type it refers to.
QMetaType ParameterType(const QMetaMethod& method, int p)
{
    if (!IsByReference(method, p))
        return method.parameterMetaType(p);
    QByteArray referred = method.parameterTypes().value(p);
    referred.chop(1);
    // Looking up the bare name, int for "int&", gives a type that a QVariant can hold and convert
    // to.
    return QMetaType::fromName(referred);
}

// Calls the first method of the name and argument count whose parameters take the arguments;
// arguments of by-reference parameters receive what the method left in them.
QVariant Call(QObject* object, const char* method, QVariantList& arguments)
{
    RequireObject(object);
    const QMetaObject* meta = object->metaObject();
    const QByteArray name(method);
    // Inherited methods come first in the meta-object, so counting down tries the most derived
    // class first.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod candidate = meta->method(i);
        if (candidate.name() != name || candidate.parameterCount() != arguments.size())
            continue;
        // The call below has ten argument places, so a longer list ends in error 438.
        if (arguments.size() > 10)
            break;
        // Each candidate starts from a fresh copy, because a failed convert clears the value. The
        // copy also holds the storage that generic points into, so it must live until the call is
        // over.
        QVariantList converted = arguments;
        std::array<QGenericArgument, 10> generic{};
        bool ok = true;
        for (int p = 0; p < candidate.parameterCount(); ++p) {
            const QMetaType type = ParameterType(candidate, p);
            // A parameter of any type takes the argument as it stands.
            if (type.id() == QMetaType::QVariant) {
                generic[size_t(p)] = QGenericArgument("QVariant", &converted[p]);
                continue;
            }
            if (converted[p].metaType() != type && !converted[p].convert(type)) {
                ok = false;
                break;
            }
            generic[size_t(p)] = QGenericArgument(type.name(), converted[p].data());
        }
        if (!ok)
            continue;
        QVariant result;
        QGenericReturnArgument returned;
        if (candidate.returnMetaType().isValid() && candidate.returnMetaType().id() != QMetaType::Void) {
            // A value of the return type is made first, so that the method has storage to write
            // to. A void method leaves the result invalid.
            result = QVariant(candidate.returnMetaType());
            returned = QGenericReturnArgument(candidate.returnMetaType().name(), result.data());
        }
        candidate.invoke(object, Qt::DirectConnection, returned, generic[0], generic[1], generic[2], generic[3],
                         generic[4], generic[5], generic[6], generic[7], generic[8], generic[9]);
        // By-reference arguments come back in converted form: text "5" passed for an int& returns
        // as an int.
        for (int p = 0; p < candidate.parameterCount(); ++p)
            if (IsByReference(candidate, p))
                arguments[p] = converted[p];
        return result;
    }
    // Reached too when the name exists but no overload takes these arguments.
    NotSupported(method);
}

} // namespace

QVariant CallByName(QObject* object, const char* method, const QVariantList& arguments)
{
    // Call may write into its list, so a copy keeps the caller's list as it was.
    QVariantList byValue = arguments;
    return Call(object, method, byValue);
}

QVariant CallByName(QObject* object, const char* method, QVariantList& arguments)
{
    return Call(object, method, arguments);
}

int IndexOfMethod(QObject* object, const char* name, std::initializer_list<QMetaType> parameters)
{
    RequireObject(object);
    QByteArray signature = QByteArray(name) + '(';
    for (const QMetaType& type : parameters)
        signature += QByteArray(type.name()) + ',';
    // For int and QString the loop leaves "name(int,QString," and the last comma must go. The
    // match has to be exact, because MethodCall passes raw addresses and converts nothing.
    if (parameters.size() > 0)
        signature.chop(1);
    signature += ')';
    const int index = object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature.constData()).constData());
    if (index < 0)
        NotSupported(name);
    return index;
}

QString TypeName(const QObject* object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()) : QString();
}

} // namespace runtime
