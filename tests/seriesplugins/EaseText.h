#pragma once

#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"

#include <QBuffer>
#include <QByteArray>
#include <QTextStream>

// The GLL text a series writes for one object into memory, with the
// writer's answer in status.
inline QByteArray EaseTextOf(LoudspeakerSeries_Interface* series, QObject* object, int* status)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextStream stream(&buffer);
    *status = series->ExportToEase(object, stream);
    stream.flush();
    return bytes;
}
