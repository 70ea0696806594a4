#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace bench {

struct Sample {
    double seconds = 0;
    double peakMiB = 0;
};

// Runs work once in this process and prints "seconds peakMiB" for the parent to read.
int RunChild(const std::function<void()>& work);

// Runs this executable again with the arguments and reads what RunChild printed.
Sample Measure(const QString& program, const QStringList& arguments);

// One line of the report: name, our seconds, the reference's seconds, the ratio, our peak MiB.
void Report(const QString& name, const Sample& ours, const Sample& reference);

} // namespace bench
