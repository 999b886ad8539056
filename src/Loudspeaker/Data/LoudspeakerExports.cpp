#include "Loudspeaker/Data/Loudspeaker.h"

#include <QTextStream>

int Loudspeaker::ExportToEase(QTextStream& stream, const QString& boxType, Trevalo::SourceGroupType type,
                              int dataIndex, double connectingAngle, const QString& text)
{
    Q_UNUSED(stream)
    Q_UNUSED(boxType)
    Q_UNUSED(type)
    Q_UNUSED(dataIndex)
    Q_UNUSED(connectingAngle)
    Q_UNUSED(text)
    return 0;
}

QString Loudspeaker::GetEaseLoudspeakerTypeTailpiece()
{
    return QString();
}

void Loudspeaker::ExportToDxf(QTextStream& stream, const QString& layer, bool mirror)
{
    Q_UNUSED(stream)
    Q_UNUSED(layer)
    Q_UNUSED(mirror)
}
