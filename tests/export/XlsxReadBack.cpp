/*
 * Runs an external Python script on a workbook and turns the JSON it prints into an object for the
 * tests.
 */
#include "XlsxReadBack.h"

#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace readback {

QJsonObject ReadWorkbook(const QString& path, bool extentOnly)
{
    QStringList arguments{QStringLiteral(QUERYBAR_READ_XLSX_SCRIPT), path};
    if (extentOnly)
        arguments << QStringLiteral("--extent");
    QProcess reader;
    // The system interpreter carries the reader; the one on PATH may not.
    reader.start(QStringLiteral("/usr/bin/python3"), arguments);
    // Gives up after two minutes, so that a hanging reader fails the test instead of blocking it.
    const bool finished = reader.waitForFinished(120000);
    const QByteArray output = reader.readAllStandardOutput();
    // The ASSERT macros cannot be used in a function that returns a value. After a failure the
    // function therefore goes on, and unusable output ends in an empty object.
    EXPECT_TRUE(finished && reader.exitCode() == 0)
        << "reader failed on " << path.toStdString() << ": " << reader.readAllStandardError().toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

} // namespace readback
