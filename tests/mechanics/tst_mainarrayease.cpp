#include "MechanicsTestSupport.h"

#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "SourceGroups/Controller/MainArrayController.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using namespace TestSupport;

namespace
{
// A series that asks for the GLL configuration text, format 2.
class GllSeries : public MechanicsSeries
{
public:
    using MechanicsSeries::MechanicsSeries;
    bool SupportsEaseExport(Trevalo::SourceGroupType type, int version) const override
    {
        return type == Trevalo::SourceGroupMainArray && version == 2;
    }
    int GetID() const override { return 7; }
    int GetEaseFormatVersion(Trevalo::SourceGroupType) const override { return 2; }
};

QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}
} // namespace

class TestMainArrayEase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterSourceGroupMetaTypes(); }

    void gllConfigurationOfAPair()
    {
        MechanicsFixture fixture;
        auto* series = new GllSeries(&fixture.owner);
        series->descriptors = {fixture.tops};
        series->defaultDescriptor = fixture.tops;
        series->flyingFrame = fixture.frameDescriptor;
        fixture.tops->splayAngles.insert(QStringLiteral("default"), QVariantList{0.0, 1.0, 2.0});
        auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
        array->SetLoudspeakerSeries(series);
        array->SetName(QStringLiteral("Main"));
        array->SetLoudspeakerCount(3);
        array->SetPair(true);
        array->SetVerticalAngle(-3.5);

        QString text;
        QTextStream stream(&text);
        QVERIFY(array->ExportToEaseV2(stream) >= 0);
        stream.flush();
        const QStringList lines = text.split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 11);
        QCOMPARE(lines.at(0), QStringLiteral("\"GLC\""));
        QCOMPARE(lines.at(1), QStringLiteral("\"Format\", \"GLL Configuration\""));
        QCOMPARE(lines.at(2), QStringLiteral("\"FormatVersion\", \"1.0\""));
        QCOMPARE(lines.at(3), QString());
        QCOMPARE(lines.at(4), QStringLiteral("\"Configuration\""));
        QCOMPARE(lines.at(5),
            QStringLiteral(
                "    \"Used System\", \"Mechanics series Line array\", \"007-1-2\", \"LA\", 2.00, \"Kelvon\""));
        QCOMPARE(
            lines.at(6), QStringLiteral("    \"Frame\", \"%1-F-T\"").arg(array->GetFlyingFrame()->GetPartNumber()));
        QCOMPARE(lines.at(7), QStringLiteral("    \"Pinpoint Used\", \"No\""));
        QCOMPARE(lines.at(8), QStringLiteral("    \"Pinpoint\", 1"));
        QCOMPARE(lines.at(9), QStringLiteral("    \"Angle\", -3.50"));
        QCOMPARE(lines.at(10), QStringLiteral("    \"Elements\", 3"));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(array->ExportToEase(dir.filePath(QStringLiteral("Main.gll"))) >= 0);
        const QStringList left = Lines(dir.filePath(QStringLiteral("Main_L.gll")));
        const QStringList right = Lines(dir.filePath(QStringLiteral("Main_R.gll")));
        QVERIFY(left.size() > 11 && right.size() > 11);
        QCOMPARE(left.at(0), QStringLiteral("\"GLC\""));
        QCOMPARE(right.at(10), QStringLiteral("    \"Elements\", 3"));
        QCOMPARE(right.at(9), QStringLiteral("    \"Angle\", -3.50"));
    }

    // DXF faces: cabinets and frames on their layers, one suffix per side,
    // the left side first.
    void dxfLayersOfAPair()
    {
        MechanicsFixture fixture;
        fixture.mechanicsSeries->descriptors = {fixture.tops};
        fixture.mechanicsSeries->defaultDescriptor = fixture.tops;
        auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
        array->SetLoudspeakerSeries(fixture.mechanicsSeries);
        array->SetLoudspeakerCount(2);
        QString single;
        {
            QTextStream stream(&single);
            array->ExportToDxf(stream);
        }
        array->SetPair(true);
        QString pair;
        {
            QTextStream stream(&pair);
            array->ExportToDxf(stream);
        }
        // Group code 8 precedes the layer name of an entity.
        const auto layers = [](const QString& text) {
            QStringList names;
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (int i = 0; i + 1 < lines.size(); ++i)
            {
                if (lines.at(i).trimmed() == QLatin1String("8") && !names.contains(lines.at(i + 1).trimmed()))
                    names.append(lines.at(i + 1).trimmed());
            }
            return names;
        };
        QCOMPARE(layers(single), (QStringList{"Frames", "CabinetsMainArray"}));
        QCOMPARE(layers(pair), (QStringList{"Frames_L", "CabinetsMainArray_L", "Frames_R", "CabinetsMainArray_R"}));
    }

    void emptyArrayWritesNothing()
    {
        MechanicsFixture fixture;
        auto* series = new GllSeries(&fixture.owner);
        MainArrayController array(&fixture.application, fixture.Services(), true);
        array.SetLoudspeakerSeries(series);
        QString text;
        QTextStream stream(&text);
        QCOMPARE(array.ExportToEaseV2(stream), -1);
        stream.flush();
        QVERIFY(text.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMainArrayEase)
#include "tst_mainarrayease.moc"
