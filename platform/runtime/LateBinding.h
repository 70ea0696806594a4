#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace runtime {

// Members of an object reached by name at run time, through its meta-object. A member that the
// object does not have raises error 438.
QVariant GetByName(QObject* object, const char* property);
void SetByName(QObject* object, const char* property, const QVariant& value);
QVariant CallByName(QObject* object, const char* method, const QVariantList& arguments = {});
// A method found once by its normalized signature, e.g. "SetTextMatrix(int,int,QString)", for
// calling many times; the most derived class's wins. An object without it raises 438.
QMetaMethod MethodBySignature(QObject* object, const char* signature);

// The class name that the platform reports for an object ("" for none).
QString TypeName(const QObject* object);

} // namespace runtime
