/*
 * Times work in a child process and hands the figures to the parent over standard output. RunChild
 * prints one line with seconds and peak MiB; Measure starts the child, waits for it and parses
 * that line into the Sample that Report prints.
 */
#include "Measure.h"

#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <stdexcept>
#include <sys/resource.h>

namespace bench {

int RunChild(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // The peak covers the process's whole life, including any setup before the timer started.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.6f %.1f\n", seconds, double(usage.ru_maxrss) / 1024.0);
    return 0;
}

Sample Measure(const QString& program, const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        throw std::runtime_error("benchmark child failed: " + arguments.join(u' ').toStdString());
    // Only the last line counts, so earlier output does no harm: "0.512000 83.4" gives 0.512 s and
    // 83.4 MiB.
    const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u'\n').last().split(u' ');
    return {fields.value(0).toDouble(), fields.value(1).toDouble()};
}

void Report(const QString& name, const Sample& ours, const Sample& reference)
{
    // 1.5 s against 3.0 s gives a ratio of 0.50; below 1 ours is faster.
    std::printf("%-40s ours %8.3f s  reference %8.3f s  ratio %5.2f  peak %8.1f MiB (reference %8.1f MiB)\n",
                name.toUtf8().constData(), ours.seconds, reference.seconds,
                reference.seconds > 0 ? ours.seconds / reference.seconds : 0.0, ours.peakMiB, reference.peakMiB);
    std::fflush(stdout);
}

} // namespace bench
