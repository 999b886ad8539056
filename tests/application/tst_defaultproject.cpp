// A new project with the example data, as the program starts it: the
// default project lies in Default/ beside the program's folder. This test's
// program lies in a bin/ folder of its own (tests/application/CMakeLists.txt),
// so that the Default/ beside it is the one each case fills: with the
// staged default project, a damaged file or nothing. Started in the
// non-interactive mode; the boxes go through the user interface below,
// which records them.

#include "ApplicationTestMain.h"
#include "ExampleProjectCopies.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/ApplicationUi.h"
#include "Common/Controller/Project_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Venue/Controller/VenueManager.h"
#include "Utility/Controller/FileSystemWatcher.h"
#include "Venue/Data/ListeningPlane.h"
#include "platform/ProjectFileLocker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::FirstExampleProject;

namespace
{
// Records every box; the default button answers.
class RecordingUi : public ApplicationUi
{
public:
    QStringList titles;
    QStringList texts;

    int ShowMessageBox(int, QWidget*, const QString& title, const QString& text, int, int defaultButton, QStringList*,
        int*, const QList<int>*) override
    {
        titles << title;
        texts << text;
        return defaultButton;
    }
};

QByteArray Digest(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// What a user sees of a project's content: its groups with their cabinets
// and origins, its listening planes and its units.
QString Describe(Project_Interface* project)
{
    QStringList parts;
    for (const QSharedPointer<SourceGroup_Abstract>& group : project->GetSourceGroupsManager()->GetSourceGroups(
             /*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true, /*withUnusedChannels=*/false,
             /*withGroupsWithoutBalloonData=*/true))
        parts << QStringLiteral("%1 %2 %3")
                     .arg(group->GetName())
                     .arg(group->GetLoudspeakerCount())
                     .arg(group->GetOrigin().x());
    for (const QSharedPointer<ListeningPlane>& plane : project->GetVenueManager()->GetListeningPlanes())
        parts << plane->GetName();
    const QSharedPointer<ProjectSettings> settings = project->GetProjectServiceProvider()->GetProjectSettings();
    parts << QStringLiteral("units %1 %2").arg(settings->GetMeasuringUnits()).arg(settings->GetTemperatureUnit());
    return parts.join(QLatin1Char('|'));
}
} // namespace

class TestDefaultProject : public QObject
{
    Q_OBJECT

public:
    TestDefaultProject(Application& application, RecordingUi& ui) : m_application(application), m_ui(ui) {}

private:
    Application& m_application;
    RecordingUi& m_ui;
    QString m_example;
    QString m_empty;

    // Puts what the case names where the program looks for its default
    // project: the staged one, a damaged file, or nothing.
    static bool PlaceDefaultProject(const QString& path, const QString& kind)
    {
        QFile::remove(path);
        if (kind == QLatin1String("none"))
            return !QFileInfo::exists(path);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        if (kind == QLatin1String("staged"))
            return QFile::copy(QStringLiteral(TREVALO_DEFAULT_PROJECT), path)
                && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile damaged(path);
        if (!damaged.open(QIODevice::WriteOnly))
            return false;
        // The header's own NUL is part of the bytes; the literal's final one is not.
        static const char header[] = "SQLite format 3\0 this is no database, only its first bytes";
        return damaged.write(header, sizeof(header) - 1) == qint64(sizeof(header) - 1);
    }

private slots:
    // The program names Default/default.kvpr beside its own folder, and the
    // stage ships one; the example's content and that of an empty project,
    // to compare with.
    void initTestCase()
    {
        QCOMPARE(m_application.GetDefaultProject(),
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Default/default.kvpr")));
        QVERIFY2(QFileInfo::exists(QStringLiteral(TREVALO_DEFAULT_PROJECT)), TREVALO_DEFAULT_PROJECT);
        QVERIFY(!FirstExampleProject().isEmpty());
        QTemporaryDir folder;
        const QString copy = TestSupport::CopyOfExampleProject(folder, QStringLiteral("Arena.kvpr"));
        QVERIFY(!m_application.LoadProject(copy, false).IsError());
        m_example = Describe(m_application.GetProject());
        QVERIFY(m_example.contains(QLatin1String("Front fills")));
        m_application.GetPreferences()->SetStartNewProjectWithExampleData(false);
        QVERIFY(!m_application.NewProject().IsError());
        m_empty = Describe(m_application.GetProject());
        QVERIFY(m_empty != m_example);
        m_ui.titles.clear();
        m_ui.texts.clear();
    }

    // With the switch on a new project starts from the default project,
    // which holds the example; it is a new, unnamed project, not the file.
    // Without the file, or with one that cannot be read, the box says so
    // and the project starts empty.
    void newProject_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("exampleData");
        QTest::addColumn<bool>("example");
        QTest::addColumn<QString>("box");
        QTest::newRow("the switch on starts from the shipped example") << "staged" << true << true << QString();
        QTest::newRow("the switch off starts empty") << "staged" << false << false << QString();
        QTest::newRow("a missing default project is told")
            << "none" << true << false << QStringLiteral("Failed to load default project.\n");
        QTest::newRow("a damaged default project is told")
            << "damaged" << true << false << QStringLiteral("Failed to load default project.\n");
        QTest::newRow("the switch off asks nothing of a missing file") << "none" << false << false << QString();
    }

    void newProject()
    {
        QFETCH(QString, file);
        QFETCH(bool, exampleData);
        QFETCH(bool, example);
        QFETCH(QString, box);
        const QString path = m_application.GetDefaultProject();
        QVERIFY(PlaceDefaultProject(path, file));
        const QByteArray shipped = Digest(path);
        m_application.GetPreferences()->SetStartNewProjectWithExampleData(exampleData);
        m_ui.titles.clear();
        m_ui.texts.clear();

        const Trevalo::ReturnData result = m_application.NewProject();
        QVERIFY2(!result.IsError(), qPrintable(result.message));
        QCOMPARE(Describe(m_application.GetProject()), example ? m_example : m_empty);
        QCOMPARE(m_application.GetProject()->GetName(), QStringLiteral("Untitled"));
        QCOMPARE(m_application.GetCurrentFile(), QString());
        QVERIFY(m_application.IsFirstSave());
        QVERIFY(m_application.IsForcedSaveAs());
        QVERIFY(!m_application.GetChanged());
        QCOMPARE(m_application.GetProjectFileLockState(), kelvon::FileHandling::ProjectFileLocker::Unlocked);
        // The shipped file is no file of the user's: nothing watches it.
        const auto* watcher =
            m_application.findChild<kelvon::CoreLib::FileSystemWatcher*>(QStringLiteral("ProjectFilewatcherDatabase"));
        QVERIFY(watcher);
        QVERIFY2(!watcher->GetPaths().contains(path), qPrintable(watcher->GetPaths().join(QLatin1Char('|'))));
        if (box.isEmpty())
        {
            QVERIFY2(m_ui.texts.isEmpty(), qPrintable(m_ui.texts.join(QLatin1Char('|'))));
        }
        else
        {
            QCOMPARE(m_ui.titles, QStringList{QStringLiteral("Error")});
            QVERIFY2(m_ui.texts.first().startsWith(box), qPrintable(m_ui.texts.first()));
            // The reason follows.
            QVERIFY2(m_ui.texts.first().size() > box.size(), qPrintable(m_ui.texts.first()));
        }
        QCOMPARE(Digest(path), shipped);
    }

    // A save of the new project goes where the user says and leaves the
    // shipped file as it was.
    void savingTheNewProjectLeavesTheShippedFile()
    {
        const QString path = m_application.GetDefaultProject();
        QVERIFY(PlaceDefaultProject(path, QStringLiteral("staged")));
        const QByteArray shipped = Digest(path);
        m_application.GetPreferences()->SetStartNewProjectWithExampleData(true);
        QVERIFY(!m_application.NewProject().IsError());
        m_application.GetProject()->SetName(QStringLiteral("My show"));
        QTemporaryDir folder;
        const QString saved = folder.filePath(QStringLiteral("show.kvpr"));
        QVERIFY(!m_application.SaveProject(saved).IsError());
        QCOMPARE(m_application.GetCurrentFile(), saved);
        QCOMPARE(Digest(path), shipped);
        m_application.CloseProject();
    }
};

int main(int argc, char** argv)
{
    const QStringList arguments = TestSupport::SettleStart(argc, argv);
    QByteArray program(argv[0]);
    QByteArray ci("-CI");
    char* applicationArguments[] = {program.data(), ci.data(), nullptr};
    int applicationArgumentCount = 2;
    PluginProvider::GetInstance()->SetPluginDirectory(QStringLiteral(TREVALO_PLUGIN_DIR));
    RecordingUi ui;
    Application application(applicationArgumentCount, applicationArguments);
    TestDefaultProject test(application, ui);
    return QTest::qExec(&test, arguments);
}

#include "tst_defaultproject.moc"
