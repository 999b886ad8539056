/*
 * Stores one picture record field by field and also offers it by index, as a label and a value for
 * each field. The setters keep what they are given without checking or decoding it.
 */
#include "VenueVault/VenueVault/Data/Picture.h"

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
qint64 Picture::GetId() const
{
    return m_id;
}

void Picture::SetId(qint64 id)
{
    m_id = id;
}

QString Picture::GetPictureName() const
{
    return m_pictureName;
}

void Picture::SetPictureName(QString& name)
{
    m_pictureName = name;
}

QByteArray Picture::GetPictureData() const
{
    return m_pictureData;
}

void Picture::SetPictureData(QByteArray& data)
{
    m_pictureData = data;
}

QString Picture::GetAlternativeDescription() const
{
    return m_alternativeDescription;
}

void Picture::SetAlternativeDescription(QString& description)
{
    m_alternativeDescription = description;
}

QString Picture::GetUploadDate() const
{
    return m_uploadDate;
}

void Picture::SetUploadDate(QString& date)
{
    m_uploadDate = date;
}

// Counts the cases of GetLabelAt and GetDataAt, so a new field has to raise it together with both.
int Picture::Size()
{
    return int(m_elementCount);
}

QString Picture::GetLabelAt(qint64 index)
{
    switch (index)
    {
    case 0:
        return QStringLiteral("ID");
    case 1:
        return QStringLiteral("PictureName");
    case 2:
        return QStringLiteral("PictureData");
    case 3:
        return QStringLiteral("AlternativeDescription");
    case 4:
        return QStringLiteral("UploadDate");
    default:
        return QString();
    }
}

// Uses the same order as GetLabelAt: index 3 pairs the label AlternativeDescription with that
// text. An index outside 0 to 4 gives an invalid QVariant, and a null label there.
QVariant Picture::GetDataAt(qint64 index)
{
    switch (index)
    {
    case 0:
        return m_id;
    case 1:
        return m_pictureName;
    case 2:
        return m_pictureData;
    case 3:
        return m_alternativeDescription;
    case 4:
        return m_uploadDate;
    default:
        return QVariant();
    }
}
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
