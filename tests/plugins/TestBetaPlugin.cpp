/*
 * A second loadable test series made of data alone, for SUB arrays and point sources; the base
 * class answers from the table it is given.
 */
#include "TestSeriesPlugin.h"

namespace
{

TestSeriesTable BetaTable()
{
    TestSeriesTable table;
    table.name = QStringLiteral("Test Beta");
    table.id = 902;
    table.priorities = {2, 1, 2, 4};
    table.descriptorFiles = QStringList{
        QStringLiteral(":/Resources/TestBeta_Point.json"), QStringLiteral(":/Resources/TestBeta_SharedSub.json")};
    table.canAssemblePointSources = true;
    table.canAssembleSubArrays = true;
    // Also the one mounting the series offers, as GetMountingOptions lists just this value.
    table.defaultMounting = Trevalo::MountingStacked;
    return table;
}

} // namespace

class TestBetaPlugin : public TestSeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.TestBetaPlugin")

public:
    TestBetaPlugin() : TestSeriesPlugin(BetaTable()) {}
};

#include "TestBetaPlugin.moc"
