/*
 * Puts raw bytes on disk as test input and lists a venue's element names, so a test can compare
 * them before and after an import.
 */
#pragma once

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace TestSupport
{

inline bool WriteAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // WriteOnly alone truncates, so a rerun under the same name leaves no old tail; a short write
    // gives false.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The names of the venue's elements in list order.
inline QStringList RoomObjectNames(VenueManager* venue)
{
    QStringList names;
    for (RoomObject* object : venue->GetRoomObjects(false, false))
        names.append(object->GetName());
    return names;
}

} // namespace TestSupport
