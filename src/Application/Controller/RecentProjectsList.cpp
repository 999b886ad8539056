#include "Application/Controller/RecentProjectsList.h"

#include "Utility/Controller/OutsideFile.h"

#include <QSettings>

namespace
{
const QString SettingsKey = QStringLiteral("recentFileList");
} // namespace

void RecentProjectsList::ReadFromSettings()
{
    m_files = QSettings().value(SettingsKey).toStringList();
    CleanUp();
}

void RecentProjectsList::WriteToSettings() const
{
    QSettings().setValue(SettingsKey, m_files);
}

void RecentProjectsList::Add(const QString& path)
{
    m_files.removeAll(path);
    m_files.prepend(path);
    CleanUp();
    while (m_files.size() > MaxRecentFiles)
        m_files.removeLast();
    WriteToSettings();
}

bool RecentProjectsList::CleanUp()
{
    bool removed = false;
    for (int i = m_files.size() - 1; i >= 0; --i)
    {
        // What the door would refuse goes too (a named pipe put in a
        // project's place would be tried at every start), and the log says
        // what stood there.
        const OutsideFile::Result looked = OutsideFile::Check(m_files.at(i));
        if (!looked.IsRead())
        {
            if (looked.kind != OutsideFile::Kind::Missing)
                qWarning("Dropped from the recent projects: %s", qUtf8Printable(looked.error));
            m_files.removeAt(i);
            removed = true;
        }
    }
    if (removed)
        WriteToSettings();
    return removed;
}

QStringList RecentProjectsList::GetFiles() const
{
    return m_files;
}

void RecentProjectsList::SetFiles(const QStringList& files)
{
    m_files = files;
}
