#include "TestSeriesPlugin.h"

namespace
{

TestSeriesTable WrongIidTable()
{
    TestSeriesTable table;
    table.name = QStringLiteral("Test Wrong Iid");
    table.id = 903;
    table.descriptorFiles = QStringList{QStringLiteral(":/Resources/TestWrong_Cabinet.json")};
    return table;
}

} // namespace

// A complete series whose metadata does not name a series interface: the
// host must not create it, so its cabinet never reaches the registry.
class TestWrongIidPlugin : public TestSeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.Trevalo.TestWrongIidPlugin")

public:
    TestWrongIidPlugin() : TestSeriesPlugin(WrongIidTable()) {}
};

#include "TestWrongIidPlugin.moc"
