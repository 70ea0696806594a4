#pragma once

#include "Workbook.h"

#include <QString>
#include <memory>
#include <vector>

namespace spreadsheet {

class Application;

// The application's open workbooks.
class Workbooks {
public:
    explicit Workbooks(const Application* application) : application_(application) {}
    std::shared_ptr<Workbook> Add();
    qsizetype Count() const { return qsizetype(books_.size()); }
    void CloseAll();

private:
    const Application* application_;
    std::vector<std::shared_ptr<Workbook>> books_;
};

// One invisible instance of the spreadsheet program.
class Application {
public:
    Application() : workbooks_(this) {}
    ~Application() { Quit(); }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    spreadsheet::Workbooks& Workbooks() { return workbooks_; }
    bool DisplayAlerts() const { return displayAlerts_; }
    void SetDisplayAlerts(bool on) { displayAlerts_ = on; }
    // Ends the instance: open workbooks are discarded unsaved.
    void Quit() { workbooks_.CloseAll(); }

private:
    spreadsheet::Workbooks workbooks_;
    bool displayAlerts_ = true;
};

// Creates the automation object of a ProgID, as a program creates one by name. Only
// "Excel.Application" is known (ProgIDs compare ignoring case); anything else, or the program while
// it counts as not installed, raises 429.
std::shared_ptr<Application> CreateObject(const QString& progId);

// Whether the spreadsheet program counts as installed (it does unless switched off).
void SetInstalled(bool installed);

} // namespace spreadsheet
