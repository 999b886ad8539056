// The processor time and the peak memory of one reading of XML from
// outside: a form of document through one reader, in this process alone,
// so that the peak is the reading's own.
//
// Usage: bench_xmltext [form [reader]]; without a reader every reader in
// turn, each in a process of its own; without a form every form.
// Forms: defaults (the entity of 4 000 characters and ten attribute lists
// of 8 000 references each, 246 kB), attributes-10k, attributes-100k,
// attributes-1m (one element of that many attributes), own-32m (32 MiB of
// elements of MaximumAttributes attributes each, which every reader
// takes). Readers: project (an older XML project), venue, group (a
// point-source group file), paste (a group on the clipboard), index (the
// update index, within its own bound of 64 KiB).

#include "projectfile/ProjectFileFixture.h"

#include "Application/Controller/WebUpdate.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Controller/XmlText.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <time.h>

namespace
{

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

double ProcessorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

// The process's resident memory now and at its peak, in MiB.
double StatusMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
    {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

QByteArray Attributes(int count)
{
    QByteArray element = "<Many";
    element.reserve(count * 12);
    for (int i = 0; i < count; ++i)
        element += " a" + QByteArray::number(i) + "=\"\"";
    return element + "/>";
}

// The body of the document of a form, inside the reader's own elements;
// for the defaults, the subset in place of the type's name alone.
QByteArray Body(const QString& form, int budget, QByteArray* subset)
{
    if (form == QLatin1String("defaults"))
    {
        *subset = "<!ENTITY a \"" + QByteArray(4000, 'x') + "\">";
        const int references = budget < 100000 ? 600 : 8000;
        for (int i = 0; i < 10; ++i)
            *subset += "<!ATTLIST Trevalo K" + QByteArray::number(i) + " CDATA \""
                + QByteArray("&a;").repeated(references) + "\">";
        return {};
    }
    if (form == QLatin1String("attributes-10k"))
        return Attributes(10000);
    if (form == QLatin1String("attributes-100k"))
        return Attributes(budget < 100000 ? 5000 : 100000);
    if (form == QLatin1String("attributes-1m"))
        return Attributes(budget < 100000 ? 5000 : 1000000);
    if (form == QLatin1String("own-32m"))
    {
        const int perElement = qEnvironmentVariableIntValue("BENCH_XMLTEXT_ATTRIBUTES");
        const QByteArray element = Attributes(perElement > 0 ? perElement : XmlText::MaximumAttributes);
        return element.repeated(std::max(1, int(std::min(budget, 31 * 1024 * 1024) / element.size())));
    }
    return {};
}

int RunOne(const QString& form, const QString& reader)
{
    struct Shape
    {
        const char* suffix;
        QByteArray opening;
        QByteArray closing;
    };
    const bool index = reader == QLatin1String("index");
    const Shape shape = reader == QLatin1String("project")
        ? Shape{"kvjx", "<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.0\">", "</Trevalo>\n"}
        : reader == QLatin1String("venue") ? Shape{"kvjxv",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.0\"><Venue "
              "Version=\"12\">",
              "</Venue></Trevalo>\n"}
        : index ? Shape{"", "<!DOCTYPE Trevalo><kvWebUpdate application=\"Trevalo\" version=\"1.0\"><notice>",
              "</notice></kvWebUpdate>"}
                : Shape{"kvep", "<!DOCTYPE Trevalo><PointSourceGroups Version=\"5\"><PointSourceGroup>",
                    "</PointSourceGroup></PointSourceGroups>"};
    QByteArray subset;
    const int budget = index ? int(WebUpdateNamespace::WebUpdate::MaximumIndexBytes) - 200 : 32 * 1024 * 1024;
    const QByteArray body = Body(form, budget, &subset);
    QByteArray content = shape.opening + body + shape.closing;
    if (!subset.isEmpty())
        content.replace("<!DOCTYPE Trevalo>", "<!DOCTYPE Trevalo [" + subset + "]>");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Form.") + QLatin1String(shape.suffix));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return 1;
    file.close();
    TestSupport::ProjectFixture fixture;
    SourceGroupsManager* groups = fixture.project.GetSourceGroupsManager();
    QString told;
    const double residentBefore = StatusMiB("VmRSS:");
    const double start = ProcessorMs();
    if (reader == QLatin1String("project"))
        told = fixture.project.ReadXmlFile(path).message;
    else if (reader == QLatin1String("venue"))
    {
        fixture.project.ReadVenueFile(path);
        told = fixture.project.VenueFileRefusal();
    }
    else if (reader == QLatin1String("group"))
    {
        fixture.application.m_fileAnswers = {{path}};
        groups->ImportSourceGroupAsNew();
        told = fixture.application.m_messageBoxes.value(0);
    }
    else if (reader == QLatin1String("paste"))
    {
        groups->PasteSourceGroupFromMimeData(
            QStringLiteral("Trevalo/PointSourceGroup"), content, /*asNew=*/true, nullptr);
        told = fixture.application.m_messageBoxes.value(0);
    }
    else
        told = WebUpdateNamespace::WebUpdate::ParseIndex(content, QStringLiteral("Trevalo")).error;
    const double spent = ProcessorMs() - start;
    const double peak = StatusMiB("VmHWM:");
    told.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Out() << QStringLiteral("%1 %2 (%3 kB): %4 ms of processor, %5 MiB more at the peak; told: %6\n")
                 .arg(form, -15)
                 .arg(reader, -7)
                 .arg(content.size() / 1000)
                 .arg(spent, 0, 'f', 1)
                 .arg(peak - residentBefore, 0, 'f', 1)
                 .arg(told.left(110));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() >= 2)
        return RunOne(arguments.at(0), arguments.at(1));
    const QStringList forms = arguments.isEmpty()
        ? QStringList{"defaults", "attributes-10k", "attributes-100k", "attributes-1m", "own-32m"}
        : QStringList{arguments.at(0)};
    for (const QString& form : forms)
    {
        for (const char* reader : {"project", "venue", "group", "paste", "index"})
        {
            QProcess one;
            one.setProcessChannelMode(QProcess::ForwardedChannels);
            one.start(application.applicationFilePath(), {form, QLatin1String(reader)});
            one.waitForFinished(-1);
        }
    }
    return 0;
}
