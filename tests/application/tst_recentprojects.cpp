/*
 * Runs RecentProjectsList against files in one temporary folder and checks both the list in memory
 * and the copy it leaves under the settings key recentFileList. initTestCase first sends the
 * settings to an INI file in a second temporary folder, so the recent list of the user running the
 * tests is not touched. init clears the stored list before each test function, because they share
 * that one settings file.
 */
#include "Application/Controller/RecentProjectsList.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestRecentProjects : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_settingsFolder;
    QTemporaryDir m_projects;

    // An existing project file of that name.
    QString Project(const QString& name)
    {
        const QString path = m_projects.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }

    // Reads through a new QSettings object, so a test compares what was stored and not what the
    // list holds in memory.
    static QStringList Stored() { return QSettings().value(QStringLiteral("recentFileList")).toStringList(); }

private slots:
    void initTestCase()
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsFolder.path());
        QCoreApplication::setOrganizationName(QStringLiteral("TrevaloTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_recentprojects"));
    }

    void init() { QSettings().remove(QStringLiteral("recentFileList")); }

    void aLongStoredListIsCutOnTheFirstAdd()
    {
        QStringList stored;
        for (int i = 0; i < 8; ++i)
            stored << Project(QStringLiteral("stored%1.kvpr").arg(i));
        QSettings().setValue(QStringLiteral("recentFileList"), stored);
        RecentProjectsList list;
        list.ReadFromSettings();
        // Reading keeps all eight entries although MaxRecentFiles is lower; the cut comes with
        // Add, which leaves the new file and four of the stored ones.
        QCOMPARE(list.GetFiles().size(), 8);

        const QString added = Project(QStringLiteral("new.kvpr"));
        list.Add(added);
        QCOMPARE(list.GetFiles().size(), RecentProjectsList::MaxRecentFiles);
        QCOMPARE(list.GetFiles().first(), added);
        QCOMPARE(Stored(), list.GetFiles());
    }

    void addMovesAnEntryToTheFront()
    {
        RecentProjectsList list;
        const QString a = Project(QStringLiteral("a.kvpr"));
        const QString b = Project(QStringLiteral("b.kvpr"));
        list.Add(a);
        list.Add(b);
        list.Add(a);
        QCOMPARE(list.GetFiles(), QStringList({a, b}));
        // Entries are exact paths: another spelling is another entry.
        const QString upper = Project(QStringLiteral("A.kvpr"));
        list.Add(upper);
        QCOMPARE(list.GetFiles(), QStringList({upper, a, b}));
    }

    void aSixthProjectDropsTheOldest()
    {
        RecentProjectsList list;
        for (int i = 0; i < 6; ++i)
            list.Add(Project(QStringLiteral("p%1.kvpr").arg(i)));
        QCOMPARE(list.GetFiles().size(), 5);
        // p5 is at the front and p0 has gone, so p1 is the oldest of the five left.
        QCOMPARE(list.GetFiles().last(), m_projects.filePath(QStringLiteral("p1.kvpr")));
    }

    void cleanUpDropsVanishedFilesAndStoresOnlyThen()
    {
        const QString kept = Project(QStringLiteral("kept.kvpr"));
        const QString gone = Project(QStringLiteral("gone.kvpr"));
        RecentProjectsList list;
        list.SetFiles({kept, gone});
        // Both files still exist, so CleanUp reports no change and the settings stay empty, which
        // also shows that SetFiles stores nothing by itself.
        QVERIFY(!list.CleanUp());
        QVERIFY(Stored().isEmpty());
        QFile::remove(gone);
        QVERIFY(list.CleanUp());
        QCOMPARE(list.GetFiles(), QStringList{kept});
        QCOMPARE(Stored(), QStringList{kept});
    }
};

QTEST_GUILESS_MAIN(TestRecentProjects)
#include "tst_recentprojects.moc"
