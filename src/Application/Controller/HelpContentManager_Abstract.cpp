/*
 * Runs the help viewer as a child process and steers it through its standard input. Configure or
 * the setters must supply the collection path first, because openHelpViewer gives up without one.
 * showHelp then decides whether the process can be reused or has to be started again, and writes
 * the line that SourceCommand builds. The process object and the colour mode it was started with
 * are the shared state, and openHelpViewer replaces them together.
 */
#include "Application/Controller/HelpContentManager_Abstract.h"

#include "platform/ForeignWriters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

HelpContentManager_Abstract::~HelpContentManager_Abstract()
{
    // Lets the viewer end in an orderly way first, since deleting a QProcess that still runs kills
    // it. With no process at all this returns early and the delete does nothing.
    closeHelpViewer();
    delete m_process;
}

void HelpContentManager_Abstract::closeHelpViewer()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    m_process->terminate();
    // The viewer must not outlive its process object, which would kill it
    // without a word.
    if (!m_process->waitForFinished(ViewerStartTimeoutMs))
        m_process->kill();
    // Waits for the end that kill() brings about; if the viewer already ended in the first wait,
    // this returns at once. A viewer that ignores terminate() can hold the caller for both waits,
    // 8 seconds at most.
    m_process->waitForFinished(ViewerStartTimeoutMs);
}

void HelpContentManager_Abstract::setFilePath(const QString& collectionFile)
{
    m_filePath = collectionFile;
}

void HelpContentManager_Abstract::setHelpContentBaseURL(const QString& baseUrl)
{
    m_helpContentBaseUrl = baseUrl;
}

void HelpContentManager_Abstract::setDefaultPage(const QString& page)
{
    m_defaultPage = page;
}

QString HelpContentManager_Abstract::filePath() const
{
    return m_filePath;
}

QString HelpContentManager_Abstract::SourceCommand(const QString& page) const
{
    QString address = page;
    if (page.isEmpty())
        address = m_defaultPage;
    else if (page.startsWith(QLatin1Char('/')))
        address = m_helpContentBaseUrl + page;
    // ContentBaseUrl() has no trailing slash, so the page brings it: "/amps.htm" becomes the base
    // address followed by "/amps.htm". The semicolon and the line break end the command.
    return QStringLiteral("setSource ") + address + QStringLiteral(";\n");
}

void HelpContentManager_Abstract::showHelp(const QString& page)
{
    // The program changed its look since the viewer started: the viewer
    // starts again in the program's look.
    if (m_process && m_process->state() != QProcess::NotRunning && applicationColorMode() != m_viewerColorMode)
        closeHelpViewer();
    if ((!m_process || m_process->state() == QProcess::NotRunning) && !openHelpViewer())
        return;
    // openHelpViewer returns true only for a process that started, so a new viewer gets its first
    // page here as well.
    if (m_process->state() == QProcess::Running)
        m_process->write(SourceCommand(page).toUtf8());
}

bool HelpContentManager_Abstract::openHelpViewer()
{
    // Read once, so that the argument passed to the viewer and the mode remembered for showHelp's
    // comparison are the same value.
    const QString colorMode = applicationColorMode();
    const QString program = locateHelpViewer();
    if (program.isEmpty() || m_filePath.isEmpty())
        return false;
    // The viewer shows whatever the collection holds: one another user may
    // have put there or changed is not shown.
    const QFileInfo collection(m_filePath);
    // exists() follows a link and is false when the target is missing; isSymLink() keeps such a
    // link in the check.
    const QString foreign = collection.exists() || collection.isSymLink()
        ? kelvon::FileHandling::ForeignWriterReason(m_filePath)
        : QString();
    if (!foreign.isEmpty())
    {
        const QString message =
            QCoreApplication::translate("HelpContentManager", "The manual is not shown: %1").arg(foreign);
        // Printed through "%s" so that a percent sign in the message is not taken as a format.
        qWarning("%s", qUtf8Printable(message));
        showError(message);
        return false;
    }
    QStringList arguments = {QStringLiteral("-collectionFile"), m_filePath, QStringLiteral("-enableRemoteControl")};
    if (!colorMode.isEmpty())
        arguments << colorMode;

    delete m_process;
    m_process = new QProcess();
    m_viewerColorMode = colorMode;
    m_process->start(program, arguments, QIODevice::ReadWrite);
    if (m_process->waitForStarted(ViewerStartTimeoutMs))
        return true;
    showError(m_process->errorString());
    return false;
}

QString HelpContentManager_Abstract::applicationColorMode() const
{
    return {};
}

void HelpContentManager_Abstract::showError(const QString&) {}

QString HelpContentManager_Abstract::CollectionFileName()
{
    return QStringLiteral("Trevalo_manual_en-EN.qhc");
}

QString HelpContentManager_Abstract::DefaultPage()
{
    // This has to be a full address, because SourceCommand uses the default page as it stands,
    // without adding the base.
    return ContentBaseUrl() + QStringLiteral("/kvHelpViewer.htm");
}

QString HelpContentManager_Abstract::ContentBaseUrl()
{
    return QStringLiteral("qthelp://com.kelvon.software.trevalo.en-EN/kelvondocs");
}

QString HelpContentManager_Abstract::DocumentsFolder()
{
    QDir folder(QCoreApplication::applicationDirPath());
    folder.cdUp();
    if (folder.exists(QStringLiteral("Docs")))
        folder.cd(QStringLiteral("Docs"));
    return folder.absolutePath();
}

void HelpContentManager_Abstract::Configure(const QString& documentsFolder)
{
    setFilePath(documentsFolder + QLatin1Char('/') + CollectionFileName());
    setDefaultPage(DefaultPage());
    setHelpContentBaseURL(ContentBaseUrl());
}
