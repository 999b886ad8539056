/*
 * Declares a plain value holding the account, postal address and dates of one user, with a getter
 * and a setter for each field and no link between the fields.
 */
#pragma once

#include <QString>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
// A user of the venue database. Nothing fills one yet: the search reads
// only an editor's number into the venue.
class User
{
public:
    User() = default;

    qint64 GetId() const;
    void SetId(qint64 value);
    QString GetUserName() const;
    // In standard C++ the non-const reference does not bind to a temporary, so the caller needs a
    // named QString. The text is copied and the caller's string is left as it was.
    void SetUserName(QString& value);
    qint64 GetUserType() const;
    void SetUserType(qint64 value);
    QString GetRealName() const;
    void SetRealName(QString& value);
    QString GetCompany() const;
    void SetCompany(QString& value);
    QString GetStreetAddressPoBox() const;
    void SetStreetAddressPoBox(QString& value);
    QString GetPostalCode() const;
    void SetPostalCode(QString& value);
    QString GetCity() const;
    void SetCity(QString& value);
    QString GetCountry() const;
    void SetCountry(QString& value);
    QString GetRegistrationDate() const;
    void SetRegistrationDate(QString& value);
    QString GetLastLoginDate() const;
    void SetLastLoginDate(QString value);

private:
    // Stays -1 until SetId is called, as the user type does until SetUserType, so neither is read
    // uninitialised.
    qint64 m_id = -1;
    QString m_userName = QLatin1String("");
    qint64 m_userType = -1;
    QString m_realName = QLatin1String("");
    QString m_company = QLatin1String("");
    QString m_streetAddressPoBox = QLatin1String("");
    QString m_postalCode = QLatin1String("");
    QString m_city = QLatin1String("");
    QString m_country = QLatin1String("");
    QString m_registrationDate = QLatin1String("");
    QString m_lastLoginDate = QLatin1String("");
};
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
