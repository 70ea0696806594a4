#pragma once

#include <QString>
#include <QTemporaryFile>

namespace shell {

// A file written beside its target under a temporary name and then renamed over the target in one
// step, so that the target is always either the old file or the whole new one. A staged file that
// never takes the target's place is removed.
class StagedFile {
public:
    // Names the target; nothing is created yet. The temporary name ends in the target's suffix.
    explicit StagedFile(const QString& target);

    // Creates the empty temporary file in the target's folder; False when the folder takes no file.
    bool Create();
    // The temporary file to write.
    QString FileName() const { return staged_.fileName(); }
    // Gives the written file the mode any new file gets and renames it over the target; False when
    // the rename fails, and the staged file is then removed.
    bool RenameOverTarget();
    // Why the last step failed.
    QString ErrorString() const { return error_; }

private:
    QString target_;
    QTemporaryFile staged_;
    QString error_;
};

} // namespace shell
