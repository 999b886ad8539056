/*
 * Builds one xdg-email command line per request, starts it and turns the end of that process into
 * the finished signal. A refused request is reported through Fail, a failed start through
 * errorOccurred. m_process doubles as the busy flag: Compose sets it, and as a QPointer it clears
 * itself once the process object is deleted. That deletion is deferred, so a slot of finished that
 * calls Compose again at once is still refused.
 */
#include "platform/MailComposer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>

namespace kelvon
{
namespace Platform
{

MailComposer::MailComposer(QObject* parent) : QObject(parent) {}

MailComposer::~MailComposer()
{
    // The mail program goes on without us; only its reports are dropped.
    if (m_process)
        m_process->disconnect(this);
}

QString MailComposer::Program()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

void MailComposer::Fail()
{
    // Queued, so that Compose has returned false before the signal arrives; a composer deleted
    // meanwhile drops the call.
    QMetaObject::invokeMethod(
        this, [this]() { emit finished(false); }, Qt::QueuedConnection);
}

bool MailComposer::Compose(
    const QString& recipient, const QString& subject, const QString& body, const QString& attachment)
{
    const QString program = Program();
    if (program.isEmpty() || m_process)
    {
        Fail();
        return false;
    }
    // Parented to the application, so that a mail program that is slow to
    // hand over outlives a dialog closed meanwhile.
    auto* process = new QProcess(QCoreApplication::instance());
    m_process = process;
    process->setProgram(program);
    QStringList arguments{
        QStringLiteral("--utf8"), QStringLiteral("--subject"), subject, QStringLiteral("--body"), body};
    if (!attachment.isEmpty())
        arguments << QStringLiteral("--attach") << attachment;
    arguments << recipient;
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    // The process is its own context here, so this cleanup still runs after the destructor has cut
    // the connections to this.
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
        [process](int, QProcess::ExitStatus) { process->deleteLater(); });
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
        [this](int code, QProcess::ExitStatus status) { emit finished(status == QProcess::NormalExit && code == 0); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Other errors are left to the finished handler: a crash raises both signals and would be
        // reported twice.
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        emit finished(false);
    });
    process->start();
    return true;
}

} // namespace Platform
} // namespace kelvon
