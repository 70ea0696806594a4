#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>

namespace runtime {

// Members of an object reached by name at run time, through its meta-object. A member that the
// object does not have raises error 438.
QVariant GetByName(QObject* object, const char* property);
void SetByName(QObject* object, const char* property, const QVariant& value);
QVariant CallByName(QObject* object, const char* method, const QVariantList& arguments = {});
// The same; an argument of a by-reference parameter receives what the method left in it.
QVariant CallByName(QObject* object, const char* method, QVariantList& arguments);
// The index of the method of that name taking exactly those parameters (the most derived class's);
// an object without it raises 438.
int IndexOfMethod(QObject* object, const char* name, std::initializer_list<QMetaType> parameters);

// A method found by name once, then called many times without looking it up or converting anything:
// MethodCall<int, int, QString> setText(grid, "SetTextMatrix"); setText(1, 2, text);
template <typename... Parameters>
class MethodCall {
public:
    MethodCall(QObject* object, const char* name)
        : object_(object), index_(IndexOfMethod(object, name, {QMetaType::fromType<Parameters>()...}))
    {
    }
    void operator()(const Parameters&... arguments) const
    {
        void* slots[] = {nullptr, const_cast<void*>(static_cast<const void*>(&arguments))...};
        QMetaObject::metacall(object_, QMetaObject::InvokeMetaMethod, index_, slots);
    }

private:
    QObject* object_;
    int index_;
};

// The class name that the platform reports for an object ("" for none).
QString TypeName(const QObject* object);

} // namespace runtime
