/*
 * Turns byte arrays into a registered Qt resource bundle. Add() collects them by name; Register()
 * writes each to a temporary file, lists the files in a .qrc, runs rcc on it and registers the
 * result. The bundle's path is kept only on success, and the destructor relies on that.
 */
#include "TestResources.h"

#include "BalloonFileWriter.h"

#include <QProcess>
#include <QResource>
#include <QTextStream>

TestResources::~TestResources()
{
    // This runs before m_directory is destroyed, so the bundle is unregistered while its file
    // still exists.
    if (!m_rccPath.isEmpty())
        QResource::unregisterResource(m_rccPath);
}

void TestResources::Add(const QString& name, const QByteArray& content)
{
    // A name added twice keeps the later content.
    m_files.insert(name, content);
}

bool TestResources::Register()
{
    if (!m_directory.isValid())
    {
        m_error = QStringLiteral("no temporary directory");
        return false;
    }
    QString qrc;
    QTextStream out(&qrc);
    out << "<RCC><qresource prefix=\"/Resources\">\n";
    for (auto it = m_files.constBegin(); it != m_files.constEnd(); ++it)
    {
        const QString path =
            m_directory.filePath(QStringLiteral("file_%1").arg(std::distance(m_files.constBegin(), it)));
        if (!BalloonFileWriter::WriteFile(path, it.value()))
        {
            m_error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
        // The name serves only as the alias; the file on disk is named by its index.
        out << "<file alias=\"" << it.key() << "\">" << path << "</file>\n";
    }
    out << "</qresource></RCC>\n";
    out.flush();

    const QString qrcPath = m_directory.filePath(QStringLiteral("bundle.qrc"));
    const QString rccPath = m_directory.filePath(QStringLiteral("bundle.rcc"));
    if (!BalloonFileWriter::WriteFile(qrcPath, qrc.toUtf8()))
    {
        m_error = QStringLiteral("cannot write %1").arg(qrcPath);
        return false;
    }
    QProcess rcc;
    rcc.start(QStringLiteral(TREVALO_RCC_EXECUTABLE),
        {QStringLiteral("-binary"), QStringLiteral("-no-compress"), qrcPath, QStringLiteral("-o"), rccPath});
    // The wait also fails when rcc cannot be started, and it gives up after 30 seconds.
    if (!rcc.waitForFinished(30000) || rcc.exitStatus() != QProcess::NormalExit || rcc.exitCode() != 0)
    {
        m_error = QStringLiteral("rcc failed: %1").arg(QString::fromLocal8Bit(rcc.readAllStandardError()));
        return false;
    }
    if (!QResource::registerResource(rccPath))
    {
        m_error = QStringLiteral("cannot register %1").arg(rccPath);
        return false;
    }
    m_rccPath = rccPath;
    return true;
}
