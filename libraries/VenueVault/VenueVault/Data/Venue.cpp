/*
 * Keeps one venue's data and serves it in two ways: through getters, and by index for tables and
 * panels. The index has two views, a short one of 6 fields and a full one of 11, and the same
 * number can mean different fields in them. SetMinimizedElementCount chooses the view for
 * GetDataAt, while the static Size and GetLabelAt take it as an argument, so a caller has to keep
 * the two in step. City, country and address text are read from one QGeoAddress.
 */
#include "VenueVault/VenueVault/Data/Venue.h"

#include <QLocale>
#include <QObject>

#include <iterator>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
namespace
{
// Only marks the texts for translation; GetLabelAt translates them when called, so a label follows
// the language installed at that moment. The order must match the minimized cases of GetDataAt.
const char* const MinimizedLabels[] = {QT_TRANSLATE_NOOP("QObject", "ID"), QT_TRANSLATE_NOOP("QObject", "Complex name"),
    QT_TRANSLATE_NOOP("QObject", "Venue/room name"), QT_TRANSLATE_NOOP("QObject", "City"),
    QT_TRANSLATE_NOOP("QObject", "Country"), QT_TRANSLATE_NOOP("QObject", "Editing date")};
// Equal labels stand for different fields: "Address" is the venue's at 4 and the loading dock's at
// 6, "Comment" is the dock's at 7 and the rigging's at 9. The last two labels, 11 and 12, lie past
// Size(false) and have no value in GetDataAt.
const char* const FullLabels[] = {QT_TRANSLATE_NOOP("QObject", "ID"), QT_TRANSLATE_NOOP("QObject", "Complex name"),
    QT_TRANSLATE_NOOP("QObject", "Venue/room name"), QT_TRANSLATE_NOOP("QObject", "General comment"),
    QT_TRANSLATE_NOOP("QObject", "Address"), QT_TRANSLATE_NOOP("QObject", "Location comment"),
    QT_TRANSLATE_NOOP("QObject", "Address"), QT_TRANSLATE_NOOP("QObject", "Comment"),
    QT_TRANSLATE_NOOP("QObject", "Clearance of house grid (m)"), QT_TRANSLATE_NOOP("QObject", "Comment"),
    QT_TRANSLATE_NOOP("QObject", "Upload date"), QT_TRANSLATE_NOOP("QObject", "Editor"),
    QT_TRANSLATE_NOOP("QObject", "Editing date")};
} // namespace

void Venue::SetMinimizedElementCount(bool minimized)
{
    m_minimized = minimized;
}

qint64 Venue::GetId() const
{
    return m_id;
}

void Venue::SetId(qint64 id)
{
    m_id = id;
}

QString Venue::GetComplexName() const
{
    return m_complexName;
}

void Venue::SetComplexName(const QString& name)
{
    m_complexName = name;
}

QString Venue::GetVenueRoomName() const
{
    return m_venueRoomName;
}

void Venue::SetVenueRoomName(const QString& name)
{
    m_venueRoomName = name;
}

QString Venue::GetGeneralComment() const
{
    return m_generalComment;
}

void Venue::SetGeneralComment(const QString& comment)
{
    m_generalComment = comment;
}

QGeoAddress Venue::GetAddress() const
{
    return m_address;
}

QString Venue::GetAddressText() const
{
    return m_address.text();
}

QString Venue::GetCity() const
{
    return m_address.city();
}

QString Venue::GetCountry() const
{
    return m_address.country();
}

// Replaces the whole address at once, so parts set earlier through SetCity and the like are lost;
// call it before them.
void Venue::SetAddress(const QGeoAddress& address)
{
    m_address = address;
}

void Venue::SetStreetAddress(const QString& street)
{
    m_address.setStreet(street);
}

void Venue::SetPostalCode(const QString& postalCode)
{
    m_address.setPostalCode(postalCode);
}

void Venue::SetCity(const QString& city)
{
    m_address.setCity(city);
}

// Independent of SetCountry: neither fills in the other. GetCountry returns the name, while Qt
// lays out the address text by the code.
void Venue::SetCountryCode(const QString& code)
{
    m_address.setCountryCode(code);
}

void Venue::SetCountry(const QString& country)
{
    m_address.setCountry(country);
}

QString Venue::GetLocationComment() const
{
    return m_locationComment;
}

void Venue::SetLocationComment(const QString& comment)
{
    m_locationComment = comment;
}

QString Venue::GetLoadDockStreetAddress() const
{
    return m_loadDockStreetAddress;
}

void Venue::SetLoadDockStreetAddress(const QString& address)
{
    m_loadDockStreetAddress = address;
}

QString Venue::GetLoadDockComment() const
{
    return m_loadDockComment;
}

void Venue::SetLoadDockComment(const QString& comment)
{
    m_loadDockComment = comment;
}

QString Venue::GetClearingOfHouseGrid() const
{
    return m_clearingOfHouseGrid;
}

void Venue::SetClearingOfHouseGrid(const QString& clearing)
{
    m_clearingOfHouseGrid = clearing;
}

QString Venue::GetRiggingComment() const
{
    return m_riggingComment;
}

void Venue::SetRiggingComment(const QString& comment)
{
    m_riggingComment = comment;
}

QDate Venue::GetUploadDate() const
{
    return m_uploadDate;
}

// Uses the system's locale, not the application's default one; an unset date gives an empty text.
QString Venue::GetUploadDateAsString() const
{
    return m_uploadDate.isValid() ? QLocale::system().toString(m_uploadDate, QLocale::ShortFormat) : QString();
}

void Venue::SetUploadDate(const QDate& date)
{
    m_uploadDate = date;
}

qint64 Venue::GetEditor() const
{
    return m_editor;
}

void Venue::SetEditor(qint64 editor)
{
    m_editor = editor;
}

QDateTime Venue::GetEditDate() const
{
    return m_editDate;
}

// Converted to local time first, so the day can differ from the stored one: 23:30 UTC on 1 May
// reads as 00:30 on 2 May at UTC+1.
QString Venue::GetEditDateAsString() const
{
    return m_editDate.isValid() ? QLocale::system().toString(m_editDate.toLocalTime(), QLocale::ShortFormat)
                                : QString();
}

void Venue::SetEditDate(const QDateTime& date)
{
    m_editDate = date;
}

int Venue::Size(bool minimized)
{
    return minimized ? c_elementCountMinimized : c_elementCount;
}

QString Venue::GetLabelAt(qint64 index, bool minimized)
{
    // Counted from the arrays, so the bounds check below still holds when labels are added.
    const qint64 count = minimized ? qint64(std::size(MinimizedLabels)) : qint64(std::size(FullLabels));
    if (index < 0 || index >= count)
        return QString();
    return QObject::tr(minimized ? MinimizedLabels[index] : FullLabels[index]);
}

QVariant Venue::GetDataAt(qint64 index)
{
    if (m_minimized)
    {
        switch (index)
        {
        case 0:
            return m_id;
        case 1:
            return m_complexName;
        case 2:
            return m_venueRoomName;
        case 3:
            return GetCity();
        case 4:
            return GetCountry();
        case 5:
            // The raw QDateTime, not the text of GetEditDateAsString: the caller formats it, and
            // it stays sortable by time.
            return m_editDate;
        default:
            return QVariant();
        }
    }
    // The full view follows the full label list, but for the editor, which
    // the details panel never shows.
    switch (index)
    {
    case 0:
        return m_id;
    case 1:
        return m_complexName;
    case 2:
        return m_venueRoomName;
    case 3:
        return m_generalComment;
    case 4:
        return GetAddressText();
    case 5:
        return m_locationComment;
    case 6:
        return m_loadDockStreetAddress;
    case 7:
        return m_loadDockComment;
    case 8:
        return m_clearingOfHouseGrid;
    case 9:
        return m_riggingComment;
    case 10:
        return m_uploadDate;
    default:
        return QVariant();
    }
}

// The view flag counts too: two copies of one venue, one of them switched to the minimized view,
// are unequal. Edit dates compare as instants, whatever their time zones.
bool Venue::operator==(const Venue& other) const
{
    return m_minimized == other.m_minimized && m_id == other.m_id && m_complexName == other.m_complexName
        && m_venueRoomName == other.m_venueRoomName && m_generalComment == other.m_generalComment
        && m_address == other.m_address && m_locationComment == other.m_locationComment
        && m_loadDockStreetAddress == other.m_loadDockStreetAddress && m_loadDockComment == other.m_loadDockComment
        && m_clearingOfHouseGrid == other.m_clearingOfHouseGrid && m_riggingComment == other.m_riggingComment
        && m_uploadDate == other.m_uploadDate && m_editor == other.m_editor && m_editDate == other.m_editDate;
}
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
