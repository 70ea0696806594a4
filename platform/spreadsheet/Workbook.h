#pragma once

#include "Worksheet.h"

#include <QString>
#include <memory>

namespace spreadsheet {

class Application;

// A new workbook with one sheet, "Sheet1".
class Workbook {
public:
    explicit Workbook(const Application* application);

    std::shared_ptr<Worksheet> ActiveSheet();

    // Writes the workbook as .xlsx at exactly this path. The file appears only once it is complete,
    // so a failed save leaves whatever stood at the path. Over an existing file only with alerts
    // off (nobody is there to confirm the replacement). Raises 1004 with the reason on failure.
    void SaveAs(const QString& path);

    // The application has quit: the workbook is discarded unsaved and can no longer be saved.
    void Close() { application_ = nullptr; }

private:
    const Application* application_;
    std::shared_ptr<Worksheet> sheet_;
};

} // namespace spreadsheet
