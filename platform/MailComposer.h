#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QProcess;

namespace kelvon
{
namespace Platform
{

// Hands a message with one attachment to the desktop's mail program through
// xdg-email (subject, body and attachment as separate arguments, never
// through a shell). Asynchronous: finished(ok) follows once xdg-email has
// ended, and ok is false when it is missing, cannot start or refuses (a
// non-zero exit). The attachment is not touched here. GUI thread.
class MailComposer : public QObject
{
    Q_OBJECT

public:
    explicit MailComposer(QObject* parent = nullptr);
    ~MailComposer() override;

    // The xdg-email found on the path; empty when there is none.
    static QString Program();
    // False, with finished(false) queued, when no mail program could be
    // started; a request while one runs is refused the same way.
    bool Compose(const QString& recipient, const QString& subject, const QString& body, const QString& attachment);

signals:
    void finished(bool ok);

private:
    void Fail();

    QPointer<QProcess> m_process;
};

} // namespace Platform
} // namespace kelvon
