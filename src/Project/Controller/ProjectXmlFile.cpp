#include "Project/Controller/ProjectXmlFile.h"

#include "Utility/Controller/XmlText.h"

#include <QAbstractEventDispatcher>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace
{

bool DeclaresEncoding(const QByteArray& content)
{
    if (!content.startsWith("<?xml"))
        return false;
    const int end = content.indexOf("?>");
    return end > 0 && content.left(end).contains("encoding");
}

} // namespace

bool ProjectXmlFile::Read(const QString& path, QDomDocument& document, bool* openFailed, QString* error)
{
    if (openFailed)
        *openFailed = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        if (openFailed)
            *openFailed = true;
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray content = file.readAll();
    QString message;
    int line = 0;
    int column = 0;
    QString refusal;
    bool parsed = false;
    if (DeclaresEncoding(content))
    {
        refusal = XmlText::NestingError(content);
        parsed = refusal.isEmpty() && document.setContent(content, &message, &line, &column);
    }
    else
    {
        QTextCodec::ConverterState state;
        QString text = QTextCodec::codecForName("UTF-8")->toUnicode(content.constData(), content.size(), &state);
        if (state.invalidChars > 0)
            text = QString::fromLatin1(content);
        refusal = XmlText::NestingError(text);
        parsed = refusal.isEmpty() && document.setContent(text, &message, &line, &column);
    }
    if (!parsed && error)
        *error =
            !refusal.isEmpty() ? refusal : QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
    return parsed;
}

bool ProjectXmlFile::Write(const QString& path, const QDomDocument& document, int indent, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
    {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        stream << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        document.save(stream, indent);
        stream.flush();
    }
    if (!file.commit())
    {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void ProjectXmlFile::ReleaseLater(QDomDocument& document)
{
    // One document waits at a time: files read one after another in a
    // single turn (a folder of projects brought up to date) are freed as
    // the next one comes.
    thread_local std::shared_ptr<QDomDocument> pending;
    if (pending)
        *pending = QDomDocument();
    // In a turn of its own: once the event loop has handled what the read
    // left it and is about to wait, a timer is armed that fires after the
    // input that waited for the read's turn. A timer or a posted event armed
    // at once would run in the nested event processing of a progress
    // display within the read's turn.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
    {
        document = QDomDocument();
        return;
    }
    pending = std::make_shared<QDomDocument>(document);
    document = QDomDocument();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
        [kept = std::weak_ptr<QDomDocument>(pending), connection, dispatcher] {
            QObject::disconnect(*connection);
            QTimer::singleShot(1, dispatcher, [kept] {
                if (const std::shared_ptr<QDomDocument> document = kept.lock())
                    *document = QDomDocument();
            });
        });
}
