#pragma once

#include "Ado.h"
#include "Export.h"
#include "MessageBoxRecorder.h"
#include "Query.h"
#include "ScopedEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

// A real SQLite database with a column of each kind, the program's folder and the trash in a
// temporary folder, and every message box recorded instead of shown.
class ExportFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A control that has run "SELECT * From  [Orders]" with export allowed.
    std::unique_ptr<Query> QueriedBar();
    void PressExport(Query& bar);
    // A client-side result of sql on the database, as the control's query run opens it.
    ado::RecordsetPtr Result(const QString& sql);

    QString TempPath(const QString& relative) const { return root.filePath(relative); }
    QStringList FilesIn(const QString& folder) const;
    QStringList TrashedFiles() const { return FilesIn(TempPath(QStringLiteral("data/Trash/files"))); }
    QStringList TrashInfos() const { return FilesIn(TempPath(QStringLiteral("data/Trash/info"))); }

    QTemporaryDir temp;
    QDir root{temp.path()};
    QString database;
    ado::ConnectionPtr connection;
    MessageBoxRecorder recorder;
    std::vector<messagebox::Request>& boxes = recorder.boxes;
    // The trash goes into the temporary folder while the test runs.
    std::optional<ScopedEnvironment> dataHome;
};

// Makes a file with the bytes, creating its folder.
void WriteFile(const QString& path, const QByteArray& bytes);
QByteArray Contents(const QString& path);
