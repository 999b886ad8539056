/*
 * Turns a folder tree of example projects into a two-level list, series and then systems, and
 * keeps it in static members. SetApplicationDirPath comes first: it stores the path that
 * GetExampleProjectDir derives the folder from and then fills the list, which is empty until that
 * call. The scan reads two folder levels and no deeper, so a project file in a subfolder of a
 * system folder is not listed. The two classes above the provider's methods only carry the result.
 */
#include "Project/Controller/ExampleProjectProvider.h"
#include "Project/Controller/ProjectFileKinds.h"

#include <QDir>
#include <QFileInfo>

QString ExampleProjectProvider::m_applicationDirPath;
QList<ExampleProjectsPerSeries> ExampleProjectProvider::m_exampleProjectsList;

namespace
{

// Directories only, by name with capitals first; hidden ones are left out.
QStringList SubFolders(const QDir& folder)
{
    return folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Looks at this one folder without descending; a folder that is missing or holds no matching file
// gives an empty list.
QStringList ProjectFiles(const QString& folderPath)
{
    QDir folder(folderPath);
    folder.setNameFilters({ProjectFileKinds::Pattern(ProjectFileKinds::Kind::Project)});
    QStringList paths;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        paths.append(file.absoluteFilePath());
    return paths;
}

} // namespace

ExampleProjectsPerSystem::ExampleProjectsPerSystem(
    const QString& systemName, const QStringList& exampleProjectsFileList)
    : m_systemName(systemName), m_exampleProjectsFileList(exampleProjectsFileList)
{
}

QString ExampleProjectsPerSystem::SystemName() const
{
    return m_systemName;
}

void ExampleProjectsPerSystem::SetSystemName(const QString& systemName)
{
    m_systemName = systemName;
}

QStringList ExampleProjectsPerSystem::ExampleProjectsFileList() const
{
    return m_exampleProjectsFileList;
}

void ExampleProjectsPerSystem::SetExampleProjectsFileList(const QStringList& exampleProjectsFileList)
{
    m_exampleProjectsFileList = exampleProjectsFileList;
}

ExampleProjectsPerSeries::ExampleProjectsPerSeries(
    const QString& seriesName, const QList<ExampleProjectsPerSystem>& exampleProjectsFileList)
    : m_seriesName(seriesName), m_exampleProjectsFileList(exampleProjectsFileList)
{
}

QString ExampleProjectsPerSeries::SeriesName() const
{
    return m_seriesName;
}

void ExampleProjectsPerSeries::SetSeriesName(const QString& seriesName)
{
    m_seriesName = seriesName;
}

QList<ExampleProjectsPerSystem> ExampleProjectsPerSeries::ExampleProjectsFileList() const
{
    return m_exampleProjectsFileList;
}

void ExampleProjectsPerSeries::SetExampleProjectsFileList(
    const QList<ExampleProjectsPerSystem>& exampleProjectsFileList)
{
    m_exampleProjectsFileList = exampleProjectsFileList;
}

void ExampleProjectProvider::SetApplicationDirPath(const QString& path)
{
    m_applicationDirPath = path;
    // Must follow the assignment above, because the scan reads the stored path through
    // GetExampleProjectDir. A second call replaces the whole list, with an empty one when the new
    // folder does not exist.
    m_exampleProjectsList = CreateExampleProjectsList();
}

QString ExampleProjectProvider::GetExampleProjectDir()
{
    QDir folder(m_applicationDirPath);
    // Moves to the parent, so "/opt/app/bin" gives "/opt/app/ExampleProjects".
    folder.cdUp();
    return folder.absolutePath() + QStringLiteral("/ExampleProjects");
}

QList<ExampleProjectsPerSeries> ExampleProjectProvider::GetExampleProjectsList()
{
    return m_exampleProjectsList;
}

QList<ExampleProjectsPerSeries> ExampleProjectProvider::CreateExampleProjectsList()
{
    QList<ExampleProjectsPerSeries> result;
    const QDir exampleFolder(GetExampleProjectDir());
    if (!exampleFolder.exists())
    {
        qWarning("%s: could not find the example project directory!", "CreateExampleProjectsList");
        return result;
    }
    const QString examplePath = exampleFolder.absolutePath();
    for (const QString& series : SortSeriesBySize(SubFolders(exampleFolder)))
    {
        const QString seriesPath = examplePath + QLatin1Char('/') + series;
        QList<ExampleProjectsPerSystem> systems;
        // Added even when no file lies there, so the first entry of a series is its nameless one
        // and the named systems follow it.
        systems.append(ExampleProjectsPerSystem(QString(), ProjectFiles(seriesPath)));
        for (const QString& system : SubFolders(QDir(seriesPath)))
            systems.append(ExampleProjectsPerSystem(system, ProjectFiles(seriesPath + QLatin1Char('/') + system)));
        result.append(ExampleProjectsPerSeries(series, systems));
    }
    return result;
}

QStringList ExampleProjectProvider::SortSeriesBySize(const QStringList& seriesFolders)
{
    static const QStringList knownOrder{QStringLiteral("Ridgeline"), QStringLiteral("Topaz"), QStringLiteral("Jasper"),
        QStringLiteral("Garnet"), QStringLiteral("Peridot"), QStringLiteral("Opal"), QStringLiteral("Quartz"),
        QStringLiteral("Onyx-Beryl"), QStringLiteral("Miscellaneous")};
    QStringList rest = seriesFolders;
    QStringList sorted;
    for (const QString& known : knownOrder)
    {
        // The match is exact and respects case: a folder "topaz" counts as unknown and stays in
        // the rest.
        const int index = rest.indexOf(known);
        if (index >= 0)
        {
            // Taking the name out of the rest keeps it from appearing twice in the result. With
            // "Alpha", "Garnet", "Topaz" the loop moves "Topaz" and then "Garnet", "Alpha"
            // remains, and the result is "Topaz", "Garnet", "Alpha".
            sorted.append(rest.takeAt(index));
        }
    }
    return sorted + rest;
}
