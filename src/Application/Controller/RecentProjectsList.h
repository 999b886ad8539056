#pragma once

#include <QString>
#include <QStringList>

// The project files opened or saved most recently, newest first, stored in
// the user settings under the top-level key "recentFileList". Entries are
// exact, case-sensitive paths. GUI thread only.
class RecentProjectsList
{
public:
    static constexpr int MaxRecentFiles = 5;

    // Reads the stored list and drops the files that no longer exist.
    void ReadFromSettings();
    void WriteToSettings() const;

    // Puts path in front (once), drops vanished files and cuts the list to
    // MaxRecentFiles, whatever the stored list held; then stores it.
    void Add(const QString& path);
    // Drops the entries whose file no longer exists or is no regular file
    // (what OutsideFile's door refuses); true when any went (the list is
    // then stored).
    bool CleanUp();

    QStringList GetFiles() const;
    void SetFiles(const QStringList& files);

private:
    QStringList m_files;
};
