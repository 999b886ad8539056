// The remote-driver database as the program reads it: an input is a script
// of SQL statements run on a copy of the generated database (as whoever
// replaces the file beside the executable could), and the result is opened
// read-only as at start-up and read by every query the program makes of it:
// the coupling filters, the drivers' output-mode texts, the newest driver of
// each amplifier model and the speaker classes.
#include "FuzzSupport.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Application/Controller/RemoteDriverDatabase.h"
#include "Devices/Data/RemoteDriverQueries.h"

#include <QFile>
#include <QMap>
#include <QString>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    if (!QFile::exists(QStringLiteral(TREVALO_FUZZ_REMOTE_DRIVER_DATABASE)))
    {
        std::fprintf(stderr, "no remote-driver database at %s\n", TREVALO_FUZZ_REMOTE_DRIVER_DATABASE);
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    const QString path = FuzzSupport::WorkPath(RemoteDriverDatabase::FileName());
    if (!FuzzSupport::ChangeCopyBySql(QStringLiteral(TREVALO_FUZZ_REMOTE_DRIVER_DATABASE), path, data, size))
        return 0;
    const Trevalo::ReturnData opened = RemoteDriverDatabase::Open(path);
    FuzzSupport::Report("open", opened);
    if (opened.IsSuccess())
    {
        CouplingFilterProvider& filters = CouplingFilterProvider::GetInstance();
        FuzzSupport::Report("coupling filters", filters.Load());
        const QPair<int, int> low = filters.GetLowRange();
        const QPair<int, int> mid = filters.GetMidRange();
        // Either a range of stored positions, or one of the two marks for
        // "not read" and "no usable row".
        const auto consistent = [](const QPair<int, int>& range) {
            return range.first <= range.second || range == qMakePair(99, -99);
        };
        if (!consistent(low) || !consistent(mid))
            __builtin_trap();
        (void)filters.GetFilter(CouplingFilterProvider::NeutralLowPosition, CouplingFilterProvider::NeutralMidPosition);
        const Trevalo::DeviceModel models[] = {Trevalo::DeviceModelWren, Trevalo::DeviceModelLinnet,
            Trevalo::DeviceModelFinch, Trevalo::DeviceModelOsprey, Trevalo::DeviceModelHeron,
            Trevalo::DeviceModelCurlew, Trevalo::DeviceModelPlover, Trevalo::DeviceModelEgret};
        // Speaker ids are a series' number in hundreds: the first ids of a
        // few series, an id no series has, and the extremes.
        const int speakers[] = {0, 601, 602, 1701, 1101, 9999, -1, 2147483647};
        for (const Trevalo::DeviceModel model : models)
        {
            (void)RemoteDriverQueries::NewestGuid(model);
            for (const int speaker : speakers)
            {
                QMap<int, QString> modes;
                FuzzSupport::Report("output modes", RemoteDriverQueries::OutputModeTexts(model, speaker, modes));
            }
        }
        for (const int speaker : speakers)
            (void)RemoteDriverQueries::SpeakerClass(speaker);
    }
    RemoteDriverDatabase::Close();
    return 0;
}
