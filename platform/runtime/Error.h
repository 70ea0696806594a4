/*
 * Defines the exception that carries an error's number, texts and native details, together with
 * the numbers that callers compare against. The constructor sets the fields, and the accessors
 * only read them.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace runtime {

// The runtime's error object: every platform layer raises this, the control catches it where it must.
class Error : public std::exception {
public:
    Error(qint32 number, QString description, QString source = {}, QString sqlState = {},
          qint32 nativeError = 0);

    qint32 Number() const { return number_; }
    const QString& Description() const { return description_; }
    const QString& Source() const { return source_; }
    const QString& SqlState() const { return sqlState_; }
    qint32 NativeError() const { return nativeError_; }

    const char* what() const noexcept override { return utf8_.constData(); }

private:
    qint32 number_;
    QString description_;
    QString source_;
    QString sqlState_;
    qint32 nativeError_;
    // Keeps the UTF-8 bytes inside the object so that the pointer from what() stays valid while
    // the error lives. It must stay declared after description_, since members are initialised in
    // declaration order and this one is computed from that one.
    QByteArray utf8_;
};

// Error numbers of the runtime and of the data layer that callers test for.
namespace err {
inline constexpr qint32 InvalidProcedureCall = 5;
inline constexpr qint32 FileNotFound = 53;
inline constexpr qint32 ObjectNotSet = 91;
inline constexpr qint32 InvalidPropertyValue = 380;
inline constexpr qint32 CannotCreateObject = 429;
// Hexadecimal values with the top bit set become negative in qint32: 0x80040000 is held as
// -2147221504.
inline constexpr qint32 ObjectDefinedBase = qint32(0x80040000u);
inline constexpr qint32 InvalidArgument = 3001;
inline constexpr qint32 NoCurrentRecord = 3021;
inline constexpr qint32 ItemNotFound = 3265;
inline constexpr qint32 ObjectOpen = 3705;
inline constexpr qint32 ObjectClosed = 3704;
inline constexpr qint32 ProviderNotFound = 3706;
inline constexpr qint32 ImproperParameter = 3708;
inline constexpr qint32 InvalidConnection = 3709;
inline constexpr qint32 ProviderFailure = qint32(0x80004005u);
inline constexpr qint32 CommandError = qint32(0x80040E14u);
inline constexpr qint32 MissingParameterValue = qint32(0x80040E10u);
inline constexpr qint32 ReadOnlyDatabase = qint32(0x80040E09u);
} // namespace err

} // namespace runtime
