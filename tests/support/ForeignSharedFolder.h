#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

namespace TestSupport
{

// For its life, the temporary folder (TMPDIR) is a folder of the test's
// own in which the folder of the given name belongs to another user (uid
// 65534, where the test runs as root; else it may not be written): as a
// folder in the shared temporary folder that another user of the machine
// made first.
class ForeignSharedFolder
{
public:
    ForeignSharedFolder(const QString& temporary, const QString& name) : m_previous(qgetenv("TMPDIR"))
    {
        const QString shared = temporary + QLatin1Char('/') + name;
        m_valid = QDir().mkpath(shared)
            && (::chown(QFile::encodeName(shared).constData(), 65534, 65534) == 0
                || QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        qputenv("TMPDIR", QFile::encodeName(temporary));
        m_valid = m_valid && QDir::tempPath() == temporary;
    }
    ~ForeignSharedFolder()
    {
        if (m_previous.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_previous);
    }
    ForeignSharedFolder(const ForeignSharedFolder&) = delete;
    ForeignSharedFolder& operator=(const ForeignSharedFolder&) = delete;

    bool IsValid() const { return m_valid; }

private:
    QByteArray m_previous;
    bool m_valid = false;
};

} // namespace TestSupport
