#pragma once

#include <QDate>
#include <QDateTime>
#include <QGeoAddress>
#include <QString>
#include <QVariant>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
// One venue of the venue database: a row of a search result and what the
// details panel shows. A plain value, filled field by field by the
// connector.
class Venue
{
public:
    static constexpr int c_elementCount = 11;
    static constexpr int c_elementCountMinimized = 6;

    Venue() = default;

    // Selects the column view GetDataAt reads (true: the result table's).
    void SetMinimizedElementCount(bool minimized);

    qint64 GetId() const;
    void SetId(qint64 id);
    QString GetComplexName() const;
    void SetComplexName(const QString& name);
    QString GetVenueRoomName() const;
    void SetVenueRoomName(const QString& name);
    QString GetGeneralComment() const;
    void SetGeneralComment(const QString& comment);

    QGeoAddress GetAddress() const;
    // The address as one text, laid out for its country by Qt.
    QString GetAddressText() const;
    QString GetCity() const;
    QString GetCountry() const;
    void SetAddress(const QGeoAddress& address);
    void SetStreetAddress(const QString& street);
    void SetPostalCode(const QString& postalCode);
    void SetCity(const QString& city);
    void SetCountryCode(const QString& code);
    void SetCountry(const QString& country);

    QString GetLocationComment() const;
    void SetLocationComment(const QString& comment);
    QString GetLoadDockStreetAddress() const;
    void SetLoadDockStreetAddress(const QString& address);
    QString GetLoadDockComment() const;
    void SetLoadDockComment(const QString& comment);
    // Metres, as the text the server sent.
    QString GetClearingOfHouseGrid() const;
    void SetClearingOfHouseGrid(const QString& clearing);
    QString GetRiggingComment() const;
    void SetRiggingComment(const QString& comment);

    QDate GetUploadDate() const;
    QString GetUploadDateAsString() const;
    void SetUploadDate(const QDate& date);
    qint64 GetEditor() const;
    void SetEditor(qint64 editor);
    // The instant of the last edit; shown in local time.
    QDateTime GetEditDate() const;
    QString GetEditDateAsString() const;
    void SetEditDate(const QDateTime& date);

    static int Size(bool minimized);
    // The translated label of index in the chosen view; null outside it.
    static QString GetLabelAt(qint64 index, bool minimized);
    // The value at index of the view the minimized flag selects; invalid
    // outside it.
    QVariant GetDataAt(qint64 index);

    bool operator==(const Venue& other) const;

private:
    bool m_minimized = false;
    qint64 m_id = -1;
    QString m_complexName = QLatin1String("");
    QString m_venueRoomName = QLatin1String("");
    QString m_generalComment = QLatin1String("");
    QGeoAddress m_address;
    QString m_locationComment = QLatin1String("");
    QString m_loadDockStreetAddress = QLatin1String("");
    QString m_loadDockComment = QLatin1String("");
    QString m_clearingOfHouseGrid = QLatin1String("");
    QString m_riggingComment = QLatin1String("");
    QDate m_uploadDate;
    qint64 m_editor = -1;
    QDateTime m_editDate;
};
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
