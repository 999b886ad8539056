#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
// A picture of a venue as the server lists it, with the downloaded image.
class Picture
{
public:
    Picture() = default;

    // The id of the venue the picture belongs to.
    qint64 GetId() const;
    void SetId(qint64 id);
    QString GetPictureName() const;
    void SetPictureName(QString& name);
    QByteArray GetPictureData() const;
    void SetPictureData(QByteArray& data);
    QString GetAlternativeDescription() const;
    void SetAlternativeDescription(QString& description);
    // As the server sent it.
    QString GetUploadDate() const;
    void SetUploadDate(QString& date);

    int Size();
    static QString GetLabelAt(qint64 index);
    QVariant GetDataAt(qint64 index);

private:
    qint64 m_elementCount = 5;
    qint64 m_id = -1;
    QString m_pictureName = QLatin1String("");
    QByteArray m_pictureData;
    QString m_alternativeDescription = QLatin1String("");
    QString m_uploadDate = QLatin1String("");
};
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
