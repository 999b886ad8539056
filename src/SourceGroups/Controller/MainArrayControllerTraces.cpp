// Plain-text traces of a main array's mechanics for checking a rig: the
// text lines of the mechanics and load-limit calculations, and the 3D
// outlines of every rigging object. They go beside the project file, or
// into the traces folder of the SUB arrays while the project has no file.

#include "SourceGroups/Controller/MainArrayController.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/AtomicTextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace
{
// The folder and base name the trace patterns start from.
struct TraceLocation
{
    QString folder;
    QString baseName;
};

TraceLocation TraceLocationOf(const ApplicationExtended_Interface* application)
{
    const QString current = application ? application->GetCurrentFile() : QString();
    if (current.isEmpty())
        return {SubArray::TraceDirectory(), QStringLiteral("Untitled")};
    const QFileInfo project(current);
    return {project.absolutePath(), project.completeBaseName()};
}

Trevalo::ReturnData WriteTrace(const QString& path, const std::function<void(QTextStream&)>& writer)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Trevalo::ReturnData(Trevalo::ReturnFileNotWritable,
            MainArrayController::tr("The folder of the trace '%1' cannot be created.").arg(path));
    const int result = AtomicTextFile::Write(
        path,
        [&](QTextStream& stream) {
            writer(stream);
            return Trevalo::ReturnSuccess;
        },
        Trevalo::ReturnFileNotWritable);
    if (result < 0)
        return Trevalo::ReturnData(result, MainArrayController::tr("The trace '%1' cannot be written.").arg(path));
    return Trevalo::ReturnData();
}
} // namespace

QString MainArrayController::GetTraceFilePath(const QString& pattern) const
{
    const TraceLocation location = TraceLocationOf(m_application);
    // One pass over the three placeholders: a "%n" inside a name stays.
    return QDir::cleanPath(pattern.arg(location.folder, location.baseName, GetValidFilename()));
}

Trevalo::ReturnData MainArrayController::WriteTraceFile(const QStringList& lines, const QString& pattern) const
{
    return WriteTrace(GetTraceFilePath(pattern), [&](QTextStream& stream) {
        for (const QString& line : lines)
            stream << line << '\n';
    });
}

QString MainArrayController::GetTrace3dWireframePath() const
{
    const TraceLocation location = TraceLocationOf(m_application);
    return QDir(location.folder)
        .filePath(QStringLiteral("%1_3DWireframes_%2_%3.txt").arg(location.baseName, GetValidFilename(), SideWord()));
}

QString MainArrayController::SideWord() const
{
    return HasPrevious() ? QStringLiteral("Right") : QStringLiteral("Left");
}

Trevalo::ReturnData MainArrayController::WriteTrace3dWireframe() const
{
    const QList<QSharedPointer<QObject>> objects = GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    return WriteTrace(GetTrace3dWireframePath(), [&](QTextStream& stream) {
        stream << QStringLiteral("Array: %1 (%2)").arg(GetName(), SideWord()) << "\r\n";
        for (const QSharedPointer<QObject>& object : objects)
        {
            const auto* element = object ? qobject_cast<RiggingObject_Interface*>(object.data()) : nullptr;
            if (!element)
                continue;
            stream << element->GetName() << "\r\n";
            constexpr int SignificantDigits = 6;
            for (const Point& vertex : element->Get3dView())
            {
                stream << QStringLiteral("x=%1, y=%2, z=%3")
                              .arg(QString::number(vertex.x(), 'g', SignificantDigits),
                                  QString::number(vertex.y(), 'g', SignificantDigits),
                                  QString::number(vertex.z(), 'g', SignificantDigits))
                       << "\r\n";
            }
        }
    });
}
