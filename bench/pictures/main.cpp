// The venue pictures' decoder over pictures whose structure costs work or
// memory out of proportion to their bytes: progressive JPEGs whose last scan
// repeats, a colour one of many scans, a small one of very many, a JPEG
// of many comment segments, and GIFs whose stream repeats its longest code
// (one refused by its stream's length, one within every count, ended by
// the decoding's processor time). For each: the file's size, the decoder's answer,
// its wall time at the slider's size, and the process's peak resident size
// so far. BENCH_PICTURES_ONLY=<text> runs the cases whose name holds the
// text (the peak is the process's, so run a case alone for its own). Last,
// a decoding within the bounds is stopped 100 ms after its start ("stop").

#include "PictureFixture.h"

#include "VenueVault/VenueVault/Controller/PictureDecoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <functional>
#include <thread>

#include "../BenchMachine.h"

using kelvon::Data::VenueDatabase::PictureDecoder;

namespace
{
using BenchMachine::LoadText;
using BenchMachine::Out;

// The calling thread's processor time, what the decoder's budget counts.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

const char* ResultText(PictureDecoder::Result result)
{
    switch (result)
    {
    case PictureDecoder::Decoded:
        return "decoded";
    case PictureDecoder::TooLarge:
        return "too large";
    case PictureDecoder::Stopped:
        return "stopped";
    case PictureDecoder::OverBudget:
        return "over its processor time";
    case PictureDecoder::Undecodable:
        break;
    }
    return "undecodable";
}

struct Case
{
    QString name;
    std::function<QByteArray()> make;
};
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    using namespace PictureFixture;
    const QString only = qEnvironmentVariable("BENCH_PICTURES_ONLY");
    const QList<Case> cases = {
        {QStringLiteral("grey 6000x6000 progressive"), [] { return ProgressiveJpeg(6000, 6000, true, 0); }},
        {QStringLiteral("grey 6000x6000 last scan +100"), [] { return ProgressiveJpeg(6000, 6000, true, 100); }},
        {QStringLiteral("grey 6000x6000 last scan +14"), [] { return ProgressiveJpeg(6000, 6000, true, 14); }},
        {QStringLiteral("grey 6000x6000 last scan +1 000"), [] { return ProgressiveJpeg(6000, 6000, true, 1000); }},
        {QStringLiteral("grey 6000x6000 last scan +10 000"), [] { return ProgressiveJpeg(6000, 6000, true, 10000); }},
        {QStringLiteral("grey 6000x6000 last scan +50 000"), [] { return ProgressiveJpeg(6000, 6000, true, 50000); }},
        {QStringLiteral("grey 6000x6000 first coefficients' refinement +100"),
            [] { return ProgressiveJpeg(6000, 6000, true, 100, 2); }},
        {QStringLiteral("grey 2000x2000 last scan +300"), [] { return ProgressiveJpeg(2000, 2000, true, 300); }},
        {QStringLiteral("grey 2000x2000 last scan +150"), [] { return ProgressiveJpeg(2000, 2000, true, 150); }},
        {QStringLiteral("colour 4000x3000 progressive"), [] { return ProgressiveJpeg(4000, 3000, false, 0); }},
        {QStringLiteral("colour 4000x3000 last scan +2000"), [] { return ProgressiveJpeg(4000, 3000, false, 2000); }},
        {QStringLiteral("colour 6000x4000 noise, quality 100"),
            [] {
                QImage noise(6000, 4000, QImage::Format_RGB32);
                quint32 state = 1;
                for (int y = 0; y < noise.height(); ++y)
                {
                    auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
                    for (int x = 0; x < noise.width(); ++x)
                    {
                        state = state * 1664525u + 1013904223u;
                        line[x] = 0xff000000u | (state >> 8);
                    }
                }
                QByteArray bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                noise.save(&buffer, "JPEG", 100);
                return bytes;
            }},
        {QStringLiteral("grey 64x64 last scan +200000"), [] { return ProgressiveJpeg(64, 64, true, 200000); }},
        {QStringLiteral("64x64, 1000 comments of 65000 bytes"), [] { return JpegWithComments(64, 64, 1000, 65000); }},
        {QStringLiteral("GIF 64x64 longest code for 1 MB"), [] { return LongestCodeGif(64, 64, 1 << 20); }},
        {QStringLiteral("GIF 2000x2000 longest code for 8 MB"), [] { return LongestCodeGif(2000, 2000, 8 << 20); }},
    };
    Out() << "load " << LoadText() << "\n";
    for (const Case& each : cases)
    {
        if (!only.isEmpty() && !each.name.contains(only))
            continue;
        const QByteArray picture = each.make();
        QElapsedTimer timer;
        timer.start();
        const double processorStart = ThreadSeconds();
        PictureDecoder::Report report;
        PictureDecoder::Decode(picture, QSize(800, 240), &report);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const double processor = ThreadSeconds() - processorStart;
        Out() << qSetFieldWidth(40) << Qt::left << each.name << qSetFieldWidth(0) << " "
              << QString::number(double(picture.size()) / 1024.0, 'f', 0) << " KB  " << ResultText(report.result)
              << (report.read ? " (read)" : " (not read)") << "  " << report.scans << " scans, work "
              << QString::number(double(report.scanWork) / 1e6, 'f', 0) << " M  " << QString::number(seconds, 'f', 3)
              << " s (processor " << QString::number(processor, 'f', 3) << " s)  peak "
              << QString::number(PeakMegabytes(), 'f', 0) << " MB\n";
        Out().flush();
    }
    // A decoding within the bounds, stopped 100 ms after its start as the
    // slider's end and the application's stop it: how long it takes to end.
    if (only.isEmpty() || only == QLatin1String("stop"))
    {
        const QByteArray picture = ProgressiveJpeg(6000, 6000, true, 14);
        std::atomic_bool stop(false);
        QElapsedTimer timer;
        qint64 stoppedAt = 0;
        PictureDecoder::Report report;
        std::thread decoding([&] { PictureDecoder::Decode(picture, QSize(800, 240), &report, &stop); });
        timer.start();
        QThread::msleep(100);
        stoppedAt = timer.nsecsElapsed();
        stop = true;
        decoding.join();
        Out() << "grey 6000x6000 last scan +14, stopped after 100 ms: " << ResultText(report.result) << ", ended "
              << QString::number(double(timer.nsecsElapsed() - stoppedAt) / 1e6, 'f', 1) << " ms after the stop, "
              << report.takenBytes << " of " << picture.size() << " bytes taken\n";
    }
    Out() << "load " << LoadText() << "\n";
    return 0;
}
