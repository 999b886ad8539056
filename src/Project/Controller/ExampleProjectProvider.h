#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The example-project files of one loudspeaker system; an empty system name
// stands for the files that lie directly in the series folder.
class ExampleProjectsPerSystem
{
public:
    ExampleProjectsPerSystem() = default;
    ExampleProjectsPerSystem(const QString& systemName, const QStringList& exampleProjectsFileList);

    QString SystemName() const;
    void SetSystemName(const QString& systemName);
    // Absolute file paths.
    QStringList ExampleProjectsFileList() const;
    void SetExampleProjectsFileList(const QStringList& exampleProjectsFileList);

private:
    QString m_systemName;
    QStringList m_exampleProjectsFileList;
};

// The systems of one loudspeaker series, named after its folder.
class ExampleProjectsPerSeries
{
public:
    ExampleProjectsPerSeries() = default;
    ExampleProjectsPerSeries(const QString& seriesName, const QList<ExampleProjectsPerSystem>& exampleProjectsFileList);

    QString SeriesName() const;
    void SetSeriesName(const QString& seriesName);
    // The systems of the series (not files).
    QList<ExampleProjectsPerSystem> ExampleProjectsFileList() const;
    void SetExampleProjectsFileList(const QList<ExampleProjectsPerSystem>& exampleProjectsFileList);

private:
    QString m_seriesName;
    QList<ExampleProjectsPerSystem> m_exampleProjectsFileList;
};

// The example projects that ship in the folder "ExampleProjects" beside the
// application directory: one folder per series, optionally one folder per
// system below it, project files of the current format in both. The list is
// scanned once, when the application sets its directory, and kept until the
// program ends. GUI thread only; the members are not locked.
class ExampleProjectProvider
{
public:
    ExampleProjectProvider() = delete;

    // Stores the application directory and scans the example folder.
    static void SetApplicationDirPath(const QString& path);
    // Scans the example folder without touching the stored list.
    static QList<ExampleProjectsPerSeries> CreateExampleProjectsList();
    // The absolute path of the sibling "ExampleProjects" of the
    // application directory.
    static QString GetExampleProjectDir();
    static QList<ExampleProjectsPerSeries> GetExampleProjectsList();
    // Known series first, largest systems first, then "Miscellaneous", then
    // every other name in its given order.
    static QStringList SortSeriesBySize(const QStringList& seriesFolders);

private:
    static QString m_applicationDirPath;
    static QList<ExampleProjectsPerSeries> m_exampleProjectsList;
};
