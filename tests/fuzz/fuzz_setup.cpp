// The controller-setup reader (a setup JSON file of a series) and the
// transfer function over what it read, with the coupling filters of the
// remote-driver database that the build generates.
#include "FuzzSupport.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"

#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QString>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    // A copy, so that nothing the reader does can change the build's file.
    const QString database = FuzzSupport::WorkPath(QStringLiteral("KvRemLib.db3"));
    if (QFile::copy(QStringLiteral(TREVALO_FUZZ_REMOTE_DRIVER_DATABASE), database))
    {
        QSqlDatabase connection =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kvRemoteDriverDatabase"));
        connection.setDatabaseName(database);
        if (connection.open())
            (void)CouplingFilterProvider::GetInstance().Load(); // without it the setups read uncoupled
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    const QString path = FuzzSupport::WriteInput(QStringLiteral("setup.json"), data, size);
    if (path.isEmpty())
        return 0;

    LoudspeakerSetup setup;
    if (!setup.Read(path).IsSuccess())
        return 0;

    double sum = 0.0;
    QMap<int, int> switches;
    for (int switchNumber = 1; switchNumber <= setup.GetSwitchCount() + 5; ++switchNumber)
    {
        sum += setup.GetSwitchDescription(switchNumber).size();
        const QMap<int, QString> values = setup.GetSwitchValues(switchNumber);
        if (!values.isEmpty())
            switches.insert(switchNumber, values.lastKey());
    }
    sum += setup.GetControllerBalloonDataKey(switches).size();
    const int gridSize = setup.GetFrequencyVector().size();
    const bool withSensitivity = true;
    const bool withQhEq = true;
    for (int index = -1; index <= gridSize; ++index)
    {
        sum += setup.GetTransferFunction(index, switches, withSensitivity, withQhEq).abs();
        sum += setup.GetTransferFunction(index, {}, !withSensitivity, !withQhEq).abs();
    }
    volatile double sink = sum;
    (void)sink;
    return 0;
}
