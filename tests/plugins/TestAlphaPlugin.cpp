/*
 * Turns a filled table into a loadable test series: AlphaTable holds what sets this one apart, and
 * the base class answers the host from it.
 */
#include "TestSeriesPlugin.h"

namespace
{

TestSeriesTable AlphaTable()
{
    TestSeriesTable table;
    table.name = QStringLiteral("Test Alpha");
    table.id = 901;
    // Looked up by source-group type minus one, so type value 2 reads the second entry, 3.
    table.priorities = {1, 3, 2, 4};
    // The broken file shows that a plug-in registers only what it could read.
    table.descriptorFiles = QStringList{QStringLiteral(":/Resources/TestAlpha_Top.json"),
        QStringLiteral(":/Resources/TestAlpha_SharedSub.json"), QStringLiteral(":/Resources/TestAlpha_Broken.json")};
    table.canAssembleMainArrays = true;
    table.canAssembleSubArrays = true;
    table.defaultSplayAngle = 2.0;
    return table;
}

} // namespace

class TestAlphaPlugin : public TestSeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.TestAlphaPlugin")

public:
    TestAlphaPlugin() : TestSeriesPlugin(AlphaTable()) {}
};

#include "TestAlphaPlugin.moc"
