#pragma once

#include "FakeConnector.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPainter>

// Venues, pictures and project files for the window's tests and pictures.
namespace VenueWindowFixture
{
using kelvon::Data::VenueDatabase::JxFile;
using kelvon::Data::VenueDatabase::Picture;
using kelvon::Data::VenueDatabase::Venue;

inline Venue MakeVenue(qint64 id, const QString& name, const QString& room, const QString& city,
    const QString& countryCode, const QString& country, const QDateTime& edited)
{
    Venue venue;
    venue.SetId(id);
    venue.SetComplexName(name);
    venue.SetVenueRoomName(room);
    venue.SetCity(city);
    venue.SetCountryCode(countryCode);
    venue.SetCountry(country);
    venue.SetEditDate(edited);
    return venue;
}

inline QVector<Venue> Venues()
{
    Venue arena = MakeVenue(11, QStringLiteral("Arena Nord"), QStringLiteral("Main hall"), QStringLiteral("Hamburg"),
        QStringLiteral("DE"), QStringLiteral("Germany"), QDateTime(QDate(2019, 5, 3), QTime(12, 15)));
    arena.SetGeneralComment(QStringLiteral("Multi-purpose hall with a flat floor."));
    arena.SetStreetAddress(QStringLiteral("Hafenstrasse 1"));
    arena.SetPostalCode(QStringLiteral("20457"));
    arena.SetLocationComment(QStringLiteral("Arrive before 9am."));
    arena.SetLoadDockStreetAddress(QStringLiteral("Hafenstrasse 3"));
    arena.SetLoadDockComment(QStringLiteral("Freight elevator only."));
    arena.SetClearingOfHouseGrid(QStringLiteral("18.5"));
    arena.SetRiggingComment(QStringLiteral("All points have to be bridled."));
    arena.SetUploadDate(QDate(2019, 5, 3));
    arena.SetEditor(42);
    return {arena,
        MakeVenue(12, QStringLiteral("Theatre Royal"), QStringLiteral("Stalls"), QStringLiteral("London"),
            QStringLiteral("GB"), QStringLiteral("United Kingdom"), QDateTime(QDate(2020, 1, 16), QTime(9, 0))),
        MakeVenue(13, QStringLiteral("Salle Pleyel"), QStringLiteral("Grande salle"), QStringLiteral("Paris"),
            QStringLiteral("FR"), QStringLiteral("France"), QDateTime(QDate(2021, 2, 1), QTime(11, 0)))};
}

// A PNG of the size: a blue frame around a grey field with a diagonal.
inline QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(150, 150, 150));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(40, 90, 200), 6));
    painter.drawRect(image.rect().adjusted(3, 3, -3, -3));
    painter.drawLine(0, 0, width, height);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A square 1-bit PNG of the side, all black: a few kilobytes that name
// side x side pixels.
inline QByteArray MonoPng(int side)
{
    QByteArray bytes;
    {
        QImage image(side, side, QImage::Format_Mono);
        image.fill(0);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    return bytes;
}

inline Picture MakePicture(const QByteArray& png, const QString& alt)
{
    Picture picture;
    QByteArray data = png;
    QString text = alt;
    picture.SetPictureData(data);
    picture.SetAlternativeDescription(text);
    return picture;
}

inline JxFile MakeFile(const QString& name, const QString& version, const QByteArray& bytes)
{
    JxFile file;
    QString fileName = name;
    QString fileVersion = version;
    QByteArray data = bytes;
    file.SetFileName(fileName);
    file.SetJxVersion(fileVersion);
    file.SetFileData(data);
    return file;
}

// A connector with the three venues, two pictures and two project files.
inline void Fill(FakeConnector& connector)
{
    connector.venues = Venues();
    connector.allVenues = Venues();
    connector.pictures = {MakePicture(Png(1600, 480), QStringLiteral("From the stage")),
        MakePicture(Png(400, 300), QStringLiteral("Hall"))};
    connector.files = {MakeFile(QStringLiteral("Arena Nord.kvjxv"), QStringLiteral("10.2"), "<Trevalo/>"),
        MakeFile(QStringLiteral("Arena Nord old.kvjxv"), QStringLiteral("9.4"), "<Trevalo/>")};
}
} // namespace VenueWindowFixture
