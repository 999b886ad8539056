// The XML readers on crafted files, with the series plug-ins loaded as the
// program loads them: what a reader accepts is what a save writes and the
// project file opens again.
#include "../projectfile/ProjectFileFixture.h"
#include "XmlFileTestSupport.h"

#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::ProjectFixture;

namespace
{

QString Fixture(const QString& name)
{
    return QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/") + name;
}

// Channel numbers of the project's cabinets in list order; 0 for a cabinet
// without a channel.
QList<uint> ChannelNumbers(const TrevaloProject& project)
{
    QList<uint> numbers;
    for (const Loudspeaker* cabinet : project.GetSourceGroupsManager()->GetAllCabinets())
    {
        const AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        numbers.append(channel ? channel->GetChannelId() : 0);
    }
    return numbers;
}

} // namespace

class TestXmlReaders : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Saves the project into a new file and opens that in reopened. The
    // fake application gives the unused-channels group no models, so a
    // save may warn that it left their channels out.
    void SaveAndReopen(ProjectFixture& fixture, ProjectFixture& reopened, const QString& name)
    {
        const QString path = m_dir.filePath(name + QStringLiteral(".kvpr"));
        QFile::remove(path);
        const Trevalo::ReturnData saved = fixture.project.WriteToFile(path);
        QVERIFY2(!saved.IsError(), qPrintable(saved.message));
        const Trevalo::ReturnData opened = reopened.project.ReadDatabaseFile(path);
        QVERIFY2(opened.IsSuccess(), qPrintable(QStringLiteral("%1: %2").arg(opened.code).arg(opened.message)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        PluginProvider* provider = PluginProvider::GetInstance();
        provider->SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
        (void)provider->LoadPlugins(); // a series missing shows as a failed read below
        QVERIFY(provider->GetPlugin(QStringLiteral("Jasper")));
        // The amplifiers of a saved project are read back with the
        // generated remote-driver database.
        QSqlDatabase drivers = QSqlDatabase::addDatabase(
            QStringLiteral("QSQLITE"), QString::fromLatin1(Trevalo::RemoteDriverConnectionName));
        drivers.setDatabaseName(QStringLiteral(TREVALO_REMOTE_DRIVER_DATABASE));
        drivers.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(drivers.open());
    }

    // Boxes name channels of one amplifier, the last in an output mode
    // without its channel: the mode change removes the channel picked for
    // it, and the box takes the amplifier's first free channel, or none
    // when the mode leaves none free.
    void channelRemovedByAnOutputModeIsTakenAgain_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<uint>>("channels");
        QTest::addColumn<QString>("warning");
        const QString takenAgain =
            QStringLiteral("The amplifier channel 2 does not exist in output mode 6 of the Osprey; channel 3 is taken "
                           "instead.");
        QTest::newRow("main array") << "channel-removed-by-mode-main-array.kvjx" << QList<uint>{1, 3} << takenAgain;
        QTest::newRow("point-source group")
            << "channel-removed-by-mode-point-source.kvjx" << QList<uint>{1, 3} << takenAgain;
        QTest::newRow("SUB array") << "channel-removed-by-mode-sub-array.kvjx" << QList<uint>{1, 3} << takenAgain;
        QTest::newRow("additional loudspeaker group")
            << "channel-removed-by-mode-additional-loudspeakers.kvjx" << QList<uint>{1, 3} << takenAgain;
        QTest::newRow("no channel left")
            << "no-channel-left-by-mode-main-array.kvjx" << QList<uint>{1, 3, 0}
            << QStringLiteral("The amplifier channel 2 does not exist in output mode 8 of the Osprey, which has no "
                              "free channel left.");
    }

    void channelRemovedByAnOutputModeIsTakenAgain()
    {
        QFETCH(QString, file);
        QFETCH(QList<uint>, channels);
        QFETCH(QString, warning);
        ProjectFixture fixture;
        QTest::ignoreMessage(QtWarningMsg, qUtf8Printable(warning));
        const Trevalo::ReturnData result = fixture.project.ReadXmlFile(Fixture(QStringLiteral("xmlproject/") + file));
        QVERIFY2(result.IsSuccess(), qPrintable(result.message));
        QCOMPARE(ChannelNumbers(fixture.project), channels);
        QSet<const Amplifier*> amplifiers;
        for (const Loudspeaker* cabinet : fixture.project.GetSourceGroupsManager()->GetAllCabinets())
        {
            if (const AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel())
                amplifiers.insert(channel->GetAmplifier());
        }
        QCOMPARE(amplifiers.size(), 1);

        ProjectFixture reopened;
        SaveAndReopen(fixture, reopened, QStringLiteral("channel"));
        QCOMPARE(ChannelNumbers(reopened.project), channels);
    }
};

QTEST_GUILESS_MAIN(TestXmlReaders)
#include "tst_xmlreaders.moc"
